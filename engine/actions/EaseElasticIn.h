// EaseElasticIn: winds up with growing swings before the start, then goes (period in units of the duration).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseElasticIn : public ActionEase {
public:
    // Null when `action` is null (one log line).
    static EaseElasticIn* create(FiniteTimeAction* action, float period = 0.3f);

protected:
    float ease(float t) const override;

private:
    EaseElasticIn() = default;

    float _period = 0.3f;
};

}  // namespace engine
