/*
 * Builds an ease from two sine swings, one growing and one fading, mirrored about the midpoint.
 */
#include "engine/actions/EaseElasticInOut.h"

#include <cmath>

#include "engine/base/Factory.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kDefaultPeriod = 0.3f;  // used for a period that is not positive
}  // namespace

EaseElasticInOut* EaseElasticInOut::create(FiniteTimeAction* action, float period) {
    auto* eased = new EaseElasticInOut;
    eased->_period = period > 0.0f ? period : kDefaultPeriod;
    return finishCreate(eased, eased->initWithAction(action, "EaseElasticInOut"));
}

float EaseElasticInOut::ease(float t) const {
    // The formulas only come near 0 and 1 at the ends, so both are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period makes the sine -1 at u = 0, so the halves meet at t = 0.5 with the value
    // 0.5.
    const float shift = _period / 4.0f;
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * kTwoPi / _period);
    return std::pow(2.0f, -10.0f * u) * std::sin((u - shift) * kTwoPi / _period) * 0.5f + 1.0f;
}

}  // namespace engine
