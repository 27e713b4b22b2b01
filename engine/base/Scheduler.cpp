/*
 * Keeps per-frame callbacks in _updates and interval timers in _timers, and runs both from
 * update(). Removal only sets an entry's dead flag; sweep() erases marked entries at once when no
 * step is running, otherwise at the end of update(). Per-frame entries that arrive during a step
 * wait in _pendingUpdates until that sweep. beginFrame() has to advance _frame before update(),
 * because an entry is skipped until _frame reaches its firstFrame. Due timers go through
 * advanceTimer(), which decides how many times to call fire().
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"

namespace engine {

struct Scheduler::UpdateEntry {
    Ref* target;  // non-owning: retained only while its callback runs
    int priority;
    Callback callback;
    // The lowest _frame at which the callback may run. An entry made while _frame is 7 gets 8, so
    // the step of frame 7 passes it over.
    uint64_t firstFrame;
    // Mirrors the target's membership in _pausedTargets, so the step loop needs no set lookup.
    bool paused;
    bool dead = false;
};

struct Scheduler::Timer {
    Ref* target;  // non-owning: retained only while its callback runs
    std::string key;
    Callback callback;
    double interval;
    double delay;
    // Seconds counted toward the delay first, then toward the next interval.
    double elapsed = 0.0;
    unsigned int repeat;
    // Compared with repeat in fire(); it stays 0 for a kRepeatForever timer.
    unsigned int fired = 0;
    uint64_t firstFrame;
    bool waitingForDelay;
    bool paused;
    bool dead = false;
};

namespace {

// Holds one owner of a callback's target while the callback runs, so the callback may remove
// its own node without pulling the object out from under the running code.
class TargetGuard {
public:
    explicit TargetGuard(Ref* target) : _target(target) {
        if (_target) _target->retain();
    }
    ~TargetGuard() {
        if (_target) _target->release();
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    Ref* _target;
};

template <class Entry>
void sweepDead(std::vector<std::unique_ptr<Entry>>& entries) {
    // remove_if keeps the survivors in their order, which the priority order and the registration
    // order depend on.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->dead; }),
                  entries.end());
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (isUpdateScheduled(target)) return;
    // Pausing comes before the query, so frozen covers both this request and a target that was
    // paused earlier.
    if (paused) pauseTarget(target);
    const bool frozen = isTargetPaused(target);
    auto entry =
        std::make_unique<UpdateEntry>(UpdateEntry{target, priority, std::move(callback), _frame + 1, frozen});
    // Inserting into _updates mid-step could shift the running entry from index i to i + 1, and
    // the loop would call it a second time.
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // upper_bound lands after equal priorities: with 0, 5, 5 in the list, a new 5 goes to index 3
    // and a new 0 to index 1.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                               [](int priority, const auto& e) { return priority < e->priority; });
    _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    // An entry scheduled earlier in the same step is still in the pending list, so both lists are
    // searched.
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target && !e->dead) {
                e->dead = true;
                _needsSweep = true;
            }
    // Sweeping during a step would destroy a callback that may be running and shift the indexes
    // update() is walking.
    if (!_updating) sweep();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    for (const auto* list : {&_updates, &_pendingUpdates})
        for (const auto& e : *list)
            if (e->target == target && !e->dead) return true;
    return false;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // During a step the replaced timer is only marked, so a callback can reschedule its own key
    // while its function object stays alive.
    unschedule(key, target);
    if (paused) pauseTarget(target);
    const bool frozen = isTargetPaused(target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // A negative interval becomes 0, which fires once per frame; a negative delay becomes 0, which
    // means no delay.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->firstFrame = _frame + 1;
    timer->waitingForDelay = delay > 0.0f;
    timer->paused = frozen;
    // Appending leaves earlier indexes alone, so timers need no pending list; firstFrame holds the
    // new one back.
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& t : _timers)
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            _needsSweep = true;
        }
    if (!_updating) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target) e->dead = true;
    for (auto& t : _timers)
        if (t->target == target) t->dead = true;
    // The set is keyed by address, so a leftover entry would make a later object at the same
    // address start paused.
    _pausedTargets.erase(target);
    _needsSweep = true;
    if (!_updating) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list) e->dead = true;
    for (auto& t : _timers) t->dead = true;
    _pausedTargets.clear();
    _needsSweep = true;
    if (!_updating) sweep();
}

void Scheduler::pauseTarget(const Ref* target) {
    // The set covers entries scheduled later; setPaused() covers those that already exist.
    _pausedTargets.insert(target);
    setPaused(target, true);
}

void Scheduler::resumeTarget(const Ref* target) {
    _pausedTargets.erase(target);
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const { return _pausedTargets.count(target) != 0; }

void Scheduler::setPaused(const Ref* target, bool paused) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (auto& e : *list)
            if (e->target == target) e->paused = paused;
    for (auto& t : _timers)
        if (t->target == target) t->paused = paused;
}

void Scheduler::update(float dt) {
    _updating = true;
    // Index loops: callbacks may append timers (the vector may move its pointers, never the
    // entries) and removals only mark entries until the sweep below.
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& e = *_updates[i];
        // The flags are read just before the call, so an entry removed or paused by an earlier
        // callback in this step does not run.
        if (e.dead || e.paused || e.firstFrame > _frame) continue;
        TargetGuard guard(e.target);
        e.callback(dt);
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = *_timers[i];
        if (t.dead || t.paused || t.firstFrame > _frame) continue;
        advanceTimer(t, dt);
    }
    _updating = false;
    sweep();
}

// Adds the frame time and fires for what is due, carrying the rest over: interval 0.25 and a frame
// of 0.6 give two firings and leave 0.1.
void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    int firings = 0;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        // Time past the delay counts toward the intervals: delay 1, interval 0.25 and 1.5 elapsed
        // give the delayed firing and then two more.
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        if (!fire(timer, static_cast<float>(timer.delay))) return;
        if (timer.interval <= 0.0) {
            timer.elapsed = 0.0;
            return;
        }
        // The delayed firing uses up one of the kMaxCatchUpFirings for this frame.
        firings = 1;
    }
    if (timer.interval <= 0.0) {
        timer.elapsed = 0.0;
        fire(timer, dt);
        return;
    }
    // The interval is above 0 here, so the loop ends and fmod has a valid divisor. The epsilon may
    // leave elapsed slightly below zero, which the next frame makes up.
    while (timer.elapsed + kTimeEpsilon >= timer.interval) {
        if (firings == kMaxCatchUpFirings) {
            // With interval 0.5 and 7.25 elapsed, ten firings leave 2.25; fmod keeps 0.25 and
            // drops the four firings still owed.
            timer.elapsed = std::fmod(timer.elapsed, timer.interval);
            return;
        }
        timer.elapsed -= timer.interval;
        ++firings;
        if (!fire(timer, static_cast<float>(timer.interval))) return;
    }
}

// Calls the timer once; false when it is over (its last firing, or removed by the callback).
bool Scheduler::fire(Timer& timer, float argument) {
    // The last firing ends the timer before the call, so the callback may schedule the key anew.
    if (timer.repeat != kRepeatForever && timer.fired++ >= timer.repeat) {
        // With repeat 2, fired is 0, 1 and 2 at the three calls, and the third gets here. Repeat 0
        // ends the timer on its first firing.
        timer.dead = true;
        _needsSweep = true;
    }
    TargetGuard guard(timer.target);
    timer.callback(argument);
    // A callback that pauses its target also stops the catch-up loop; the time left in elapsed
    // waits for the resume.
    return !timer.dead && !timer.paused;
}

void Scheduler::sweep() {
    if (_needsSweep) {
        _needsSweep = false;
        sweepDead(_updates);
        sweepDead(_pendingUpdates);
        sweepDead(_timers);
    }
    // Runs even when nothing was marked, since a step may only have added entries. Merging in
    // arrival order after the dead ones are gone keeps ties in registration order.
    for (auto& entry : _pendingUpdates) insertUpdate(std::move(entry));
    _pendingUpdates.clear();
}

std::size_t Scheduler::getTimerCount() const {
    // Timers removed during a step stay in the vector until the sweep, so its size could be too
    // high.
    return static_cast<std::size_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace engine
