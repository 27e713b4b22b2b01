/*
 * Turns SDL mouse, finger, key and wheel events into the engine's touches, keys and scrolls.
 * translate() picks a handler by event type and returns whether the event was taken here.
 * Positions pass from window units to renderer pixels to design points, using the geometry last
 * given to setGeometry(), so that has to follow every resize. Pointers and keys go through
 * _touches, while scrolls go straight to the dispatcher; an observer, when set, hears of both
 * routes.
 */
#include "desktop/InputTranslator.h"

#include <SDL.h>

#include "engine/input/EventDispatcher.h"

namespace desktop {

using engine::KeyCode;
using engine::Vec2;

void InputTranslator::setGeometry(const engine::FrameMapping& mapping, engine::Size windowSize) {
    _mapping = mapping;
    // An empty size is ignored and the previous one kept, because windowToPixel() divides by it.
    if (windowSize.width > 0.0f && windowSize.height > 0.0f) _windowSize = windowSize;
}

Vec2 InputTranslator::windowToPixel(Vec2 windowPoint) const {
    const engine::Size& output = _mapping.getOutputPixels();
    // On a window 800 units wide with 1600 output pixels, x = 100 becomes pixel 200.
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
        case SDL_MOUSEWHEEL: return translateWheel(event);
        default: return false;
    }
}

bool InputTranslator::translateMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also synthesises mouse events from touches; the finger arrives through
        // translateFinger() as well, so taking both would count one touch twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        // Motion with no press held is taken but goes no further, so hovering produces no touch.
        if (_touches.isHeld(kMousePointer))
            _touches.pointerMoved(kMousePointer, windowToDesign(Vec2(static_cast<float>(event.motion.x),
                                                                     static_cast<float>(event.motion.y))));
        return true;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
    Vec2 windowPoint(static_cast<float>(button.x), static_cast<float>(button.y));
    Vec2 location = windowToDesign(windowPoint);
    // A release is passed on wherever it happens, borders included, so a press dragged out of the
    // design area still ends.
    if (event.type == SDL_MOUSEBUTTONUP) {
        _touches.pointerUp(kMousePointer, location);
    } else if (showsDesignAt(windowPoint)) {
        _touches.pointerDown(kMousePointer, location, kMouseTouchId);
    } else {
        _touches.pointerCancelled(kMousePointer);  // a press on a border begins nothing
    }
    return true;
}

bool InputTranslator::translateFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL reports finger positions as fractions of the window: 0.5 across 800 units is 400.
    // Scaling them here lets fingers share the mouse's conversion.
    Vec2 windowPoint(finger.x * _windowSize.width, finger.y * _windowSize.height);
    Vec2 location = windowToDesign(windowPoint);
    auto pointer = static_cast<long long>(finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A finger landing on a border sends no down, though its later motion and release are
        // still handed to _touches.
        if (showsDesignAt(windowPoint)) _touches.pointerDown(pointer, location);
    } else if (event.type == SDL_FINGERMOTION) {
        _touches.pointerMoved(pointer, location);
    } else {
        _touches.pointerUp(pointer, location);
    }
    return true;
}

bool InputTranslator::translateKey(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    // Auto-repeat is swallowed, so a held key gives a single keyDown().
    if (key.repeat != 0) return true;
    KeyCode code = keyCodeFor(key.keysym.sym);
    if (event.type == SDL_KEYDOWN) {
        _touches.keyDown(code);
    } else {
        _touches.keyUp(code);
    }
    return true;
}

bool InputTranslator::translateWheel(const SDL_Event& event) {
    const SDL_MouseWheelEvent& wheel = event.wheel;
    if (wheel.which == SDL_TOUCH_MOUSEID) return false;
    // A flipped wheel reports its values with the opposite sign, so y = -1 becomes 1 and both
    // modes scroll by the same convention.
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    Vec2 notches(flip * static_cast<float>(wheel.x), flip * static_cast<float>(wheel.y));
    int x = 0;
    int y = 0;
    // The scroll is placed at the mouse position SDL holds when the event is translated.
    SDL_GetMouseState(&x, &y);
    Vec2 windowPoint(static_cast<float>(x), static_cast<float>(y));
    // A wheel event with no movement, or over a border, is taken without queueing a scroll.
    if (notches == Vec2() || !showsDesignAt(windowPoint)) return true;
    Vec2 location = windowToDesign(windowPoint);
    // The observer is told the same location and notches that were queued, since scrolls bypass
    // the listeners set on _touches.
    _dispatcher->queueScroll(location, notches);
    if (_observer) _observer->scrollQueued(location, notches);
    return true;
}

void InputTranslator::cancelTouches() { _touches.cancelAll(); }

void InputTranslator::setObserver(SessionObserver* observer) {
    _observer = observer;
    if (observer == nullptr) {
        // Replaces the listeners that captured the previous observer. They hold a raw pointer, so
        // an observer has to be detached this way before it is destroyed.
        _touches.setListeners({}, {});
        return;
    }
    _touches.setListeners(
        [observer](TouchPhase phase, int id, Vec2 location) { observer->touchQueued(phase, id, location); },
        [observer](KeyCode key, bool pressed) { observer->keyQueued(key, pressed); });
}

// Keys sharing a code can't be told apart afterwards: pressing Backspace while Escape is held
// sends a second Back down before any up. Unlisted keys are still forwarded, as Other.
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
