// DesktopOverlay: what the desktop shows over the game for the phone's own screens.
//
// A phone's Java side shows screens the game never draws (a rewarded video, the games
// services' leaderboard, the system's permission dialog) and short notes. The desktop shows
// them here, drawn by the backend over the draw list, never by game scenes:
// - a screen, in the look of the game's own popups (a violet panel with a gold rim, the game's
//   faces, an orange button): a dimmed backdrop with a panel holding a title, lines of text
//   (a line "left\tright" is two columns, as the achievements' names and states), an optional
//   countdown (whole seconds, rounded up) and a close button. While one shows it takes every
//   mouse, finger and key event, so the game under it hears none; the close button, Escape or
//   Backspace close it (`onClose`). When a countdown runs out, `onCountdownEnd` runs instead
//   and the screen goes. Showing a screen replaces the one showing (which closes silently).
//   A screen that `coversTheGame` stands for another activity on the phone (a rewarded
//   video): while one shows, the game's own activity would be paused (`isCoveringTheGame`).
// - a note: one line at the bottom for kNoteSeconds; it takes no input.
// Time moves only by `update`, so a run on a fixed step shows the same countdown each time.
// Layout is in design points of the director's visible area, mapped as the game is.
// The callbacks may show another screen. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Renderer;
union SDL_Event;

namespace engine {
class FrameMapping;
}  // namespace engine

namespace desktop {

class TextDrawer;

class DesktopOverlay {
public:
    struct Screen {
        std::string title;
        std::vector<std::string> lines;
        float countdownSeconds = 0.0f;  // 0: no countdown
        std::string closeLabel = "Close";
        bool coversTheGame = false;
        std::function<void()> onClose;
        std::function<void()> onCountdownEnd;
    };

    static constexpr float kNoteSeconds = 2.5f;
    // The face used where the game's own fonts are not found in its assets folder.
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A line "left\tright" draws as two columns; a right column of kDoneMark is drawn as done.
    static constexpr const char* kDoneMark = "UNLOCKED";
    static constexpr const char* kLockedMark = "LOCKED";
    // The panel and its parts, in design points.
    static constexpr float kPanelWidth = 660.0f;
    static constexpr float kPanelHeight = 780.0f;
    static constexpr float kPanelMargin = 24.0f;  // at least, from the sides of a narrow screen
    static constexpr float kButtonWidth = 300.0f;
    static constexpr float kButtonHeight = 90.0f;
    static constexpr float kButtonBottom = 50.0f;  // above the panel's bottom edge

    DesktopOverlay();
    ~DesktopOverlay();
    DesktopOverlay(const DesktopOverlay&) = delete;
    DesktopOverlay& operator=(const DesktopOverlay&) = delete;

    void show(Screen screen);
    void note(const std::string& text);

    bool isShowingScreen() const { return _showing; }
    bool isCoveringTheGame() const { return _showing && _screen.coversTheGame; }
    const Screen& screen() const { return _screen; }
    // The countdown's whole seconds left (rounded up); 0 without one.
    int secondsLeft() const;
    const std::string& noteText() const { return _noteText; }

    // Moves the countdown and the note on by `seconds`.
    void update(float seconds);
    // The close button, as a press of it does.
    void close();
    // True when the event was the overlay's (the game must not see it). Touch points are
    // mapped to design points through `mapping`.
    bool handleEvent(const SDL_Event& event, const engine::FrameMapping& mapping);
    // Draws the screen and the note over whatever the renderer holds.
    void draw(SDL_Renderer* renderer, const engine::FrameMapping& mapping);

    // The close button's rect in design points.
    static engine::Rect closeButtonRect();

private:
    void hide();
    // `text` in `face` at `size`, its left (alignX 0), centre (0.5) or right (1) at `at`.
    void drawText(SDL_Renderer* renderer, const engine::FrameMapping& mapping, const std::string& text,
                  const std::string& face, float size, engine::Vec2 at, float alignX, engine::Color4B color);
    static engine::Rect panelRect();

    Screen _screen;
    bool _showing = false;
    float _remaining = 0.0f;
    std::string _noteText;
    float _noteRemaining = 0.0f;
    SDL_Renderer* _textRenderer = nullptr;  // the renderer `_text` draws with
    std::unique_ptr<TextDrawer> _text;
};

}  // namespace desktop
