// EaseElasticOut: springs past the end and settles on it (period in units of the duration).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseElasticOut : public ActionEase {
public:
    // Null when `action` is null (one log line).
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);

protected:
    float ease(float t) const override;

private:
    EaseElasticOut() = default;

    float _period = 0.3f;
};

}  // namespace engine
