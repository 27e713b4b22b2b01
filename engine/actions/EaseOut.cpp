#include "engine/actions/EaseOut.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"

namespace engine {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    auto* eased = new EaseOut;
    eased->_rate = rate > 0.0f ? rate : 1.0f;  // a rate that is not positive plays linearly
    return finishCreate(eased, eased->initWithAction(action, "EaseOut"));
}

float EaseOut::ease(float t) const { return t >= 1.0f ? 1.0f : std::pow(std::max(t, 0.0f), 1.0f / _rate); }

}  // namespace engine
