// Event listeners: one-by-one touch listeners and the keyboard listener.
//
// A touch listener is attached to a node with scene-graph priority: the node drawn on top is
// asked first. `onTouchBegan` returns whether the listener claims the touch; a claiming
// listener that swallows stops the others from seeing it. Moved, ended and cancelled go to
// the listeners that claimed the touch. A listener whose node is not running, not visible
// up its ancestors, or that is disabled is skipped. Listeners go when their node is cleaned up.
//
// A mouse listener hears the wheel: a turn at a point is offered like a touch that begins
// there (topmost node first, under the same conditions), and the first listener whose
// `onScroll` returns true takes it.
//
// Keyboard listeners hear every key in registration order while their node runs (visibility
// does not matter). Backends report the platform's back action as KeyCode::Back: Android's
// Back key, and on the desktop both Escape and Backspace.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;
class Touch;

enum class KeyCode { None, Back, Escape, Backspace, Enter, Space, Left, Right, Up, Down, Other };

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node whose place in the drawing order gives this listener its priority.
    Node* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Node* node) { _node = node; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;

    bool _enabled = true;
    bool _registered = false;  // held by the dispatcher (a removed listener is not called again)
    Node* _node = nullptr;     // non-owning: the node removes its listeners when cleaned up
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

private:
    bool _swallow = false;
};

class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();

    // The wheel turned at `location` (a world point) by `amount`: notches, x to the right and
    // y away from the user (up); true takes the turn.
    std::function<bool(Vec2 location, Vec2 amount, Event*)> onScroll;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// The event being dispatched; a listener may stop its propagation.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

}  // namespace engine
