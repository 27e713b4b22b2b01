/*
 * Maps platform pointers to small touch ids and forwards each input to the dispatcher's queue,
 * then to an optional listener. The map of held pointers is the shared state: a down adds an
 * entry, a move updates its location, and an up or a cancel queues its event before erasing it.
 * Keys skip the map and are passed straight through.
 */
#include "engine/platform/TouchInput.h"

#include "engine/input/EventDispatcher.h"

namespace engine {

void TouchInput::pointerDown(long long pointer, Vec2 location, std::optional<int> fixedTouchId) {
    if (auto held = _held.find(pointer); held != _held.end()) {
        queueTouch(TouchPhase::Cancelled, held->second.touchId, held->second.location);
        _held.erase(held);
    }
    // Checked after a repeated down has given up its slot, so with ten pointers held, one of them
    // going down again still gets a new touch.
    if (static_cast<int>(_held.size()) >= kMaxTouches) return;
    int touchId = fixedTouchId ? *fixedTouchId : freeTouchId();
    _held.emplace(pointer, Held{touchId, location});
    queueTouch(TouchPhase::Began, touchId, location);
}

void TouchInput::pointerMoved(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    held->second.location = location;
    queueTouch(TouchPhase::Moved, held->second.touchId, location);
}

void TouchInput::pointerUp(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    queueTouch(TouchPhase::Ended, held->second.touchId, location);
    _held.erase(held);
}

void TouchInput::pointerCancelled(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    queueTouch(TouchPhase::Cancelled, held->second.touchId, location);
    _held.erase(held);
}

void TouchInput::pointerCancelled(long long pointer) {
    auto held = _held.find(pointer);
    // The location is passed by value, so it survives the erase of the entry it came from.
    if (held != _held.end()) pointerCancelled(pointer, held->second.location);
}

void TouchInput::cancelAll() {
    for (const auto& [pointer, held] : _held) queueTouch(TouchPhase::Cancelled, held.touchId, held.location);
    _held.clear();
}

void TouchInput::keyDown(KeyCode key) { queueKey(key, true); }

void TouchInput::keyUp(KeyCode key) { queueKey(key, false); }

void TouchInput::pressBack() {
    keyDown(KeyCode::Back);
    keyUp(KeyCode::Back);
}

void TouchInput::setListeners(TouchQueued touches, KeyQueued keys) {
    _touchQueued = std::move(touches);
    _keyQueued = std::move(keys);
}

void TouchInput::queueTouch(TouchPhase phase, int touchId, Vec2 location) {
    switch (phase) {
        case TouchPhase::Began: _dispatcher->queueTouchBegan(touchId, location); break;
        case TouchPhase::Moved: _dispatcher->queueTouchMoved(touchId, location); break;
        case TouchPhase::Ended: _dispatcher->queueTouchEnded(touchId, location); break;
        case TouchPhase::Cancelled: _dispatcher->queueTouchCancelled(touchId, location); break;
    }
    // The listener runs after the dispatcher has queued the event, so both see inputs in the same
    // order.
    if (_touchQueued) _touchQueued(phase, touchId, location);
}

void TouchInput::queueKey(KeyCode key, bool pressed) {
    if (pressed)
        _dispatcher->queueKeyPressed(key);
    else
        _dispatcher->queueKeyReleased(key);
    if (_keyQueued) _keyQueued(key, pressed);
}

int TouchInput::freeTouchId() const {
    // Finds the lowest gap: with ids 1 and 3 held it returns 2. The loop ends because the map is
    // finite, and pointerDown calls it only with fewer than kMaxTouches entries.
    for (int id = kFirstTouchId;; ++id) {
        bool used = false;
        for (const auto& [pointer, held] : _held) used = used || held.touchId == id;
        if (!used) return id;
    }
}

}  // namespace engine
