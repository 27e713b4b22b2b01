/*
 * Starts all its actions together and turns its own progress into a time from which each one gets
 * its own ratio. A flag per action records that it has ended and been stopped, so later updates
 * and the final stop pass over it. With actions of 1 s and 2 s, progress 0.75 gives time 1.5: the
 * first gets 1 and stops, the second gets 0.75.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn;
    return finishCreate(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        Log::error("Spawn: no actions given");
        return false;
    }
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            Log::error("Spawn: a null action in the list");
            return false;
        }
        _actions.emplace_back(action);
        _duration = std::max(_duration, action->getDuration());
    }
    _finished.assign(_actions.size(), 0);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    const uint32_t token = getRunToken();
    std::fill(_finished.begin(), _finished.end(), 0);
    for (auto& action : _actions) {
        action->startWithTarget(target);
        // Starting an action may end this run, and the remaining actions must then stay unstarted.
        if (!isStillRunning(token)) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float progress) {
    const uint32_t token = getRunToken();
    const double time = static_cast<double>(progress) * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const double duration = action->getDuration();
        // Actions as long as the whole are not flagged here, so they can follow progress past 1 or
        // back. Zero length takes 1 to avoid dividing by zero.
        if (duration + kTimeEpsilon >= _duration) {
            action->update(duration > 0.0 ? static_cast<float>(time / duration) : 1.0f);
        } else if (time + kTimeEpsilon >= duration) {
            action->update(1.0f);
            // The flag is still clear during the update, so a stop made by a callback has already
            // reached this action.
            if (!isStillRunning(token)) return;
            action->stop();
            _finished[i] = 1;
        } else {
            action->update(static_cast<float>(time / duration));
        }
        if (!isStillRunning(token)) return;
    }
}

}  // namespace engine
