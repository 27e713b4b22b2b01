/*
 * Holds timed tasks and runs them when the clock is moved: a task falls due at the current clock
 * plus its delay, and a move takes the due tasks out of the list, sorts them and runs them.
 */
#include "kit/KitScheduler.h"

#include <algorithm>

namespace kit {

KitScheduler& KitScheduler::shared() {
    static KitScheduler scheduler;
    return scheduler;
}

void KitScheduler::after(float delay, std::function<void()> task) {
    _tasks.push_back({_now + std::max(0.0f, delay), _nextOrder++, std::move(task)});
}

void KitScheduler::advance(float seconds) {
    _now += std::max(0.0f, seconds);
    // Take the due tasks out first: a running task may queue (or clear) others.
    std::vector<Task> due;
    auto notDue =
        std::stable_partition(_tasks.begin(), _tasks.end(), [this](const Task& t) { return t.due <= _now; });
    due.assign(std::make_move_iterator(_tasks.begin()), std::make_move_iterator(notDue));
    _tasks.erase(_tasks.begin(), notDue);
    // Delays 0.5 and 0.2 queued together run as 0.2, then 0.5, even within one advance.
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Task& task : due) task.run();
}

void KitScheduler::clear() { _tasks.clear(); }

}  // namespace kit
