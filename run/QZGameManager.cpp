#include "run/QZGameManager.h"

#include "app/QZMainDataManager.h"
#include "engine/base/Factory.h"
#include "engine/ui/SkeletonAnimation.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"

QZGameManager::QZGameManager() {
    if (QZGameScene* scene = QZGameScene::current()) scene->gameManager = this;
}

// Reverse of the building order, so no manager outlives one built before it.
QZGameManager::~QZGameManager() {
    tutorialManager.reset();
    particleManager.reset();
    crazyFanManager.reset();
    powerUpManager.reset();
    collectibleManager.reset();
    collisionManager.reset();
    obstacleManager.reset();
    socialShareLayer.reset();
    uiManager.reset();
    wallManager.reset();
}

QZGameManager* QZGameManager::create() {
    auto* manager = new QZGameManager();
    return engine::finishCreate(manager, manager->init());
}

QZGameManager* QZGameManager::current() {
    QZGameScene* scene = QZGameScene::current();
    return scene ? scene->gameManager.get() : nullptr;
}

bool QZGameManager::init() {
    buildManagers();
    readingPatternDetailPlist();
    return true;
}

// Each manager stores itself in its slot while it is built; assigning the same object here
// again changes nothing. The social share object is shared with the settings scene, which keeps
// its own, so it is stored here on its behalf.
void QZGameManager::buildManagers() {
    wallManager = QZWallManager::create();
    uiManager = QZUIManager::create();
    join(&QZGameManager::socialShareLayer, QZSocialShareLayer::create(), "QZSocialShareLayer");
    obstacleManager = QKObstacleManager::create();
    collisionManager = QKCollisionManager::create();
    collectibleManager = QZCollectibleManager::create();
    powerUpManager = QZPowerUpManger::create();
    crazyFanManager = QZCrazyFanManager::create();
    particleManager = QZParticleManager::create();
    tutorialManager = QZTutorailManager::create();
}

int QZGameManager::managersInPlace() const {
    const bool inPlace[kManagerCount] = {
        bool(wallManager),      bool(uiManager),          bool(socialShareLayer), bool(obstacleManager),
        bool(collisionManager), bool(collectibleManager), bool(powerUpManager),   bool(crazyFanManager),
        bool(particleManager),  bool(tutorialManager),
    };
    int count = 0;
    for (bool present : inPlace) count += present ? 1 : 0;
    return count;
}

// FIXME: the pattern file ("Plist/PatternDetails.plist" or the device's override) is read with
// the pattern scheduling; until then `patternDetails` stays empty and no screen gets objects.
void QZGameManager::readingPatternDetailPlist() {
    engine::Log::write(engine::LogLevel::Warning, kLogTag, "%s: pattern data is not read yet", __func__);
}

float QZGameManager::returnGameSpeed() const {
    auto saved = storedProgressValues.find(kStoredWallSpeedKey);
    return saved == storedProgressValues.end() ? 0.0f : saved->second.asFloat();
}

// --- Run progression -----------------------------------------------------------------------

namespace {

// Obstacle tags and names the pause and resume treat apart: the flying paparazzi (by name),
// a monkey, the aunty's parts, her throw and her two skeletons.
constexpr const char* kFlyingPaparazziName = "BanditOne";
constexpr int kMonkeyTag = 110;
constexpr int kAuntyPartTags[] = {250, 254, 256};
constexpr int kAuntyThrowActionTag = 255;
constexpr int kAuntySkeletonTags[] = {251, 257};

bool isOneOf(int tag, const auto& tags) {
    for (int candidate : tags)
        if (tag == candidate) return true;
    return false;
}

void setTimeScale(engine::Node* node, float scale) {
    if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(node)) skeleton->setTimeScale(scale);
}

void setChildrenTimeScale(engine::Node* node, float scale) {
    for (engine::Node* child : node->getChildren()) setTimeScale(child, scale);
}

void setPaused(engine::Node* node, bool paused) {
    if (paused)
        node->pause();
    else
        node->resume();
}

