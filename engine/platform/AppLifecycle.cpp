/*
 * Passes each move on in a fixed order, flipping the flag first so that a repeated report returns
 * at once.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/app/Application.h"
#include "engine/platform/TouchInput.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/SettingsStore.h"

namespace engine {

void AppLifecycle::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _touches.cancelAll();
    AudioPlayer::pauseForBackground();
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    // Comes last, so settings the application changes in its own handler are written too.
    SettingsStore::shared().flush();  // a backgrounded app may be killed without notice
}

void AppLifecycle::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    AudioPlayer::resumeAfterBackground();
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine
