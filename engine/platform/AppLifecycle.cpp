/*
 * Turns repeated platform reports into single transitions: one flag, flipped before any other
 * work, guards both directions, and the application is told last, once touches are cancelled and
 * audio has changed state.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/app/Application.h"
#include "engine/platform/TouchInput.h"
#include "engine/services/AudioPlayer.h"

namespace engine {

void AppLifecycle::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _touches.cancelAll();
    AudioPlayer::pauseForBackground();
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    AudioPlayer::resumeAfterBackground();
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine
