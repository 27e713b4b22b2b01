#include "desktop/DesktopRunner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "desktop/DesktopOverlay.h"
#include "desktop/DesktopPlatformHooks.h"
#include "desktop/DesktopWindow.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlGlState.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "gles/GlesFrameOf.h"

namespace desktop {

using engine::Director;

namespace {

constexpr const char* kLogTag = "desktop";
constexpr int64_t kNanosecondsPerSecond = 1000000000;

}  // namespace

// Members initialise in the header's order, not this list's: `_systemClock` exists before `_clock`
// may bind to it, and `_clock` before the pacer takes it. Reordering the declarations would break
// that.
DesktopRunner::DesktopRunner(DesktopWindow& window, MonotonicClock* clock)
    : _window(window),
      _clock(clock ? *clock : _systemClock),
      _pacer(_clock),
      _renderer(window.getRenderer()),
      _input(Director::getInstance()->getEventDispatcher()) {
    // Only a starting value: `checkVsync` clears it for good when the presents turn out not to
    // wait.
    _vsync = window.hasVsync();
    if (window.isGles()) _gles = std::make_unique<gles::GlesRenderer>();
}

DesktopRunner::~DesktopRunner() {
    DesktopPlatformHooks::uninstall();
    Director::getInstance()->setDrawingEnabled(false);
}

// The surface goes in first: installing it re-applies the resolution policy, and `updateGeometry`
// then reads the design resolution that results.
void DesktopRunner::attach() {
    installSurface();
    Director::getInstance()->setDrawingEnabled(true);
    DesktopPlatformHooks::install(_window.getWindow(), _window.isOnScreen());
    updateGeometry();
}

// The translator gets the observer as well, because input is reported from there; the runner
// itself reports steps, frame changes and the background and foreground.
void DesktopRunner::setObserver(SessionObserver* observer) {
    _observer = observer;
    _input.setObserver(observer);
}

void DesktopRunner::installSurface(engine::Size pixels) {
    // One missing side discards both: {0, 683} becomes the window's whole output size, not a mix
    // of the two.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) pixels = _window.getOutputSize();
    // The director takes the surface's frame and re-applies the design resolution policy to
    // it; a resized window installs a new surface, so the surface the game reads always tells
    // the window's current frame.
    Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize(kSurfaceName, pixels));
}

void DesktopRunner::updateGeometry() {
    _mapping = engine::FrameMapping::fromResolution(Director::getInstance()->getDesignResolution(),
                                                    _window.getOutputSize());
    _input.setGeometry(_mapping, _window.getWindowSize());
}

int DesktopRunner::run(const RunSettings& settings) {
    Director* director = Director::getInstance();
    _pacer.setStepsPerSecond(static_cast<int>(std::lround(1.0 / director->getAnimationInterval())));
    if (settings.frameStats) _stats.start();
    int status = 0;
    for (int turn = 1;; ++turn) {
        // Loading put off so as not to hold up a frame goes on once the last one is shown.
        if (turn > 1) engine::AudioPlayer::backend().frameShown();
        pumpEvents();
        if (director->isEnded()) {
            status = endedEarly(settings, turn - 1);
            break;
        }
        int steps = settings.fixedStep ? 1 : _pacer.takeSteps();
        int64_t logicStart = _clock.nowNanoseconds();
        for (int i = 0; i < steps; ++i) stepOnce();
        if (settings.frameStats && steps > 0) _stats.logicTimed(_clock.nowNanoseconds() - logicStart);
        bool lastTurn = settings.frames > 0 && turn >= settings.frames;
        if (!_minimised || lastTurn) draw();
        if (lastTurn && !settings.screenshotPath.empty()) {
            std::string error;
            if (!writeScreenshot(settings.screenshotPath, &error)) {
                engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot write the screenshot \"%s\": %s",
                                   settings.screenshotPath.c_str(), error.c_str());
                status = 1;
            }
        }
        if (!settings.fixedStep) waitForNextTurn();
        int64_t presenting = _clock.nowNanoseconds();
        present();
        int64_t presented = _clock.nowNanoseconds();
        if (settings.frameStats) _stats.presentTimed(presented - presenting);
        if (_vsync) checkVsync(presented);
        if (settings.frameStats) _stats.framePresented(presented, steps);
        if (lastTurn) break;
    }
    if (settings.frameStats) {
        std::fputs(
            _stats
                .report(1.0 / _pacer.getStepsPerSecond(), pacing(settings).c_str(), _pacer.getDroppedSteps())
                .c_str(),
            stdout);
        std::fflush(stdout);
    }
    return status;
}

