// GameThread: the one thread the engine and the game run on, and the queue that brings calls
// made on other threads to it.
//
// The engine and the game are single-threaded. On a phone the game's thread is the GL thread
// (the Android glue claims it when it creates the engine), but the app's Java side may call a
// native from its UI thread or an SDK's callback thread. Every native entry therefore goes
// through `run`: on the game's thread the call runs at once, after whatever was queued before
// it, so calls keep their order; on any other thread it is queued, and the game's thread runs
// it at its next native call or frame (`runQueued`). A call whose answer the caller needs at
// once (a query, the creation, a frame on the GL context) cannot wait in a queue: the native
// refuses it with `refuse`, which queues one log line naming it and the calling thread.
// While no thread is claimed (the desktop, the tests, no engine yet) every thread counts as
// the game's, as it did before threads were checked.
// The queue holds at most kMaxQueued calls (a game thread that stopped running must not
// grow it without end); beyond that a call is dropped and counted, and the drop is logged.
// Every member may be called from any thread; queued calls run on the game's thread only.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class GameThread {
public:
    static constexpr std::size_t kMaxQueued = 1024;
    static constexpr const char* kLogTag = "thread";

    // The calling thread becomes the game's thread; calls queued before are kept.
    static void claim();
    // No thread is the game's any more; what was queued is dropped (and logged on the calling
    // thread, which is the game's when it releases its claim).
    static void release();
    // Whether the calling thread may run the game now: the claimed thread, or any while none is.
    static bool isCurrent();

    // Runs `task` now on the game's thread (after what was queued), else queues it. `what`
    // names the call in the log lines. True when it ran now.
    static bool run(const char* what, std::function<void()> task);
    // On the game's thread: false, and nothing logged. Elsewhere: true, and one line is queued
    // for the log saying that `what` was refused on this thread.
    static bool refuse(const char* what);
    // Runs what other threads queued, oldest first, including what those calls queue (game's
    // thread only; elsewhere nothing happens).
    static void runQueued();

    static std::size_t queuedCount();
    // Calls dropped because the queue was full, since the start.
    static std::size_t droppedCount();
};

}  // namespace engine
