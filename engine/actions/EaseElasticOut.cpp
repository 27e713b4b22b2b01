/*
 * Builds an ease whose sine swing around 1 shrinks as t grows.
 */
#include "engine/actions/EaseElasticOut.h"

#include <cmath>

#include "engine/base/Factory.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDefaultPeriod = 0.3f;  // used for a period that is not positive
}  // namespace

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    auto* eased = new EaseElasticOut;
    eased->_period = period > 0.0f ? period : kDefaultPeriod;
    return finishCreate(eased, eased->initWithAction(action, "EaseElasticOut"));
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // At t = 0 the shifted sine is -1, so the curve starts from 1 - 1 = 0. With a period of 0.3
    // the shift is 0.075, which is where the curve first crosses 1.
    const float shift = _period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / _period) + 1.0f;
}

}  // namespace engine
