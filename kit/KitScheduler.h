// KitScheduler: the kit's own clock for results that arrive later (a login, a share outcome).
//
// Nothing here runs by itself: `kit::advance(seconds)` moves the clock. Tests call it directly;
// in the app the Facebook module's `init` hooks `advance` to the director's scheduler, so kit
// results arrive during frame steps, like the network replies of a real kit would.
// Tasks due at the same time run in the order they were queued; a task queued while others
// run waits for the next advance. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace kit {

class KitScheduler {
public:
    static KitScheduler& shared();

    // Runs `task` once `delay` seconds of kit time have passed (0: at the next advance).
    void after(float delay, std::function<void()> task);
    // Moves the clock by `seconds` and runs every task that fell due.
    void advance(float seconds);
    // Drops every queued task.
    void clear();
    std::size_t pendingCount() const { return _tasks.size(); }

private:
    struct Task {
        double due;
        unsigned long order;
        std::function<void()> run;
    };
    double _now = 0.0;
    unsigned long _nextOrder = 0;
    std::vector<Task> _tasks;
};

}  // namespace kit
