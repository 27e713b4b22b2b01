// ProgressTo / ProgressFromTo: move a ProgressTimer's percentage over a duration.
//
// The start value is the timer's percentage when the action starts (ProgressTo) or the given
// one (ProgressFromTo); the end value is reached exactly. On a target that is not a
// ProgressTimer the action does nothing and finishes after its duration.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public FiniteTimeAction {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ProgressTo() = default;

    float _from = 0.0f;
    float _to = 0.0f;
    bool _fromGiven = false;

private:
    ProgressTimer* _timer = nullptr;  // non-owning: the target, which stops its actions before it goes
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

private:
    ProgressFromTo() = default;
};

}  // namespace engine
