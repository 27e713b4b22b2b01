// RotateBy: turns the target clockwise by an angle in degrees over a duration.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy() = default;

    float _angle = 0.0f;
    float _start = 0.0f;
};

}  // namespace engine
