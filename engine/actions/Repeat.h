// Repeat: runs a finite action a number of times in a row.
//
// Cycles chain like the steps of a sequence: a large dt completes every cycle it covers, each
// firing its callbacks in order. An inner action of zero duration fires all its cycles in the
// first step.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public FiniteTimeAction {
public:
    // Null when `action` is null (one log line).
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Repeat() = default;

    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 0;
    unsigned int _completed = 0;  // cycles finished
    bool _innerStarted = false;
};

}  // namespace engine
