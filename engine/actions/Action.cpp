/*
 * Keeps an action's target, its run count and its clock. Each start raises the run token, so code
 * that calls out can tell its own run from a later one, and step turns elapsed seconds into the
 * progress that update receives.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    ++_runToken;
}

void Action::stop() { _target = nullptr; }

void Action::update(float) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _stepped = false;
}

void FiniteTimeAction::step(float dt) {
    _elapsed += std::max(0.0f, dt);
    _stepped = true;
    double progress = 1.0;
    if (_duration > 0.0f && _elapsed + kTimeEpsilon < _duration)
        progress = std::max(0.0, _elapsed / _duration);
    update(static_cast<float>(progress));
}

// With a zero duration the time test passes at once, so _stepped holds the action back until its
// update has run.
bool FiniteTimeAction::isDone() const { return _stepped && _elapsed + kTimeEpsilon >= _duration; }

float FiniteTimeAction::getOverrun() const { return static_cast<float>(std::max(0.0, _elapsed - _duration)); }

}  // namespace engine
