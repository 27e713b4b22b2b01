/*
 * Fades opacity linearly from the value read at start, so a rerun begins wherever the target then
 * is.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo;
    action->initFade(duration, opacity);
    return finishCreate(action, true);
}

void FadeTo::initFade(float duration, uint8_t opacity) {
    _duration = duration;
    _end = opacity;
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float progress) {
    float value = _start + (static_cast<float>(_end) - _start) * progress;
    // An eased progress can overshoot: from 200 to 250 at 1.2 the value is 260, which the clamp
    // brings to 255 before the narrowing cast.
    _target->setOpacity(progress == 1.0f ? _end
                                         : static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace engine
