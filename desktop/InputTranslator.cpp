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

Vec2 InputTranslator::windowToDesign(Vec2 windowPoint) const {
    const engine::Size& output = _mapping.getOutputPixels();
    Vec2 pixel(windowPoint.x * output.width / _windowSize.width,
               windowPoint.y * output.height / _windowSize.height);
    return _mapping.pixelToDesign(pixel);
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
        _dispatcher->queueTouchMoved(kMouseTouchId, _mouseLocation);
        return true;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
    Vec2 location = windowToDesign(Vec2(static_cast<float>(button.x), static_cast<float>(button.y)));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (_mouseHeld) _dispatcher->queueTouchCancelled(kMouseTouchId, _mouseLocation);
        _mouseHeld = true;
        _mouseLocation = location;
        _dispatcher->queueTouchBegan(kMouseTouchId, location);
    } else if (_mouseHeld) {
        _mouseHeld = false;
        _dispatcher->queueTouchEnded(kMouseTouchId, location);
    }
    return true;
}

bool InputTranslator::translateFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    Vec2 location = windowToDesign(Vec2(finger.x * _windowSize.width, finger.y * _windowSize.height));
    auto held = _fingers.find(static_cast<long long>(finger.fingerId));
    if (event.type == SDL_FINGERDOWN) {
        if (held != _fingers.end() || static_cast<int>(_fingers.size()) >= kMaxFingers) return true;
        int id = freeFingerId();
        _fingers.emplace(static_cast<long long>(finger.fingerId), Held{id, location});
        _dispatcher->queueTouchBegan(id, location);
        return true;
    }
    if (held == _fingers.end()) return true;  // a finger that went down before we were listening
    held->second.location = location;
    if (event.type == SDL_FINGERMOTION) {
        _dispatcher->queueTouchMoved(held->second.id, location);
    } else {
        _dispatcher->queueTouchEnded(held->second.id, location);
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
    if (event.type == SDL_KEYDOWN) {
        _dispatcher->queueKeyPressed(code);
    } else {
        _dispatcher->queueKeyReleased(code);
    }
    return true;
}

void InputTranslator::cancelTouches() {
    if (_mouseHeld) _dispatcher->queueTouchCancelled(kMouseTouchId, _mouseLocation);
    _mouseHeld = false;
    for (const auto& [finger, held] : _fingers) _dispatcher->queueTouchCancelled(held.id, held.location);
    _fingers.clear();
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
