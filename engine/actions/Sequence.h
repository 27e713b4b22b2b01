// Sequence: runs finite actions one after the other.
//
// Any length. Time left over when a step ends carries into the next step in the same update,
// so a large dt completes every step it covers, in order: each instant action among them (a
// callback) fires exactly once when reached, never skipped. The last step keeps receiving the
// progress (past 1 under an overshooting ease). Progress that moves back (an elastic ease)
// never re-runs a finished step. If a callback stops or restarts the sequence, the steps after
// it are not run in that update.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    // Null when the list is empty or holds a null action (one log line).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts;  // start time of each step within the sequence
    std::size_t _current = 0;     // the step being played
    bool _currentStarted = false;
};

}  // namespace engine
