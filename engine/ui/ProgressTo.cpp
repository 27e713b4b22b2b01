/*
 * Moves a timer's percentage in a straight line from a start to an end value. The create calls
 * store the values, startWithTarget settles the timer and a start value not given, and update
 * writes each step.
 */
#include "engine/ui/ProgressTo.h"

#include <algorithm>

#include "engine/base/Factory.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->_duration = std::max(0.0f, duration);
    action->_to = percentage;
    return finishCreate(action, true);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->_duration = std::max(0.0f, duration);
    action->_from = fromPercentage;
    action->_fromGiven = true;
    action->_to = toPercentage;
    return finishCreate(action, true);
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (_timer && !_fromGiven) _from = _timer->getPercentage();
}

void ProgressTo::update(float progress) {
    // The end value is written directly, because the interpolation could miss it by a rounding
    // error.
    if (_timer) _timer->setPercentage(progress >= 1.0f ? _to : _from + (_to - _from) * progress);
}

}  // namespace engine
