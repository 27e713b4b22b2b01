// Action: timed change of a node, run by the action manager once per frame before updates.
//
// Interval actions advance by dt, clamp their progress to [0,1] and finish exactly on their
// end value. Instant actions fire when reached. Every action carries a tag (default -1) so one
// can be stopped alone. An action runs on one target at a time; running it again on another
// target restarts it there.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to `target` and resets its clock.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed or has finished.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies the state at `progress` (0..1 for interval actions).
    virtual void update(float progress);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;  // non-owning: the action manager keeps the target alive
    int _tag = kInvalidTag;
};

// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    float _duration = 0.0f;
};

}  // namespace engine
