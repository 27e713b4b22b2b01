// Spawn: runs finite actions at the same time; it lasts as long as the longest.
//
// A shorter action finishes (exactly on its end) when its own duration is reached; the longest
// keeps receiving the progress (past 1 under an overshooting ease).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public FiniteTimeAction {
public:
    // Null when the list is empty or holds a null action (one log line).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<uint8_t> _finished;  // per action: finished and stopped
};

}  // namespace engine
