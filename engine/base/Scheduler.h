// Scheduler: per-frame update callbacks and interval timers, stepped once per frame.
//
// Rules:
// - Per-frame updates run first, by priority (lower first), ties in registration order; then
//   the interval timers, in registration order.
// - Anything scheduled during a frame step first runs in the next step; anything scheduled
//   between steps runs in the next step. So a callback never sees time from before it existed.
// - A timer with interval i fires once for every whole i elapsed (elapsed -= i per firing), at
//   most kMaxCatchUpFirings times per frame; a longer backlog is dropped (the fraction kept),
//   so a stall cannot spiral. A boundary within kTimeEpsilon of a frame edge counts as reached.
//   An interval of 0 fires once per frame with the frame time.
// - A timer with a delay fires first after the delay, then every interval; `repeat` counts the
//   firings after the first (kRepeatForever for no end). The callback receives the interval
//   (the delay for a delayed first firing, the frame time for interval 0).
// - Timers are keyed by (target, key); scheduling an existing key replaces that timer.
// - Pausing a target freezes its updates and timers (no time accrues); new ones scheduled for a
//   paused target start paused. Scheduling with `paused` set pauses the whole target (a node
//   passes whether it is off the stage, so everything it schedules waits for its onEnter).
// - Callbacks may schedule and unschedule anything, themselves included, during the step: an
//   entry removed mid-step is marked and swept after the step, never called again. The target
//   is retained while its callback runs.
// - Targets are not retained otherwise: unschedule a target before it goes (Node does so in
//   its cleanup and destructor).
// - Steady frames allocate nothing: entries live in place and removal is a sweep.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    static constexpr int kMaxCatchUpFirings = 10;
    static constexpr double kTimeEpsilon = 1e-6;  // seconds

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback(dt)` every frame for `target` (one per target; a second call is ignored).
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Every `interval` seconds, `repeat` firings after the first, the first after `delay`.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    // Every `interval` seconds until unscheduled.
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Removes every update and timer of `target` and forgets its paused state.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Marks the start of a frame step (the director calls it before the actions run).
    void beginFrame() { ++_frame; }
    // Runs the per-frame updates, then the timers, for a frame of `dt` seconds.
    void update(float dt);

    // Live timers (for tests and the driver).
    std::size_t getTimerCount() const;

private:
    struct UpdateEntry;
    struct Timer;

    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void advanceTimer(Timer& timer, float dt);
    bool fire(Timer& timer, float argument);
    void setPaused(const Ref* target, bool paused);
    void sweep();

    std::vector<std::unique_ptr<UpdateEntry>> _updates;         // sorted by priority, then arrival
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;  // scheduled during a step
    std::vector<std::unique_ptr<Timer>> _timers;                // in registration order
    std::unordered_set<const Ref*> _pausedTargets;
    uint64_t _frame = 0;
    bool _updating = false;
    bool _needsSweep = false;
};

}  // namespace engine
