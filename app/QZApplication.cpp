#include "app/QZApplication.h"

#include <algorithm>

#include "app/QZLoadingScreen.h"
#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "kit/PluginFacebook.h"
#include "kit/PluginShare.h"
#include "platform/QZAnalyticsEvents.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZSoundManager.h"
#include "runui/QZUIManager.h"

using engine::Director;
using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kLogTag = "QZApplication";
constexpr float kFrameInterval = 1.0f / 60.0f;  // seconds
constexpr engine::GLContextAttrs kContextAttrs{8, 8, 8, 8, 24, 8};
// Frames taller than the medium resolution are tablets; the log says so.
constexpr const char* kTabletLogLine = "IPAD";

}  // namespace

// The seed is the clock's whole seconds, read through the stamp so that no clock value can make
// the conversion undefined.
QZApplication::QZApplication() : _launchTime(engine::Clock::nowStamp()) {
    engine::Random::shared().seed(static_cast<uint32_t>(engine::Clock::nowStamp()));
}

QZApplication::~QZApplication() = default;

void QZApplication::initGLContextAttrs() { setGLContextAttrs(kContextAttrs); }

// Start-up, in this order:
//   1. the social kit (Facebook, then share);
//   2. the session-start event, before any scene exists;
//   3-8. drawing surface, frame loop and screen (configureScreen);
//   9. "patternInfo" back to 0 (no pattern file read yet in this process), and the home
//      scene's permission check due again (once per launch, also a second launch in one
//      process, as an activity made again after the game quit is);
//  10. the sound effects preloaded (which also starts the music);
//  11. the first scene.
bool QZApplication::applicationDidFinishLaunching() {
    initialiseSocialKit();
    passingTDEventOnGameResume();
    installDrawingSurface();
    configureScreen();
    settings::patternInfo.set(0);
    QZMainDataManager::sharedManager()->shouldCheckPermissions = true;
    QZSoundManager::create()->preloadingSoundEffects();
    Director::getInstance()->runWithScene(createFirstScene());
    return true;
}

// Going to the background, in this order: the frame loop stops (no drawing, actions or
// callbacks until the return), the end-of-session event, then the loading screen's abandon
// events when it was showing.
void QZApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    passingTDEventOnGamePause();
    reportSplashScreenAbandon();
}

// Returning to the foreground, in this order: the frame loop restarts, the music follows its
// setting, a run left for the background opens its pause popup, the revive-video mark is
// cleared (a video that sent the app away is over either way), the session-start event.
void QZApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    reapplyMusicSetting();
    pauseRunAfterReturn();
    settings::watchingAdForRevive.set(false);
    passingTDEventOnGameResume();
}

void QZApplication::passingTDEventOnGameResume() { QZAnalyticsEvents::sendGameStartSession(); }

void QZApplication::passingTDEventOnGamePause() {
    const QZMainDataManager* registry = QZMainDataManager::sharedManager();
    long sessionTime = engine::Clock::secondsSinceStamp(_launchTime);
    QZAnalyticsEvents::sendGameEndSession(
        sessionTime,
        QZAnalyticsEvents::pageBeforeExit(registry->isSplashScreenShowing, registry->isGameSceneShowing,
                                          registry->isHomeSceneShowing));
}

float QZApplication::contentScaleForFrameHeight(float frameHeight) {
    const engine::Size& source = frameHeight > kSmallResolution.height ? kMediumResolution : kSmallResolution;
    return std::min(source.height / kDesignResolution.height, source.width / kDesignResolution.width);
}

// The loading screen, which hands over to the home scene after two seconds.
engine::Scene* QZApplication::createFirstScene() { return QZLoadingScreen::createScene(); }

void QZApplication::initialiseSocialKit() const {
    kit::PluginFacebook::init();
    kit::PluginShare::init();
}

void QZApplication::installDrawingSurface() const {
    Director* director = Director::getInstance();
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create(kSurfaceName));
}

// Stats overlay off, 60 frames a second, the whole design area on the frame with the visible
// rect reaching its edges (no crop, no bars on any portrait shape), the content
// scale by the frame's height, and the one asset folder (the same in every branch).
void QZApplication::configureScreen() const {
    Director* director = Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(kDesignResolution.width, kDesignResolution.height,
                                      engine::ResolutionPolicy::EXPAND);
    float frameHeight = director->getOpenGLView()->getFrameSize().height;
    if (frameHeight > kMediumResolution.height) Log::write(LogLevel::Debug, kLogTag, "%s", kTabletLogLine);
    director->setContentScaleFactor(contentScaleForFrameHeight(frameHeight));
    engine::FileUtils::shared().setSearchPaths({kAssetFolder});
}

// "Splash_Screen_Abandon" every time the loading screen is left for the background; the
// first-launch abandon event once per installation.
void QZApplication::reportSplashScreenAbandon() const {
    if (!QZMainDataManager::sharedManager()->isSplashScreenShowing) return;
    QZAnalyticsEvents::sendSplashScreenAbandon();
    if (!settings::isSplashScreenAbandnedFirstTime.get()) return;
    settings::isSplashScreenAbandnedFirstTime.set(false);
    QZAnalyticsEvents::sendFirstLaunchSplashScreenAbandon();
}

// "BGMusicMute" true means the music is ON.
void QZApplication::reapplyMusicSetting() const {
    bool musicOn = settings::BGMusicMute.get();
    bool playing = engine::AudioPlayer::isBackgroundMusicPlaying();
    if (musicOn && !playing) QZSoundManager::create()->EnableBgMusic();
    if (!musicOn && playing) QZSoundManager::create()->DisableBgMusic();
}

// Only during a run, and not on the return from a revive video (that popup stays as it is).
void QZApplication::pauseRunAfterReturn() const {
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    if (!settings::gameFromGamePlay.get() || settings::watchingAdForRevive.get() ||
        !registry->isGameSceneShowing)
        return;
    QZGameScene* run = registry->gameScene;
    if (run == nullptr || !run->gameManager || !run->gameManager->uiManager) {
        Log::write(LogLevel::Error, kLogTag, "a run is showing but its UI manager cannot be reached");
        return;
    }
    run->gameManager->uiManager->checkGameEnterBackgroundOrForeground();
}
