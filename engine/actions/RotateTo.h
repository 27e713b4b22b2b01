// RotateTo: turns the target to an angle in degrees the short way round, over a duration.
// It ends exactly on the given angle.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateTo() = default;

    float _end = 0.0f;
    float _start = 0.0f;
    float _turn = 0.0f;  // signed shortest turn from start to end
};

}  // namespace engine
