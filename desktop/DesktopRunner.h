// DesktopRunner: the desktop's frame loop around the director.
//
// `attach` (before the game launches) installs the window as the director's drawing surface
// (a GLView of the window's frame, which the game then reuses), turns drawing on and installs
// the platform hooks. Each loop turn then:
//   1. handles every pending SDL event: input is queued for the director; closing the window
//      ends the game; a resize installs a surface of the new frame; minimising sends the
//      application to the background (touches in progress are cancelled, music and effects
//      paused as a phone's platform does) and restoring brings it back (what was paused for
//      the background resumes, then the application hears it);
//   2. stops when the director was asked to end (Director::end(), the quit hook);
//   3. steps the director on the measured time since the last turn (the director clamps it
//      and, after startAnimation, ignores the stopped time), unless the run is on a fixed step;
//   4. draws the draw list (not while minimised) and presents it;
//   5. waits out the rest of the animation interval; while the animation is stopped it waits
//      for events instead of spinning.
// With `frames` set the loop stops after that many turns, writing the last one drawn to
// `screenshotPath` first when one is named; a game that ends before then writes no screenshot,
// and the run reports the failure. A fixed step steps each turn by the animation
// interval with no waiting, so such runs repeat frame for frame. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "desktop/DrawListRenderer.h"
#include "desktop/FrameMapping.h"
#include "desktop/InputTranslator.h"

union SDL_Event;

namespace desktop {

class DesktopOverlay;
class DesktopWindow;

struct RunSettings {
    int frames = 0;              // loop turns before stopping; 0: until the game ends
    bool fixedStep = false;      // step by the animation interval, without waiting
    std::string screenshotPath;  // with `frames`: the last frame is written here as a PNG
};

class DesktopRunner {
public:
    static constexpr uint32_t kIdleWaitMilliseconds = 100;  // while the animation is stopped
    static constexpr const char* kSurfaceName = "desktop";

    // `window` is not owned and must outlive the runner.
    explicit DesktopRunner(DesktopWindow& window);
    // Removes the platform hooks and turns drawing off.
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Hands the window to the director and the platform hooks (before the game launches).
    void attach();
    // Runs the loop; 0 when it ended normally, 1 when a screenshot asked for was not written.
    int run(const RunSettings& settings);

    // One loop turn's parts, for tests and for `run`.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void step(float measuredSeconds);
    void draw();
    void present();
    // The last drawn frame as a PNG (call before `present`).
    bool writeScreenshot(const std::string& path, std::string* error) const;

    // The phone's own screens drawn over the game (not owned; null: none). While it shows a
    // screen it hears input first; it moves with each step and is drawn after the game.
    void setOverlay(DesktopOverlay* overlay) { _overlay = overlay; }

    bool isMinimised() const { return _minimised; }
    const FrameMapping& getMapping() const { return _mapping; }
    InputTranslator& getInput() { return _input; }
    DrawListRenderer& getRenderer() { return _renderer; }

private:
    void installSurface();
    // The result of a run the game ended after `framesRun` turns.
    int endedEarly(const RunSettings& settings, int framesRun) const;
    void handleWindowEvent(int windowEvent);
    void enterBackground();
    void enterForeground();
    // Refits the mapping to the window and the director's current design resolution.
    void updateGeometry();
    void waitOutFrame(uint64_t turnStart) const;

    DesktopWindow& _window;  // non-owning
    DrawListRenderer _renderer;
    InputTranslator _input;
    FrameMapping _mapping;
    DesktopOverlay* _overlay = nullptr;  // non-owning
    bool _minimised = false;
};

}  // namespace desktop
