#include "desktop/InputTranslator.h"

#include <SDL.h>

#include "engine/input/EventDispatcher.h"

namespace desktop {

using engine::KeyCode;
using engine::Vec2;

void InputTranslator::setGeometry(const FrameMapping& mapping, engine::Size windowSize) {
    _mapping = mapping;
    if (windowSize.width > 0.0f && windowSize.height > 0.0f) _windowSize = windowSize;
}

Vec2 InputTranslator::windowToPixel(Vec2 windowPoint) const {
    const engine::Size& output = _mapping.getOutputPixels();
    return {windowPoint.x * output.width / _windowSize.width,
            windowPoint.y * output.height / _windowSize.height};
}

Vec2 InputTranslator::windowToDesign(Vec2 windowPoint) const {
    return _mapping.pixelToDesign(windowToPixel(windowPoint));
}

bool InputTranslator::showsDesignAt(Vec2 windowPoint) const {
    return _mapping.showsPixel(windowToPixel(windowPoint));
}

bool InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return translateMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return translateFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return translateKey(event);
        default: return false;
    }
}

bool InputTranslator::translateMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        if (!_mouseHeld) return true;
        _mouseLocation =
            windowToDesign(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        queueTouch(TouchPhase::Moved, kMouseTouchId, _mouseLocation);
        return true;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
    Vec2 windowPoint(static_cast<float>(button.x), static_cast<float>(button.y));
    Vec2 location = windowToDesign(windowPoint);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (_mouseHeld) queueTouch(TouchPhase::Cancelled, kMouseTouchId, _mouseLocation);
        _mouseHeld = false;
        if (!showsDesignAt(windowPoint)) return true;
        _mouseHeld = true;
        _mouseLocation = location;
        queueTouch(TouchPhase::Began, kMouseTouchId, location);
    } else if (_mouseHeld) {
        _mouseHeld = false;
        queueTouch(TouchPhase::Ended, kMouseTouchId, location);
    }
    return true;
}

bool InputTranslator::translateFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    Vec2 windowPoint(finger.x * _windowSize.width, finger.y * _windowSize.height);
    Vec2 location = windowToDesign(windowPoint);
    auto held = _fingers.find(static_cast<long long>(finger.fingerId));
    if (event.type == SDL_FINGERDOWN) {
        if (held != _fingers.end() || static_cast<int>(_fingers.size()) >= kMaxFingers) return true;
        if (!showsDesignAt(windowPoint)) return true;
        int id = freeFingerId();
        _fingers.emplace(static_cast<long long>(finger.fingerId), Held{id, location});
        queueTouch(TouchPhase::Began, id, location);
        return true;
    }
    if (held == _fingers.end()) return true;  // a finger that went down before we were listening
    held->second.location = location;
    if (event.type == SDL_FINGERMOTION) {
        queueTouch(TouchPhase::Moved, held->second.id, location);
    } else {
        queueTouch(TouchPhase::Ended, held->second.id, location);
        _fingers.erase(held);
    }
    return true;
}

int InputTranslator::freeFingerId() const {
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [finger, held] : _fingers) used = used || held.id == id;
        if (!used) return id;
    }
}

bool InputTranslator::translateKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    if (key.repeat != 0) return true;
    KeyCode code = keyCodeFor(key.keysym.sym);
    queueKey(code, event.type == SDL_KEYDOWN);
    return true;
}

void InputTranslator::cancelTouches() {
    if (_mouseHeld) queueTouch(TouchPhase::Cancelled, kMouseTouchId, _mouseLocation);
    _mouseHeld = false;
    for (const auto& [finger, held] : _fingers) queueTouch(TouchPhase::Cancelled, held.id, held.location);
    _fingers.clear();
}

void InputTranslator::queueTouch(TouchPhase phase, int id, Vec2 location) {
    switch (phase) {
        case TouchPhase::Began: _dispatcher->queueTouchBegan(id, location); break;
        case TouchPhase::Moved: _dispatcher->queueTouchMoved(id, location); break;
        case TouchPhase::Ended: _dispatcher->queueTouchEnded(id, location); break;
        case TouchPhase::Cancelled: _dispatcher->queueTouchCancelled(id, location); break;
    }
    if (_observer) _observer->touchQueued(phase, id, location);
}

void InputTranslator::queueKey(KeyCode code, bool pressed) {
    if (pressed)
        _dispatcher->queueKeyPressed(code);
    else
        _dispatcher->queueKeyReleased(code);
    if (_observer) _observer->keyQueued(code, pressed);
}

KeyCode InputTranslator::keyCodeFor(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::Other;
    }
}

}  // namespace desktop
