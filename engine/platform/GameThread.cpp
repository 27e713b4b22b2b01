/*
 * Calls meant for the thread that claimed the game run at once there and wait in one bounded queue
 * when they come from elsewhere. A single shared state, guarded by its mutex, holds the owner, the
 * queue and the drop counts. The owner empties the queue with runQueued, which `run` also calls
 * first, so that earlier calls keep their place. Tasks run and log lines are written outside the
 * lock, so a task may call back in here.
 */
#include "engine/platform/GameThread.h"

#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct Queued {
    std::string what;  // "" for a refusal's log line
    std::function<void()> task;
};

struct State {
    std::mutex mutex;
    std::optional<std::thread::id> owner;
    std::deque<Queued> queue;
    std::size_t dropped = 0;
    std::size_t droppedSinceLog = 0;
};

State& state() {
    static State shared;
    return shared;
}

std::string threadName(std::thread::id id) {
    std::ostringstream text;
    text << id;
    return text.str();
}

// Queues `queued` under the lock; false when the queue is full.
bool enqueue(State& s, Queued queued) {
    if (s.queue.size() >= GameThread::kMaxQueued) {
        ++s.dropped;
        ++s.droppedSinceLog;
        return false;
    }
    s.queue.push_back(std::move(queued));
    return true;
}

}  // namespace

void GameThread::claim() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.owner = std::this_thread::get_id();
}

void GameThread::release() {
    State& s = state();
    // Declared outside the locked block, so the unrun tasks and what they captured are destroyed
    // after the mutex is free.
    std::deque<Queued> dropped;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.owner.reset();
        dropped.swap(s.queue);
    }
    for (const Queued& call : dropped)
        if (!call.what.empty())
            Log::write(LogLevel::Warning, kLogTag, "%s dropped: the engine quit before it ran",
                       call.what.c_str());
}

bool GameThread::isCurrent() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // With no owner, before claim or after release, every thread counts as current and `run`
    // executes in place.
    return !s.owner || *s.owner == std::this_thread::get_id();
}

bool GameThread::run(const char* what, std::function<void()> task) {
    if (isCurrent()) {
        runQueued();
        task();
        return true;
    }
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    enqueue(s,
            {std::string(what) + " from thread " + threadName(std::this_thread::get_id()), std::move(task)});
    return false;
}

bool GameThread::refuse(const char* what) {
    if (isCurrent()) return false;
    // Built here because the line must name the calling thread, while the logging itself waits for
    // the game's.
    std::string line = std::string(what) + " refused: called on thread " +
                       threadName(std::this_thread::get_id()) + ", not the game's; it cannot wait for it";
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    enqueue(s, {"", [line] { Log::write(LogLevel::Error, kLogTag, "%s", line.c_str()); }});
    return true;
}

void GameThread::runQueued() {
    State& s = state();
    // One task per turn, with the owner read again each time; a task may queue more, and those
    // still run in this call.
    for (;;) {
        Queued next;
        std::size_t dropped = 0;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.owner && *s.owner != std::this_thread::get_id()) return;
            // Taken and reset together, so each dropped call is reported once, even when the queue
            // is empty by now.
            std::swap(dropped, s.droppedSinceLog);
            if (s.queue.empty() && dropped == 0) return;
            if (!s.queue.empty()) {
                next = std::move(s.queue.front());
                s.queue.pop_front();
            }
        }
        if (dropped > 0)
            Log::write(LogLevel::Error, kLogTag, "%zu calls from other threads dropped: the queue was full",
                       dropped);
        if (!next.task) continue;
        if (!next.what.empty())  // a refusal's own log line names itself
            Log::write(LogLevel::Debug, kLogTag, "%s: run on the game's thread", next.what.c_str());
        next.task();
    }
}

std::size_t GameThread::queuedCount() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

std::size_t GameThread::droppedCount() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.dropped;
}

}  // namespace engine
