/*
 * Keeps one inner action going round: when a step finishes it, the action is stopped, started
 * again on the same target and stepped by the time it overran. That step can run callbacks, so the
 * run token decides whether to go on.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever;
    if (!action) {
        Log::error("RepeatForever: a null action");
        return finishCreate(repeat, false);
    }
    repeat->_inner = action;
    return finishCreate(repeat, true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const uint32_t token = getRunToken();
    Node* target = _target;
    _inner->step(dt);
    while (isStillRunning(token) && _inner->isDone()) {
        // With a 1 s inner action, a first step of 2.5 s overruns by 1.5, then by 0.5: two
        // restarts in one call.
        const float overrun = _inner->getOverrun();
        _inner->stop();
        _inner->startWithTarget(target);
        if (_inner->getDuration() <= 0.0f) return;  // a zero-length cycle runs once per frame
        _inner->step(overrun);
    }
}

}  // namespace engine
