/*
 * Moves a node in a straight line from where it stood at start, adding any movement made by others
 * meanwhile.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy;
    action->initMove(duration, delta);
    return finishCreate(action, true);
}

void MoveBy::initMove(float duration, const Vec2& delta) {
    _duration = duration;
    _delta = delta;
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _endPosition = _startPosition + _delta;
    _drift = Vec2();
}

void MoveBy::update(float progress) {
    // If this move last set x to 10 and x is now 13, someone else added 3; the drift grows by 3
    // and stays in every later position.
    _drift += _target->getPosition() - _previousPosition;
    Vec2 next = progress == 1.0f ? _endPosition : _startPosition + _delta * progress;
    if (_drift != Vec2()) next += _drift;
    _target->setPosition(next);
    _previousPosition = next;
}

}  // namespace engine
