/*
 * Plays a wrapped action a number of times by mapping overall progress onto cycles of the inner
 * duration. _completed counts finished cycles, and _innerStarted tells stop and update whether the
 * inner action is bound.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat;
    if (!action) {
        Log::error("Repeat: a null action");
        return finishCreate(repeat, false);
    }
    repeat->_inner = action;
    repeat->_times = times;
    repeat->_duration = action->getDuration() * static_cast<float>(times);
    return finishCreate(repeat, true);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _completed = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    FiniteTimeAction::stop();
}

void Repeat::update(float progress) {
    const uint32_t token = getRunToken();
    Node* target = _target;
    const double cycle = _inner->getDuration();
    const double time = static_cast<double>(progress) * _duration;
    // One large step can cross cycles: with four cycles of 1 s, a jump from 0.5 s to 2.25 s ends
    // two of them at exactly 1, then sets the third to 0.25.
    while (_completed < _times) {
        if (!_innerStarted) {
            _inner->startWithTarget(target);
            _innerStarted = true;
        }
        const double start = _completed * cycle;
        const bool last = _completed + 1 == _times;
        const bool reachedEnd = time + kTimeEpsilon >= start + cycle;
        // The last timed cycle is left to the code below, where local may pass 1 if an ease
        // overshoots.
        if (reachedEnd && !(last && cycle > 0.0)) {
            _inner->update(1.0f);
            // The inner update may run a callback that stops or restarts this repeat; the counters
            // then belong to another run.
            if (!isStillRunning(token)) return;
            _inner->stop();
            _innerStarted = false;
            ++_completed;
            continue;
        }
        double local = cycle > 0.0 ? (time - start) / cycle : 1.0;
        if (reachedEnd && local < 1.0) local = 1.0;
        _inner->update(static_cast<float>(local));
        return;
    }
}

}  // namespace engine
