// InputTranslator: SDL's mouse, touch and keyboard events as the engine's queued input.
//
// Pointers become touches at design points (the inverse of the drawing map, y up):
// - The left mouse button is touch kMouseTouchId: down begins it, motion while held moves it,
//   up ends it. Other buttons, and the mouse events SDL synthesises from touches, are ignored.
// - Each finger of a touch screen is a touch of its own, numbered from 1 (the lowest number
//   not in use), at most kMaxFingers at once.
// - A touch that would begin outside the design area's shown part (on a letterbox's border)
//   does not begin: a phone's screen has no such place. A held touch follows the pointer
//   anywhere, as a finger dragged off a phone's edge does.
// - `cancelTouches` cancels whatever is held (the window lost focus or was minimised), so no
//   widget stays pressed.
// The numbering and tracking are the engine's TouchInput, shared with the Android glue; this
// class turns SDL's events and coordinates into its pointers.
// The mouse wheel: a turn (in notches, y up, as the system's scrolling direction gives it) is
// queued at the pointer's design point, when the pointer is over the design area.
// Keys: Escape and Backspace (and Android's AC Back) are KeyCode::Back; Return, Space and the
// arrows have their own codes, any other key is KeyCode::Other. A key press is queued when
// the key goes down (repeats are ignored), its release when it goes up.
// Everything is queued on the dispatcher and dispatched by the next frame step; an observer
// (not owned), when set, hears each input as it is queued. Main thread only.
#pragma once

#include <limits>

#include "desktop/SessionObserver.h"
#include "engine/input/EventListener.h"
#include "engine/platform/TouchInput.h"
#include "engine/render/FrameMapping.h"

union SDL_Event;

namespace desktop {

class InputTranslator {
public:
    static constexpr int kMouseTouchId = 0;
    static constexpr int kMaxFingers = engine::TouchInput::kMaxTouches;

    // `dispatcher` is not owned (the director's lives for the whole process).
    explicit InputTranslator(engine::EventDispatcher* dispatcher)
        : _dispatcher(dispatcher), _touches(dispatcher) {}

    // Where pointers land: the drawing map and the window's size in the units SDL reports
    // mouse positions in (the renderer may have more pixels than that).
    void setGeometry(const engine::FrameMapping& mapping, engine::Size windowSize);
    // Queues what `event` means to the game; true when it was pointer or key input.
    bool translate(const SDL_Event& event);
    // Cancels every touch in progress.
    void cancelTouches();
    // Who hears the queued input (null: nobody).
    void setObserver(SessionObserver* observer);
    // The touches and keys as the engine tracks them (the lifecycle cancels them too).
    engine::TouchInput& getTouches() { return _touches; }
    // The engine's code for an SDL key.
    static engine::KeyCode keyCodeFor(int sdlKeycode);

    // A point in window units (y down) as a design point.
    engine::Vec2 windowToDesign(engine::Vec2 windowPoint) const;
    // Whether a point in window units lies on the design area's shown part (not a border).
    bool showsDesignAt(engine::Vec2 windowPoint) const;

private:
    // The mouse's pointer, apart from every SDL finger id.
    static constexpr long long kMousePointer = std::numeric_limits<long long>::min();

    engine::Vec2 windowToPixel(engine::Vec2 windowPoint) const;
    bool translateMouse(const SDL_Event& event);
    bool translateFinger(const SDL_Event& event);
    bool translateKey(const SDL_Event& event);
    bool translateWheel(const SDL_Event& event);

    engine::EventDispatcher* _dispatcher;  // non-owning
    SessionObserver* _observer = nullptr;  // non-owning
    engine::TouchInput _touches;
    engine::FrameMapping _mapping;
    engine::Size _windowSize{1.0f, 1.0f};
};

}  // namespace desktop
