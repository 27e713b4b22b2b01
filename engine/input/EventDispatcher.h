// EventDispatcher: hands queued touches, key presses and wheel turns to listeners.
//
// Input from a backend (or a test) is queued and dispatched at the start of the next frame
// step. Touch listeners are asked in drawing order, topmost first (see EventListener.h).
// Keyboard listeners are called in registration order. Listeners may be added and removed
// while an event is dispatched; a listener removed during dispatch is not called again, one
// added during dispatch first hears the next event.
//
// Touches: a touch that begins is offered to the one-by-one listeners in drawing order,
// topmost first (DrawOrder.h), skipping listeners that are disabled or whose node is not
// running or not visible up its ancestors. Each listener whose onTouchBegan returns true claims
// the touch; a claiming listener that swallows ends the offer. Moved, ended and cancelled go to
// the claimers (in claim order) that are still registered, enabled and running. A listener
// may also stop an event with Event::stopPropagation. A touch that begins with the id of one
// in progress cancels that one first. A wheel turn is offered the same way to the mouse
// listeners; the first that takes it ends the offer.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers `listener` with the priority of `node`'s place in the drawing order.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Removes every listener attached to `node` (cleanup calls this).
    void removeEventListenersForNode(Node* node);
    void removeAllEventListeners();

    // Queue input for the next frame step (backends and tests call these).
    void queueTouchBegan(int id, Vec2 worldLocation);
    void queueTouchMoved(int id, Vec2 worldLocation);
    void queueTouchEnded(int id, Vec2 worldLocation);
    void queueTouchCancelled(int id, Vec2 worldLocation);
    void queueKeyPressed(KeyCode key);
    void queueKeyReleased(KeyCode key);
    // The mouse wheel turned by `amount` notches (y up) with the pointer at `worldLocation`.
    void queueScroll(Vec2 worldLocation, Vec2 amount);

    // Dispatches everything queued (the director calls this first in each frame step). Input
    // queued by a handler waits for the next call.
    void dispatchQueuedEvents();
    // Drops queued input and forgets the touches in progress.
    void clearQueuedEvents();

    std::size_t getListenerCount() const;
    // Listeners registered for `node`.
    std::size_t getListenerCountForNode(const Node* node) const;

private:
    enum class FollowUp { Moved, Ended, Cancelled };
    struct Impl;

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchFollowUp(int id, Vec2 location, FollowUp kind);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchScroll(Vec2 location, Vec2 amount);

    Impl* _impl;  // owned
};

}  // namespace engine
