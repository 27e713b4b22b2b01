/*
 * Maps the progress of the whole sequence to a time and walks the steps from the current one,
 * finishing those the time has passed. The current index only grows during a run, and the started
 * flag pairs each start with one stop. Steps of 1 s and 2 s at progress 0.5 give time 1.5: the
 * first ends, the second gets 0.25.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence;
    return finishCreate(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        Log::error("Sequence: no actions given");
        return false;
    }
    double time = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            Log::error("Sequence: a null action in the list");
            return false;
        }
        _actions.emplace_back(action);
        _starts.push_back(time);
        time += action->getDuration();
    }
    _duration = static_cast<float>(time);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Earlier steps were stopped when they ended and later ones have not started.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float progress) {
    const uint32_t token = getRunToken();
    Node* target = _target;
    const double time = static_cast<double>(progress) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        const double start = _starts[_current];
        const double duration = action->getDuration();
        const bool last = _current + 1 == _actions.size();
        if (!_currentStarted) {
            // Holds back the first step while an ease dips below zero.
            if (time + kTimeEpsilon < start) return;
            action->startWithTarget(target);
            _currentStarted = true;
        }
        const bool reachedEnd = time + kTimeEpsilon >= start + duration;
        // A last step with a length stays open, so it can still follow progress past 1 or back. A
        // last step of zero length is closed here and fires once.
        if (reachedEnd && !(last && duration > 0.0)) {
            action->update(1.0f);
            // A callback may have restarted the sequence, and the index then belongs to the new
            // run.
            if (!isStillRunning(token)) return;
            action->stop();
            _currentStarted = false;
            ++_current;
            continue;
        }
        double local = duration > 0.0 ? (time - start) / duration : 1.0;
        // Within the tolerance the ratio can fall just short of 1, so it is raised to land on the
        // exact end.
        if (reachedEnd && local < 1.0) local = 1.0;
        action->update(static_cast<float>(local));
        return;
    }
}

}  // namespace engine