std::string DesktopRunner::pacing(const RunSettings& settings) const {
    if (settings.fixedStep) return "nothing (one fixed step a frame, no waiting)";
    if (_vsyncGivenUpAfter > 0)
        return "the renderer's vsync for " + std::to_string(_vsyncGivenUpAfter) +
               " presents, then sleeping to each step (those presents did not wait for a screen)";
    if (_vsync)
        return "the renderer's vsync (the present waits; the screen's rate, not the step's, sets the "
               "interval)";
    return "sleeping to each step's deadline";
}

// Ending early is a failure only when a screenshot was asked for. That includes a run without a
// frame limit, because only a last turn writes one.
int DesktopRunner::endedEarly(const RunSettings& settings, int framesRun) const {
    if (settings.screenshotPath.empty()) return 0;
    engine::Log::write(engine::LogLevel::Error, kLogTag,
                       "the game ended after %d of %d frames: no screenshot \"%s\"", framesRun,
                       settings.frames, settings.screenshotPath.c_str());
    return 1;
}

void DesktopRunner::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// The order sets who gets an event first: quitting, then the overlay, then the window, then F11,
// and the game last. Window events and F11 come before the `_liveInput` test, so they are still
// handled while a recorded session drives the game.
void DesktopRunner::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Director::getInstance()->end();
        return;
    }
    if (_overlay && _overlay->handleEvent(event, _mapping)) {
        updateLifecycle();  // the close button may have taken the video's screen away
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.windowID == _window.getWindowId()) handleWindowEvent(event.window.event);
        return;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        // A held key sends repeats, each of which would switch the mode back again.
        if (event.key.repeat == 0) toggleFullScreen();
        return;
    }
    if (!_liveInput) return;
    updateGeometry();
    _input.translate(event);
}

void DesktopRunner::handleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The surface is replaced on every size event, but the observer hears only a real
            // change. After `resizeTo`, which has already installed the requested size, an event
            // confirming that same size is not reported.
            engine::Size before = Director::getInstance()->getFrameSize();
            installSurface();
            updateGeometry();
            engine::Size now = Director::getInstance()->getFrameSize();
            if (_observer && now != before) _observer->frameChanged(now);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
        // Several of these can arrive for one restore; `enterForeground` returns at once unless
        // the window was minimised, so the extra ones do nothing.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: enterForeground(); break;
        // A release that happens while another window has the focus may not arrive here, which
        // would leave a touch held down.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (_liveInput) _input.cancelTouches();
            break;
        case SDL_WINDOWEVENT_CLOSE: Director::getInstance()->end(); break;
        default: break;
    }
}

// `_liveInput` is captured at the moment of minimising, so switching it later does not send the
// app away or back. `_minimised` is set either way, and `run` skips drawing by it.
void DesktopRunner::enterBackground() {
    if (_minimised) return;
    _minimised = true;
    // A session's player sends the game away, not the window.
    _awayByWindow = _liveInput;
    updateLifecycle();
}

void DesktopRunner::enterForeground() {
    if (!_minimised) return;
    _minimised = false;
    _awayByWindow = false;
    updateLifecycle();
}

// `_lifecycle` remembers the state last sent, so only a change of the combined answer gets
// through. Minimise during a video and restore before it closes: `away` stays true throughout, and
// the single foreground comes when the video closes.
void DesktopRunner::updateLifecycle() {
    bool away = _awayByWindow || (_overlay && _overlay->isCoveringTheGame());
    if (away == _lifecycle.isInBackground()) return;  // a second cause changes nothing
    if (away) {
        _input.cancelTouches();  // first, so the observer hears the cancels before the background
        if (_observer) _observer->wentToBackground();
        _lifecycle.enterBackground();
    } else {
        if (_observer) _observer->cameToForeground();
        _lifecycle.enterForeground();
    }
}