template <class Item>
void setAllPaused(const engine::RefList<Item>& list, bool paused) {
    for (Item* item : list) setPaused(item, paused);
}

// The aunty holding `part`: her throw (when it runs), her two skeletons and her other parts.
void setAuntyPaused(engine::Node* part, bool paused) {
    engine::Node* aunty = part->getParent();
    if (aunty == nullptr) return;
    if (aunty->getActionByTag(kAuntyThrowActionTag) != nullptr) setPaused(aunty, paused);
    for (engine::Node* child : aunty->getChildren()) {
        if (isOneOf(child->getTag(), kAuntySkeletonTags))
            setTimeScale(child, paused ? 0.0f : 1.0f);
        else
            setPaused(child, paused);
    }
}

QZCharacterSprite* liveHero() {
    QZGameScene* run = QZGameScene::current();
    return run && run->characterManager ? run->characterManager->character : nullptr;
}

}  // namespace

// In order: one more screen; the speed step (in double precision, stored as a float), which a
// power-up's speed above the cap does not take; the next screen's objects.
void QZGameManager::updatingTheGameProgressValues() {
    ++screenCount;
    float& speed = wallManager->wallSpeed;
    if (speed <= kWallSpeedCap) speed = static_cast<float>(static_cast<double>(speed) + kWallSpeedStep);
    functionToCheckWhichObjectsToAddToScreen();
    // FIXME: while `isMilestoneReady`, the milestone notice is asked for here with the score;
    // it arrives with the in-run notices.
}

void QZGameManager::storeGameProgressValuesOnPowerUp() {
    if (wallManager->wallSpeed > 0.0f) storedProgressValues[kStoredWallSpeedKey] = engine::Value(wallManager->wallSpeed);
}

// The high-score slow-down saved the run's speed when it began; a power-up starting during it
// keeps that save, or both ends would bring back the slow-down's 5.0 instead.
void QZGameManager::updatingProgressValuesOn_WingyHeart_PowerUpPowerUp() { speedUpForPowerUp(); }

void QZGameManager::updatingProgressValuesOn_SuperBlast_PowerUp() { speedUpForPowerUp(); }

void QZGameManager::speedUpForPowerUp() {
    if (!uiManager->areBannerFlowersShown) storeGameProgressValuesOnPowerUp();
    wallManager->wallSpeed = kPowerUpWallSpeed;
}

void QZGameManager::resetTheProgressValuesAfterPowerUpFinishes() {
    powerUpManager->wingyHeartActive = false;
    powerUpManager->superBlastActive = false;
    wallManager->wallSpeed = returnGameSpeed();
}

void QZGameManager::updateWallspeedAfterHighScore() {
    const float saved = returnGameSpeed();
    wallManager->wallSpeed = saved >= kLeastRestoredSpeed ? saved : QZWallManager::kStartWallSpeed;
}

bool QZGameManager::isAnyPowerUPisActivated() const {
    return powerUpManager->wingyHeartActive || powerUpManager->superBlastActive;
}

void QZGameManager::resetAndHidePowerUpTrackerRepresentation() {
    if (isAnyPowerUPisActivated() || powerUpManager->heartyHeartActive) return;
    resetAllPowerUpTracker();
    uiManager->hideRepeatIconColom();
}

// In order: paused; no footsteps; the speed saved (unless a major power-up or the banner has
// its own save); no score; the walls stand; the hero frozen; the power-up loops paused with
// the music back; the objects frozen, unless a tutorial text comes before its step is ready.
void QZGameManager::updatingProgressValuesOnPause() {
    uiManager->isGamePaused = true;
    QZSoundManager::create()->stopFootStepSound();
    if (!isAnyPowerUPisActivated() && !uiManager->isHighScoreBannerShown) storeGameProgressValuesOnPowerUp();
    if (QZGameScene* run = QZGameScene::current()) run->unschedule(QZScoreManager::kScoreTickKey);
    wallManager->wallSpeed = 0.0f;
    freezeTheHero();
    setLoopingSoundsPaused(true);
    if (!tutorialManager->isTutorialActive || tutorialManager->isTutorialStepReady) setWallObjectsPaused(true);
}

