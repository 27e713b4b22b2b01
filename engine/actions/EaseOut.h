// EaseOut: starts fast and slows down: t to the power 1/rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
public:
    // Null when `action` is null (one log line).
    static EaseOut* create(FiniteTimeAction* action, float rate = 2.0f);

protected:
    float ease(float t) const override;

private:
    EaseOut() = default;

    float _rate = 2.0f;
};

}  // namespace engine