void DesktopRunner::stepOnce() {
    Director* director = Director::getInstance();
    if (_observer) _observer->beforeStep();
    if (director->isEnded()) return;  // the observer ended the game: no more frames
    director->stepFrame(director->getAnimationInterval());
    updateGeometry();  // the game may have changed its design resolution during the step
    if (_observer) _observer->afterStep();
    // After the step is counted, so a callback the overlay sends comes between two steps, where
    // a replay's command comes; a video the step opened covers the game only once it is over.
    if (_overlay) _overlay->update(director->getAnimationInterval());
    updateLifecycle();
}

// Unlike `stepOnce`, this tells the observer nothing about the step, though a background or
// foreground that follows from it is still reported.
void DesktopRunner::step(float measuredSeconds) {
    Director::getInstance()->stepMeasuredFrame(measuredSeconds);
    updateGeometry();  // the game may have changed its design resolution during the step
    if (_overlay) _overlay->update(measuredSeconds);
    updateLifecycle();
}

void DesktopRunner::draw() {
    if (_gles) {
        SDL_RenderFlush(_window.getRenderer());  // SDL's own queue goes first into the shared context
        SdlGlState kept;  // SDL's renderer draws the overlay next, trusting its cached GL state
        _gles->render(Director::getInstance()->getDrawList(), gles::glesFrameOf(_mapping));
    } else {
        _renderer.render(Director::getInstance()->getDrawList(), _mapping);
    }
    if (_overlay) _overlay->draw(_window.getRenderer(), _mapping);
    // SDL only queues the draw calls; without this the whole render would run inside the
    // present, after the pacing sleep, and every frame would show that much late.
    SDL_RenderFlush(_window.getRenderer());
}

void DesktopRunner::present() { SDL_RenderPresent(_window.getRenderer()); }

bool DesktopRunner::writeScreenshot(const std::string& path, std::string* error) const {
    return Screenshot::write(_window.getRenderer(), path, error);
}

void DesktopRunner::waitForNextTurn() {
    if (!Director::getInstance()->isAnimating()) {
        // With a null event SDL leaves what it finds in the queue, so the next `pumpEvents` still
        // handles it. This branch applies with vsync too, since a stopped animation needs no
        // steady presents.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kIdleWaitMilliseconds));
    } else if (!_vsync) {
        // Sleeping before the present, not after it, shows every frame a step apart however
        // long its logic and drawing took.
        _pacer.sleepUntilNextStep();
    }
}

void DesktopRunner::checkVsync(int64_t presented) {
    int64_t stepNanoseconds = kNanosecondsPerSecond / _pacer.getStepsPerSecond();
    bool early = _lastPresent >= 0 &&
                 (presented - _lastPresent) * kVsyncEarlyDenominator < stepNanoseconds * kVsyncEarlyNumerator;
    _lastPresent = presented;
    ++_presents;
    _earlyPresents = early ? _earlyPresents + 1 : 0;
    if (_earlyPresents < kVsyncStrikes) return;
    _vsync = false;
    _vsyncGivenUpAfter = _presents;
    engine::Log::write(engine::LogLevel::Info, kLogTag,
                       "the renderer's vsync does not wait for the screen: pacing by sleeping");
}

// The window system may apply the size later, so the surface takes the requested pixels now
// instead of asking the window. The size event that follows installs whatever the window really
// got.
void DesktopRunner::resizeTo(engine::Size pixels) {
    SDL_SetWindowSize(_window.getWindow(), static_cast<int>(std::lround(pixels.width)),
                      static_cast<int>(std::lround(pixels.height)));
    installSurface(pixels);
    updateGeometry();
}

void DesktopRunner::toggleFullScreen() {
    // The constant includes SDL's plain full screen bit, so either kind of full screen counts as
    // full and is left. The new size arrives as a window event, which is why no surface is
    // installed here.
    bool full = (SDL_GetWindowFlags(_window.getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window.getWindow(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::write(engine::LogLevel::Warning, kLogTag, "no full screen: %s", SDL_GetError());
}

}  // namespace desktop
