#include "run/QZGameScene.h"

#include <array>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/TolmekMediationSDK.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QZCollectibleManager.h"

namespace {

constexpr const char* kLogTag = "run";
constexpr const char* kBackKeyLogLine =
    "---------------***************  android back button pressed-------------";

// Analytics texts of the run's start and end.
constexpr const char* kActionRunStarts = "Run_Starts";
constexpr const char* kActionTapToJump = "TapScreentojump";
constexpr const char* kActionRunEnd = "Runend";
constexpr const char* kAttemptNew = "New";
constexpr const char* kNull = QZAnalyticsEvents::kNull;

// One achievement: its id and whether the stored values earn it.
struct Achievement {
    int id;
    bool (*earned)();
};

// Games played: only the highest of the three steps is reported.
constexpr int kGamesPlayedHighest = 999;
constexpr int kGamesPlayedMiddle = 499;
constexpr int kGamesPlayedLowest = 9;
constexpr int kGamesPlayedHighestId = 3;
constexpr int kGamesPlayedMiddleId = 2;
constexpr int kGamesPlayedLowestId = 1;
constexpr int kHighScoresBeatenPassed = 9;
constexpr int kHeartsHeldHighPassed = 2499;
constexpr int kHeartsHeldLowPassed = 499;

// The achievements after the games-played step, in the order they are reported.
constexpr std::array<Achievement, 7> kAchievements{{
    {4, [] { return settings::revivedTwice.get(); }},
    {5, [] { return settings::isAllPowerUpUpgraded.get(); }},
    {6, [] { return settings::collecedAllPowerUp.get(); }},
    {7, [] { return settings::highScoreBeated.get() > kHighScoresBeatenPassed; }},
    {9, [] { return settings::totalHeartCollected.get() > kHeartsHeldHighPassed; }},
    {8, [] { return settings::totalHeartCollected.get() > kHeartsHeldLowPassed; }},
    {10, [] { return settings::revivedByWatchAd.get(); }},
}};

// The games-played achievement earned so far, or 0 for none.
int gamesPlayedAchievement() {
    int played = settings::noOfGamePlayed.get();
    if (played > kGamesPlayedHighest) return kGamesPlayedHighestId;
    if (played > kGamesPlayedMiddle) return kGamesPlayedMiddleId;
    if (played > kGamesPlayedLowest) return kGamesPlayedLowestId;
    return 0;
}

}  // namespace

QZGameScene::QZGameScene() { QZMainDataManager::sharedManager()->gameScene = this; }

// A run scene that goes leaves the registry pointing at nothing rather than at freed memory;
// a newer run scene has already repointed it and is left alone.
QZGameScene::~QZGameScene() {
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    if (registry->gameScene == this) registry->gameScene = nullptr;
}

engine::Scene* QZGameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (QZGameScene* layer = create()) scene->addChild(layer);
    return scene;
}

QZGameScene* QZGameScene::create() {
    auto* layer = new QZGameScene();
    return engine::finishCreate(layer, layer->init());
}

QZGameScene* QZGameScene::current() { return QZMainDataManager::sharedManager()->gameScene; }

// Construction: the sheets, the run's object graph, the Back key, the achievements.
bool QZGameScene::init() {
    if (!Layer::init()) return false;
    addRunSpriteSheets();
    initialiseGameManager();
    registerBackKey();
    unlockAchievement();
    return true;
}

void QZGameScene::addRunSpriteSheets() const {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kGamePlaySheet);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kPauseReviveSheet);
}

void QZGameScene::initialiseGameManager() {
    gameManager = QZGameManager::create();
    characterManager = QZCHaracterManager::create();
    QZTutorailManager* tutorial = gameManager->tutorialManager;
    if (!tutorial->isTutorialStartedThisRun) return;
    tutorial->getTheTutorialTextDetailsFromTheDict(QZTutorailManager::kRunStartText,
                                                   QZTutorailManager::kTextKey);
    if (settings::IsTutorialEnded.get()) return;
    // The event's run time counts from this run, not from the last run's start (or from the
    // epoch on a first launch); entering sets the start again.
    QZMainDataManager::sharedManager()->runStartTime = engine::Clock::nowStamp();
    QZTDEvents_FirstRun(kActionRunStarts, kNull, kNull, kNull);
}

void QZGameScene::registerBackKey() {
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _keyboardListener, this);
}

// Entering, in order: base enter; disarm the pattern hearts; the showing flag; the sheets again
// (they were dropped if a run scene was just left); "gameFromGamePlay"; the video observers;
// count the run; its start time; the start event.
void QZGameScene::onEnter() {
    Layer::onEnter();
    if (!gameManager) return;  // a run scene is entered once; after leaving it has no run
    gameManager->collectibleManager->patternArmingHeart = nullptr;
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    registry->isGameSceneShowing = true;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kPauseReviveSheet);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kGamePlaySheet);
    settings::gameFromGamePlay.set(true);
    observeRewardedVideos();
    int runNumberBeforeThisRun = settings::Run_Number.get();
    incrementRunNumber();
    registry->runStartTime = engine::Clock::nowStamp();
    sendRunStartEvents(runNumberBeforeThisRun);
}

