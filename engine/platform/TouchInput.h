// TouchInput: the platform's pointers and keys as the engine's queued input.
//
// Every backend (the desktop window, the Android glue) hands its pointers here, already in
// design points, so touches are numbered and tracked one way on every platform:
// - A pointer is the platform's own id for one finger (or the mouse). Going down, it becomes
//   the touch with the lowest id not in use, from kFirstTouchId, unless the backend names a
//   fixed id for it (the desktop's mouse). At most kMaxTouches are held; a pointer beyond
//   them is ignored until it goes up.
// - A pointer that goes down again while held lost its up on the way: its touch is cancelled
//   first, so no widget stays pressed, and a new touch begins.
// - Moves, ups and cancels of a pointer that is not held (it went down before the engine
//   listened, or beyond the limit) are ignored.
// - `cancelAll` cancels every held touch at its last location (focus lost, app backgrounded).
// - Keys go to the dispatcher as they come; `pressBack` is a whole press of the Back key, for
//   platforms that report it as one event.
// Everything is queued and dispatched by the next frame step; the listeners, when set, hear
// each input as it is queued (a session recorder). Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventDispatcher;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchInput {
public:
    static constexpr int kFirstTouchId = 1;
    static constexpr int kMaxTouches = 10;

    using TouchQueued = std::function<void(TouchPhase phase, int touchId, Vec2 location)>;
    using KeyQueued = std::function<void(KeyCode key, bool pressed)>;

    // `dispatcher` is not owned (the director's lives for the whole process).
    explicit TouchInput(EventDispatcher* dispatcher) : _dispatcher(dispatcher) {}

    void pointerDown(long long pointer, Vec2 location, std::optional<int> fixedTouchId = {});
    void pointerMoved(long long pointer, Vec2 location);
    void pointerUp(long long pointer, Vec2 location);
    // The platform took the pointer away (a gesture it claimed, a system dialog).
    void pointerCancelled(long long pointer, Vec2 location);
    // The same where the pointer last was.
    void pointerCancelled(long long pointer);
    void cancelAll();

    bool isHeld(long long pointer) const { return _held.count(pointer) != 0; }
    std::size_t heldCount() const { return _held.size(); }

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    void pressBack();

    // Who hears each input as it is queued (empty functions: nobody).
    void setListeners(TouchQueued touches, KeyQueued keys);

private:
    struct Held {
        int touchId;
        Vec2 location;  // design points
    };

    int freeTouchId() const;
    void queueTouch(TouchPhase phase, int touchId, Vec2 location);
    void queueKey(KeyCode key, bool pressed);

    EventDispatcher* _dispatcher;  // non-owning
    TouchQueued _touchQueued;
    KeyQueued _keyQueued;
    std::map<long long, Held> _held;  // by platform pointer
};

}  // namespace engine