// In order: running; the score ticks again; the saved speed and the footsteps, or the power-up
// speed and its loop with the music muted; the hero thawed; every object thawed.
void QZGameManager::updatingProgressValuesOnResume() {
    uiManager->isGamePaused = false;
    if (QZGameScene* run = QZGameScene::current()) QZScoreManager::startScoreTick(run);
    if (!isAnyPowerUPisActivated()) {
        wallManager->wallSpeed = returnGameSpeed();
        if (QZCharacterSprite* hero = liveHero()) hero->playVelmaroFootSoundInSequence();
    } else {
        wallManager->wallSpeed = kPowerUpWallSpeed;
        setLoopingSoundsPaused(false);
    }
    thawTheHero();
    setWallObjectsPaused(false);
}

// A dead hero's fall goes on under the popup; his animations stop either way.
void QZGameManager::freezeTheHero() {
    QZCharacterSprite* hero = liveHero();
    if (hero == nullptr) return;
    for (engine::Node* animation : {hero->jumpAnimation, hero->runAnimation, hero->shieldAnimation})
        if (animation) setTimeScale(animation, 0.0f);
    QZCHaracterManager* characters = QZGameScene::current()->characterManager;
    if (!characters->isCharacterDead) hero->pause();
    if (hero->wingyHeartAnimation) hero->wingyHeartAnimation->setTimeScale(0.0f);
}

void QZGameManager::thawTheHero() {
    QZCharacterSprite* hero = liveHero();
    if (hero == nullptr) return;
    for (engine::Node* animation : {hero->jumpAnimation, hero->runAnimation}) setTimeScale(animation, 1.0f);
    hero->resume();
    for (engine::Node* animation : {hero->wingyHeartAnimation, hero->shieldAnimation})
        if (animation) setTimeScale(animation, 1.0f);
}

// Paused, each loop stops and the music comes back (when the player has it on); resumed, the
// music is muted again and the loop goes on.
void QZGameManager::setLoopingSoundsPaused(bool paused) {
    QZSoundManager* sound = QZSoundManager::create();
    if (powerUpManager->superBlastActive) {
        if (paused) {
            sound->pauseSuperFlyMeterActiveSound();
            sound->unMuteBackroundMusic();
        } else {
            sound->muteBackgroudMusic();
            sound->resumeSuperFlyMeterActiveSound();
        }
    }
    if (powerUpManager->wingyHeartActive) {
        if (paused) {
            sound->pauseVelmaro_WingsFlap_sound();
            sound->unMuteBackroundMusic();
        } else {
            sound->muteBackgroudMusic();
            sound->resumeVelmaro_WingsFlap_sound();
        }
    }
}

// Every kind of object on the walls, through its manager's list: pickups, sliding obstacles,
// paparazzi cameras, the obstacles (skeletons by time scale, the aunty with her parts), then
// the collectibles and the pattern hearts.
void QZGameManager::setWallObjectsPaused(bool paused) {
    const float timeScale = paused ? 0.0f : 1.0f;
    setAllPaused(powerUpManager->pickups, paused);
    setAllPaused(obstacleManager->slidingObstacles, paused);
    setAllPaused(obstacleManager->activePaparazziCameras, paused);
    for (QKObstacleSprite* obstacle : obstacleManager->obstacles.snapshot()) {
        if (obstacle->getName() == kFlyingPaparazziName) setChildrenTimeScale(obstacle, timeScale);
        if (obstacle->getTag() == kMonkeyTag) setChildrenTimeScale(obstacle, timeScale);
        // FIXME: a laser zone's (tag 121) paparazzi, its parent, stops and restarts its idle
        // skeleton itself (pauseStandingPaparazzi / resumeStandingPaparazzi); it comes with the
        // paparazzi, and until then no zone is ever placed.
        if (isOneOf(obstacle->getTag(), kAuntyPartTags)) setAuntyPaused(obstacle, paused);
        setPaused(obstacle, paused);
    }
    setAllPaused(collectibleManager->collectibles, paused);
    setAllPaused(collectibleManager->patternHearts, paused);
}
