/*
 * Turns from the rotation found at the start along the shorter arc.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo;
    action->_duration = duration;
    action->_end = degrees;
    return finishCreate(action, true);
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getRotation();
    // From 350 to 10 the difference of -340 becomes +20.
    _turn = std::remainder(_end - _start, 360.0f);  // in [-180, 180]
}

void RotateTo::update(float progress) {
    // Start plus turn may give 370 where 10 was asked, so progress 1 sets the given angle itself.
    _target->setRotation(progress == 1.0f ? _end : _start + _turn * progress);
}

}  // namespace engine
