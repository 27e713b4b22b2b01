#include "engine/ui/ProgressTo.h"

#include <algorithm>

#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->_duration = std::max(0.0f, duration);
    action->_to = percentage;
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->_duration = std::max(0.0f, duration);
    action->_from = fromPercentage;
    action->_fromGiven = true;
    action->_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (_timer && !_fromGiven) _from = _timer->getPercentage();
    _elapsed = 0.0f;
    _started = true;
}

void ProgressTo::step(float dt) {
    _elapsed += std::max(0.0f, dt);
    update(_duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

void ProgressTo::update(float progress) {
    if (_timer) _timer->setPercentage(progress >= 1.0f ? _to : _from + (_to - _from) * progress);
}

}  // namespace engine
