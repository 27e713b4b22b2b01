// RepeatForever: restarts a finite action each time it ends, until stopped.
//
// The time stepped past an end carries into the next cycle, so every cycle a large dt covers
// runs (with its callbacks) in the same update. An inner action of zero duration runs once per
// frame. It never finishes by itself.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Null when `action` is null (one log line).
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    RepeatForever() = default;

    RefPtr<FiniteTimeAction> _inner;
};

}  // namespace engine
