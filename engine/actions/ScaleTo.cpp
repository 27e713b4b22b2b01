/*
 * Interpolates both scale axes from the values found at the start to an end fixed at the same
 * moment.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo;
    action->initScale(duration, scaleX, scaleY);
    return finishCreate(action, true);
}

void ScaleTo::initScale(float duration, float scaleX, float scaleY) {
    _duration = duration;
    _argumentX = scaleX;
    _argumentY = scaleY;
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // The arguments stay untouched, so a restart or a subclass can work out the end from them
    // again.
    _endX = _argumentX;
    _endY = _argumentY;
}

void ScaleTo::update(float progress) {
    // Sets the end free of rounding; progress above 1 goes on to the formula and overshoots.
    if (progress == 1.0f) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(_startX + (_endX - _startX) * progress, _startY + (_endY - _startY) * progress);
}

}  // namespace engine