// The handlers reach this run's UI manager through the scene's own field, never the registry.
void QZGameScene::observeRewardedVideos() {
    TolmekMediationSDK::observeVideos(
        this,
        [this](engine::Ref* object) {
            if (gameManager) gameManager->uiManager->onVideoFinishCallBack(object);
        },
        [this](engine::Ref* object) {
            if (gameManager) gameManager->uiManager->onVideoCloseCallBack(object);
        });
}

void QZGameScene::sendRunStartEvents(int runNumberBeforeThisRun) {
    if (!settings::IsTutorialEnded.get()) {
        QZTDEvents_FirstRun(kActionTapToJump, kNull, kNull, kNull);
        return;
    }
    QZTDEvents_Run_start(std::to_string(runNumberBeforeThisRun), kCharacterName, kActionRunStarts,
                         kAttemptNew);
}

// Leaving, in order: the showing flag; drop the sheets; "gameFromGamePlay"; release the run's
// two top objects; base exit; the video observers. The heart-sound lock is also cleared: its
// timed release ran on this scene and goes with it, and a lock left set would silence every
// later heart.
void QZGameScene::onExit() {
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    registry->isGameSceneShowing = false;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kGamePlaySheet);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kPauseReviveSheet);
    settings::gameFromGamePlay.set(false);
    gameManager.reset();
    characterManager.reset();
    Layer::onExit();
    TolmekMediationSDK::stopObservingVideos(this);
    registry->diamondSoundLocked = false;
}

void QZGameScene::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::Back) return;
    engine::Log::write(engine::LogLevel::Debug, kLogTag, "%s", kBackKeyLogLine);
    if (!gameManager) return;
    QZUIManager* ui = gameManager->uiManager;
    if (ui->isVideoRequestPending) return;  // a rewarded revive cannot be skipped by Back
    if (!ui->isGamePaused) {
        ui->addingPausePopup();
    } else if (ui->isPausePopupOpen) {
        ui->onClickOfResumeBtn();
    } else if (ui->isGameOverShown) {
        ui->onClickOfHomeBtn();
    } else if (ui->isRevivePopupOpen || ui->isNotEnoughHeartsPopupOpen) {
        ui->isRevivePopupOpen = false;
        ui->isNotEnoughHeartsPopupOpen = false;
        ui->onClickSkipBtn();
    }
}

void QZGameScene::CallReviveFunctionAfterDelay() {
    unschedule(QZScoreManager::kScoreTickKey);
    runAction(engine::Sequence::create({engine::DelayTime::create(kDeathToPopupDelay),
                                        engine::CallFunc::create([this] { openPopupAfterDeath(); })}));
}

void QZGameScene::openPopupAfterDeath() {
    if (!gameManager) return;
    QZUIManager* ui = gameManager->uiManager;
    if (ui->reviveCount >= kMaxRevives) {
        ui->addingGameOverPopUp();
        return;
    }
    QZTDEvents_Run_end_and_revive(std::to_string(settings::Run_Number.get()), kActionRunEnd, kNull, kNull);
    ui->addingRevivePopUp();
}

void QZGameScene::unlockAchievement() {
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (int id = gamesPlayedAchievement()) bridge->unlockAchievement(id);
    for (const Achievement& achievement : kAchievements)
        if (achievement.earned()) bridge->unlockAchievement(achievement.id);
}

void QZGameScene::incrementRunNumber() { settings::Run_Number.add(1); }

QZRunFacts QZGameScene::runFacts() const {
    QZRunFacts facts;
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    facts.runStartTime = registry->runStartTime;
    facts.patternNumber = registry->patternNumber;
    facts.obstacleTypeOfDeath = registry->obstacleTypeOfDeath;
    if (gameManager) {
        facts.score = gameManager->score;
        facts.gameSpeed = gameManager->returnPlayerSpeed();
        facts.reviveCount = gameManager->uiManager->reviveCount;
        facts.newlyCreditedHearts = gameManager->uiManager->newlyCreditedHearts;
    }
    return facts;
}

void QZGameScene::QZTDEvents_FirstRun(const std::string& action, const std::string& value1,
                                      const std::string& value2, const std::string& value3) {
    QZAnalyticsEvents::sendFirstRun(action, value1, value2, value3, runFacts());
}

void QZGameScene::QZTDEvents_Run_start(const std::string& runNumber, const std::string& character,
                                       const std::string& action, const std::string& attemptType) {
    QZAnalyticsEvents::sendRunStart(runNumber, character, action, attemptType);
}

void QZGameScene::QZTDEvents_Run_end_and_revive(const std::string& runNumber, const std::string& action,
                                                const std::string& value1, const std::string& value2) {
    QZAnalyticsEvents::sendRunEndAndRevive(runNumber, action, value1, value2, runFacts());
}
