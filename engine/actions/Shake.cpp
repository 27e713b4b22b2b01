/*
 * Each update computes the draw offset afresh from progress alone, so nothing accumulates between
 * frames.
 */
#include "engine/actions/Shake.h"

#include <cmath>

#include "engine/base/Factory.h"
#include "engine/scene/Node.h"

namespace engine {

Shake* Shake::create(float duration, float amplitude) {
    auto* action = new Shake;
    action->_duration = duration;
    action->_amplitude = amplitude;
    return finishCreate(action, true);
}

void Shake::update(float progress) {
    constexpr float kTwoPi = 6.28318530718f;
    if (progress >= 1.0f) {
        _target->setDrawOffset(Vec2());
        return;
    }
    // With amplitude 8 and duration 1, progress 0.5 gives reach 4 and 15 turns: x is about 0, y
    // about -3.8.
    const float reach = _amplitude * (1.0f - progress);
    const float turns = kJoltsPerSecond * _duration * progress;
    _target->setDrawOffset(
        Vec2(reach * std::sin(kTwoPi * turns), reach * std::cos(kTwoPi * kVerticalShare * turns)));
}

void Shake::stop() {
    // Must precede the base stop, which nulls the target; the check covers a shake that is not
    // bound.
    if (_target) _target->setDrawOffset(Vec2());
    FiniteTimeAction::stop();
}

}  // namespace engine
