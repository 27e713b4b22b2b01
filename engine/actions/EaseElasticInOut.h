// EaseElasticInOut: elastic wind-up in the first half, elastic settling in the second.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseElasticInOut : public ActionEase {
public:
    // Null when `action` is null (one log line).
    static EaseElasticInOut* create(FiniteTimeAction* action, float period = 0.3f);

protected:
    float ease(float t) const override;

private:
    EaseElasticInOut() = default;

    float _period = 0.3f;
};

}  // namespace engine
