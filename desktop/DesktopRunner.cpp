#include "desktop/DesktopRunner.h"

#include <SDL.h>

#include "desktop/DesktopOverlay.h"
#include "desktop/DesktopPlatformHooks.h"
#include "desktop/DesktopWindow.h"
#include "desktop/Screenshot.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"

namespace desktop {

using engine::Director;

namespace {

constexpr const char* kLogTag = "desktop";

double secondsSince(uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DesktopRunner::DesktopRunner(DesktopWindow& window)
    : _window(window),
      _renderer(window.getRenderer()),
      _input(Director::getInstance()->getEventDispatcher()) {}

DesktopRunner::~DesktopRunner() {
    DesktopPlatformHooks::uninstall();
    Director::getInstance()->setDrawingEnabled(false);
}

void DesktopRunner::attach() {
    installSurface();
    Director::getInstance()->setDrawingEnabled(true);
    DesktopPlatformHooks::install(_window.getWindow(), _window.isOnScreen());
    updateGeometry();
}

void DesktopRunner::installSurface() {
    // The director takes the surface's frame; a resized window installs a new surface, so the
    // surface the game reads always tells the window's current frame.
    Director::getInstance()->setOpenGLView(
        engine::GLView::createWithFrameSize(kSurfaceName, _window.getOutputSize()));
}

void DesktopRunner::updateGeometry() {
    _mapping =
        FrameMapping::fromResolution(Director::getInstance()->getDesignResolution(), _window.getOutputSize());
    _input.setGeometry(_mapping, _window.getWindowSize());
}

int DesktopRunner::run(const RunSettings& settings) {
    Director* director = Director::getInstance();
    uint64_t last = SDL_GetPerformanceCounter();
    bool first = true;
    for (int turn = 1;; ++turn) {
        uint64_t start = SDL_GetPerformanceCounter();
        pumpEvents();
        if (director->isEnded()) return endedEarly(settings, turn - 1);
        float measured = static_cast<float>(secondsSince(last));
        last = start;
        step(settings.fixedStep || first ? director->getAnimationInterval() : measured);
        first = false;
        bool lastTurn = settings.frames > 0 && turn >= settings.frames;
        if (!_minimised || lastTurn) draw();
        if (lastTurn) {
            int status = 0;
            std::string error;
            if (!settings.screenshotPath.empty() && !writeScreenshot(settings.screenshotPath, &error)) {
                engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot write the screenshot \"%s\": %s",
                                   settings.screenshotPath.c_str(), error.c_str());
                status = 1;
            }
            present();
            return status;
        }
        present();
        if (!settings.fixedStep) waitOutFrame(start);
    }
    return 0;
}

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

void DesktopRunner::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Director::getInstance()->end();
        return;
    }
    if (_overlay && _overlay->handleEvent(event, _mapping)) return;
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.windowID == _window.getWindowId()) handleWindowEvent(event.window.event);
        return;
    }
    updateGeometry();
    _input.translate(event);
}

void DesktopRunner::handleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            installSurface();
            updateGeometry();
            break;
        case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: enterForeground(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _input.cancelTouches(); break;
        case SDL_WINDOWEVENT_CLOSE: Director::getInstance()->end(); break;
        default: break;
    }
}

void DesktopRunner::enterBackground() {
    if (_minimised) return;
    _minimised = true;
    _input.cancelTouches();
    engine::AudioPlayer::pauseForBackground();
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void DesktopRunner::enterForeground() {
    if (!_minimised) return;
    _minimised = false;
    engine::AudioPlayer::resumeAfterBackground();
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

void DesktopRunner::step(float measuredSeconds) {
    Director::getInstance()->stepMeasuredFrame(measuredSeconds);
    if (_overlay) _overlay->update(measuredSeconds);
    updateGeometry();  // the game may have changed its design resolution during the step
}

void DesktopRunner::draw() {
    _renderer.render(Director::getInstance()->getDrawList(), _mapping);
    if (_overlay) _overlay->draw(_window.getRenderer(), _mapping);
}

void DesktopRunner::present() { SDL_RenderPresent(_window.getRenderer()); }

bool DesktopRunner::writeScreenshot(const std::string& path, std::string* error) const {
    return Screenshot::write(_window.getRenderer(), path, error);
}

void DesktopRunner::waitOutFrame(uint64_t turnStart) const {
    Director* director = Director::getInstance();
    if (!director->isAnimating()) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(kIdleWaitMilliseconds));
        return;
    }
    double left = director->getAnimationInterval() - secondsSince(turnStart);
    if (left > 0.0) SDL_Delay(static_cast<uint32_t>(left * 1000.0));
}

}  // namespace desktop
