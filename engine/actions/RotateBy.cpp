/*
 * Adds a share of a fixed angle to the rotation found at the start. Each update works from that
 * start, so rounding does not build up over frames.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy;
    action->_duration = duration;
    action->_angle = degrees;
    return finishCreate(action, true);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float progress) { _target->setRotation(_start + _angle * progress); }

}  // namespace engine
