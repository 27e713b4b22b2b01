#include "engine/platform/AppLifecycle.h"

#include "engine/app/Application.h"
#include "engine/platform/TouchInput.h"
#include "engine/services/AudioPlayer.h"

namespace engine {

void AppLifecycle::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _touches.cancelAll();
    _musicPausedForBackground = AudioPlayer::isBackgroundMusicPlaying();
    if (_musicPausedForBackground) AudioPlayer::pauseBackgroundMusic();
    AudioPlayer::pauseAllEffects();
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    if (_musicPausedForBackground) AudioPlayer::resumeBackgroundMusic();
    _musicPausedForBackground = false;
    AudioPlayer::resumeAllEffects();
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine
