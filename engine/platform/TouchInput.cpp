#include "engine/platform/TouchInput.h"

#include "engine/input/EventDispatcher.h"

namespace engine {

void TouchInput::pointerDown(long long pointer, Vec2 location, std::optional<int> fixedTouchId) {
    if (auto held = _held.find(pointer); held != _held.end()) {
        _dispatcher->queueTouchCancelled(held->second.touchId, held->second.location);
        _held.erase(held);
    }
    if (static_cast<int>(_held.size()) >= kMaxTouches) return;
    int touchId = fixedTouchId ? *fixedTouchId : freeTouchId();
    _held.emplace(pointer, Held{touchId, location});
    _dispatcher->queueTouchBegan(touchId, location);
}

void TouchInput::pointerMoved(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    held->second.location = location;
    _dispatcher->queueTouchMoved(held->second.touchId, location);
}

void TouchInput::pointerUp(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    _dispatcher->queueTouchEnded(held->second.touchId, location);
    _held.erase(held);
}

void TouchInput::pointerCancelled(long long pointer, Vec2 location) {
    auto held = _held.find(pointer);
    if (held == _held.end()) return;
    _dispatcher->queueTouchCancelled(held->second.touchId, location);
    _held.erase(held);
}

void TouchInput::cancelAll() {
    for (const auto& [pointer, held] : _held) _dispatcher->queueTouchCancelled(held.touchId, held.location);
    _held.clear();
}

void TouchInput::keyDown(KeyCode key) { _dispatcher->queueKeyPressed(key); }

void TouchInput::keyUp(KeyCode key) { _dispatcher->queueKeyReleased(key); }

void TouchInput::pressBack() {
    keyDown(KeyCode::Back);
    keyUp(KeyCode::Back);
}

int TouchInput::freeTouchId() const {
    for (int id = kFirstTouchId;; ++id) {
        bool used = false;
        for (const auto& [pointer, held] : _held) used = used || held.touchId == id;
        if (!used) return id;
    }
}

}  // namespace engine
