// EaseIn: starts slow and speeds up: t to the power rate.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
public:
    // Null when `action` is null (one log line).
    static EaseIn* create(FiniteTimeAction* action, float rate = 2.0f);

protected:
    float ease(float t) const override;

private:
    EaseIn() = default;

    float _rate = 2.0f;
};

}  // namespace engine
