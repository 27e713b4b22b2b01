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
//      the overlay's screens that cover the game (a rewarded video: on a phone an activity of
//      its own, which pauses the game's) send it to the background the same way while they
//      show. The app is away while either holds and returns when neither does, so a minimise
//      during the video, or a restore before it is closed, sends the game nothing more. A phone
//      produces, and the runner keeps, this order: the video's screen opens over the game
//      after the step that asked for it (background), the reward comes at the end of the
//      countdown while it still covers the game (video-finished), its close button sends the
//      close (video-closed), and then the game's activity resumes (foreground);
//   2. stops when the director was asked to end (Director::end(), the quit hook);
//   3. steps the director by its animation interval as many times as the FramePacer says the
//      monotonic clock owes (usually once; a slow frame catches up a few steps, a stall is let
//      go), so the game's logic moves at exactly one step per interval of real time;
//   4. draws the draw list (not while minimised), with the GL ES renderer when the window
//      holds a GL ES context (--renderer gles), else with DrawListRenderer, and flushes SDL's
//      queue of draw calls, so the frame is made before the wait, not inside the present;
//   5. without vsync, sleeps until the next step is due (to a sub-millisecond deadline), then
//      presents, so frames show a step apart however long each took to make; with vsync it
//      presents at once and the present waits for the screen. Presents that keep coming early
//      despite vsync are taken for ones that do not wait, and the loop sleeps instead.
//      While the animation is stopped it waits for events (at most kIdleWaitMilliseconds)
//      instead of spinning; the steps owed meanwhile step nothing but still count.
// With `frames` set the loop stops after that many turns, writing the last one drawn to
// `screenshotPath` first when one is named; a game that ends before then writes no screenshot,
// and the run reports the failure. A fixed step steps once each turn with no waiting, so such
// runs repeat frame for frame. With `frameStats` the loop prints FrameStats' report to
// standard output when it ends: every present, with the steps each carried, and how the loop
// paced them (sleeping, the renderer's vsync, or vsync given up for sleeping).
// A SessionObserver (not owned) hears every input queued, the background and foreground and
// each step; with `liveInput` off the window's pointer, keys and minimising no longer reach the
// game (a player of a recorded session drives it). F11 toggles full screen. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/DrawListRenderer.h"
#include "desktop/FrameStats.h"
#include "desktop/InputTranslator.h"
#include "desktop/SessionObserver.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/render/FrameMapping.h"
#include "gles/GlesRenderer.h"

union SDL_Event;

namespace desktop {

using engine::FramePacer;
using engine::MonotonicClock;
using engine::SystemMonotonicClock;

class DesktopOverlay;
class DesktopWindow;

struct RunSettings {
    int frames = 0;              // loop turns before stopping; 0: until the game ends
    bool fixedStep = false;      // step by the animation interval, without waiting
    std::string screenshotPath;  // with `frames`: the last frame is written here as a PNG
    bool frameStats = false;     // print the frame statistics when the loop ends
};

class DesktopRunner {
public:
    // While the animation is stopped; under the catch-up bound, so no owed step is dropped.
    static constexpr uint32_t kIdleWaitMilliseconds = 50;
    static constexpr const char* kSurfaceName = "desktop";
    // Presents that come less than 3/4 of a step apart do not wait for a 60 Hz screen; this
    // many in a row with vsync on, and the loop paces itself by sleeping.
    static constexpr int kVsyncEarlyNumerator = 3;
    static constexpr int kVsyncEarlyDenominator = 4;
    static constexpr int kVsyncStrikes = 30;

    // `window` (and `clock`, when given; else the system's monotonic clock) is not owned and
    // must outlive the runner.
    explicit DesktopRunner(DesktopWindow& window, MonotonicClock* clock = nullptr);
    // Removes the platform hooks and turns drawing off.
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Hands the window to the director and the platform hooks (before the game launches).
    void attach();
    // Runs the loop; 0 when it ended normally, 1 when a screenshot asked for was not written.
    int run(const RunSettings& settings);

    // Who hears the session (null: nobody); not owned.
    void setObserver(SessionObserver* observer);
    // Whether the window's pointer, keys and minimising reach the game (default on).
    void setLiveInput(bool live) { _liveInput = live; }
    // Resizes the window to `pixels` and installs a surface of that size at once.
    void resizeTo(engine::Size pixels);

    // One loop turn's parts, for tests and for `run`.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    // One logic step of the animation interval, heard by the observer.
    void stepOnce();
    // One step of `measuredSeconds` as a backend with a real clock steps (clamped by the director).
    void step(float measuredSeconds);
    void draw();
    void present();
    // The last drawn frame as a PNG (call before `present`).
    bool writeScreenshot(const std::string& path, std::string* error) const;

    // The phone's own screens drawn over the game (not owned; null: none). While it shows a
    // screen it hears input first; it moves with each step and is drawn after the game.
    void setOverlay(DesktopOverlay* overlay) { _overlay = overlay; }

    bool isMinimised() const { return _minimised; }
    const engine::FrameMapping& getMapping() const { return _mapping; }
    InputTranslator& getInput() { return _input; }
    DrawListRenderer& getRenderer() { return _renderer; }
    const FramePacer& getPacer() const { return _pacer; }
    const FrameStats& getFrameStats() const { return _stats; }
    // Whether the loop waits for the screen in the present (else it sleeps).
    bool isPacedByVsync() const { return _vsync; }

private:
    // A surface of `pixels` (the window's output size when zero).
    void installSurface(engine::Size pixels = {});
    // The result of a run the game ended after `framesRun` turns.
    int endedEarly(const RunSettings& settings, int framesRun) const;
    void handleWindowEvent(int windowEvent);
    // The window minimised and restored: the app's lifecycle, unless a session's player drives it.
    void enterBackground();
    void enterForeground();
    // Sends the app away or back when the window's state and the overlay's covering screen
    // call for it, heard by the observer first.
    void updateLifecycle();
    // Refits the mapping to the window and the director's current design resolution.
    void updateGeometry();
    // How the loop paced its presents, for the frame statistics.
    std::string pacing(const RunSettings& settings) const;
    // Before the present: waits until the frame is due.
    void waitForNextTurn();
    // After a present with vsync: gives vsync up when presents keep coming early.
    void checkVsync(int64_t presented);
    void toggleFullScreen();

    DesktopWindow& _window;  // non-owning
    SystemMonotonicClock _systemClock;
    MonotonicClock& _clock;  // non-owning: `_systemClock` or the one given
    FramePacer _pacer;
    FrameStats _stats;
    SessionObserver* _observer = nullptr;  // non-owning
    bool _liveInput = true;
    bool _vsync = false;
    int64_t _lastPresent = -1;  // nanoseconds on `_clock`
    int _earlyPresents = 0;
    int64_t _presents = 0;           // presents made with vsync on
    int64_t _vsyncGivenUpAfter = 0;  // how many, when vsync was given up (0: it was not)
    DrawListRenderer _renderer;
    std::unique_ptr<gles::GlesRenderer> _gles;  // drawing instead, in a window with a GL ES context
    InputTranslator _input;
    engine::AppLifecycle _lifecycle{_input.getTouches()};  // shared with the Android glue
    engine::FrameMapping _mapping;
    DesktopOverlay* _overlay = nullptr;  // non-owning
    bool _minimised = false;
    bool _awayByWindow = false;  // minimised while the window's input was live
};

}  // namespace desktop
