// EventDispatcher: hands queued touches and key presses to listeners.
//
// Input from a backend (or a test) is queued and dispatched at the start of the next frame
// step. Touch listeners are asked in drawing order, topmost first (see EventListener.h).
// Keyboard listeners are called in registration order. Listeners may be added and removed
// while an event is dispatched; a listener removed during dispatch is not called again.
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

    // Dispatches everything queued (the director calls this first in each frame step).
    void dispatchQueuedEvents();

    std::size_t getListenerCount() const;

private:
    struct Impl;
    Impl* _impl;
};

}  // namespace engine
