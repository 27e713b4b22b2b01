// Action: timed change of a node, run by the action manager once per frame before updates.
//
// Interval actions advance by dt, clamp their progress to [0,1] and finish exactly on their
// end value. Instant actions fire when reached. Every action carries a tag (default -1) so one
// can be stopped alone. An action runs on one target at a time; running it again on another
// target restarts it there.
//
// Rules every action keeps:
// - `startWithTarget` binds and rewinds; `stop` unbinds (the target becomes null). An action
//   restarted or stopped from inside its own step (a callback) notices it through
//   `isStillRunning` and returns without touching its old state.
// - A finite action is driven either by `step(dt)` (at the top of a tree) or by `update(t)`
//   from a composite (sequence, spawn, repeat, ease). `update` accepts t outside [0,1] where an
//   ease overshoots; plain stepping never passes such values.
// - A zero-duration action completes in its first step. A time within kTimeEpsilon of an end
//   counts as reached, so fixed-rate stepping ends an action in the frame its end falls on.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr double kTimeEpsilon = 1e-6;  // seconds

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

    // A token for the current run; compare with isStillRunning after calling out.
    uint32_t getRunToken() const { return _runToken; }
    // True while the run that `token` names goes on (neither stopped nor restarted since).
    bool isStillRunning(uint32_t token) const { return _target != nullptr && _runToken == token; }

    Node* _target = nullptr;  // non-owning: the target removes its actions before it goes
    int _tag = kInvalidTag;

private:
    friend class ActionManager;

    uint32_t _runToken = 0;
    bool _managed = false;  // held by the action manager
};

// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

    void startWithTarget(Node* target) override;
    // Adds `dt` to the elapsed time and applies the clamped progress.
    void step(float dt) override;
    bool isDone() const override;
    // Time stepped past the end (0 while running); a repeat carries it into the next cycle.
    float getOverrun() const;

protected:
    float _duration = 0.0f;

private:
    double _elapsed = 0.0;
    bool _stepped = false;
};

}  // namespace engine
