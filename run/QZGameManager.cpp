#include "run/QZGameManager.h"

#include <array>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/base/Factory.h"
#include "engine/services/Random.h"
#include "engine/ui/SkeletonAnimation.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameScene.h"
#include "run/QZPatternFile.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZPaparazzisObstacle.h"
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

float QZGameManager::returnGameSpeed() const {
    auto saved = storedProgressValues.find(kStoredWallSpeedKey);
    return saved == storedProgressValues.end() ? 0.0f : saved->second.asFloat();
}

// Every save is a moving speed, so only "nothing saved yet" needs the fallback.
float QZGameManager::speedToComeBackTo() const {
    const float saved = returnGameSpeed();
    return saved > 0.0f ? saved : QZWallManager::kStartWallSpeed;
}

float QZGameManager::returnPlayerSpeed() const {
    const float walls = wallManager ? wallManager->wallSpeed : 0.0f;
    return walls > 0.0f ? walls : returnGameSpeed();
}

float QZGameManager::speedAfterResume() const {
    return isAnyPowerUPisActivated() ? kPowerUpWallSpeed : speedToComeBackTo();
}

// ---------------------------------------------------------------------------------------------
// Pattern scheduling

namespace {

// Scores up to these choose their level; above the second, "Hard".
constexpr int kEasyLevelTopScore = 699;
constexpr int kMediumLevelTopScore = 2500;

// Per-screen allowances: a tutorial screen gets one obstacle and one placement.
constexpr int kTutorialScreenAllowance = 1;
constexpr int kScreenAllowance = 2;

// The text of an empty slot.
constexpr const char* kEmptySlot = "NULL";

// A slot of a screen entry and where it puts its object: x picks the wall (0 left, 1 right), y
// is a fraction of the visible height.
struct PatternSlot {
    const char* key;
    engine::Vec2 position;
};
// In the order they are placed, which decides what a full obstacle allowance drops.
constexpr std::array<PatternSlot, 6> kPatternSlots{{
    {"BottomLeft", {0.0f, 0.15f}},
    {"BottomRight", {1.0f, 0.15f}},
    {"MiddleLeft", {0.0f, 0.5f}},
    {"MiddleRight", {1.0f, 0.5f}},
    {"TopLeft", {0.0f, 0.85f}},
    {"TopRight", {1.0f, 0.85f}},
}};

// Data codes, indexed by the kind they name.
constexpr std::array<const char*, 12> kDataCodes{
    "OS_AB", "OS_BL", "OS_MK", "OS_SP", "OS_FP", "OS_CR",
    "OS_AT", "OS_VL", "CL_ML", "CL_HR", "CF_FF", "PW_SH",
};

// Super blast screens by the upgrades bought (0 to 4); any other count lasts the first.
constexpr std::array<int, 5> kSuperBlastScreens{2, 3, 4, 5, 6};
// The super blast's last screens that stay empty.
constexpr int kSuperBlastEmptyScreens = 2;

// The hero draws above the tutorial's objects while it runs.
constexpr int kTutorialHeroZOrder = 500;
// Tutorial steps: below the first the obstacles place; then the shield, the fan, two
// collectible steps; from the last one the tutorial is over.
constexpr int kTutorialStepPowerUp = 8;
constexpr int kTutorialStepCrazyFan = 9;
constexpr int kTutorialStepLastCollectible = 11;
// The pop-up that closes the tutorial.
constexpr int kTutorialEndText = 2;

bool isObstacle(PatternObject kind) {
    return kind >= PatternObject::AdBoard && kind <= PatternObject::Villain;
}
bool isCollectible(PatternObject kind) {
    return kind == PatternObject::Multiplier || kind == PatternObject::Hearts;
}

}  // namespace

void QZGameManager::readingPatternDetailPlist() {
    QZPatternFile::Contents file = QZPatternFile::load();
    patternDetails = std::move(file.patternDetails);
    settings::patternInfo.set(file.loadedFrom);
}

// In order: allowances; the hearty heart, the wingy heart and the super blast may take the
// screen; then, when it still receives objects, the high-score banner or the next pattern
// screen outside the tutorial, or the tutorial's object on its even screens (odd ones stay
// empty).
void QZGameManager::functionToCheckWhichObjectsToAddToScreen() {
    bool tutorial = tutorialManager->isTutorialActive;
    bool evenScreen = screenCount % 2 == 0;
    setScreenAllowances(tutorial && evenScreen);
    if (powerUpManager->heartyHeartActive) continueHeartyHeart();
    if (powerUpManager->wingyHeartActive) rainWingyHeartHearts();
    if (powerUpManager->superBlastActive) countSuperBlastScreen();
    if (placementsThisScreen <= 0) return;
    if (!tutorial)
        placePatternScreen();
    else if (evenScreen)
        placeTutorialObject();
}

void QZGameManager::setScreenAllowances(bool tutorialScreen) {
    int allowance = tutorialScreen ? kTutorialScreenAllowance : kScreenAllowance;
    obstacleAllowance = allowance;
    placementsThisScreen = allowance;
}

// One heart pattern plus one per upgrade, each once the previous one has gone (the walls set
// `heartPatternPending` again when they recycle its hearts); the screen after the last one
// ends the power-up and takes a pattern screen again.
void QZGameManager::continueHeartyHeart() {
    QZPowerUpManger* powerUps = powerUpManager;
    if (!powerUps->heartPatternPending) {
        placementsThisScreen = 0;
        return;
    }
    if (heartPatternCount > QZPowerUpUpgradeManager::sharedManager()->numOfHeartyHeartUpgrade) {
        heartPatternCount = 0;
        powerUps->heartPatternPending = false;
        powerUps->heartyHeartActive = false;
        resetAllPowerUpTracker();
        uiManager->hideRepeatIconColom();
        return;
    }
    placementsThisScreen = 0;
    ++heartPatternCount;
    powerUps->heartPatternPending = false;
    collectibleManager->functionToCheckWhichPaternToAdd();
}

void QZGameManager::rainWingyHeartHearts() {
    placementsThisScreen = 0;
    collectibleManager->addRandomHeartToscreen();
}

void QZGameManager::countSuperBlastScreen() {
    ++superBlastScreenCount;
    int screens = getNumOfScreensForActive_superBlast_PowerUp();
    if (superBlastScreenCount >= screens - (kSuperBlastEmptyScreens - 1)) placementsThisScreen = 0;
    if (superBlastScreenCount == screens) powerUpManager->superBlastCanEnd = true;
}

// A screen taken by the banner does not advance the pattern.
void QZGameManager::placePatternScreen() {
    if (uiManager->isHighScorePending && !isAnyPowerUPisActivated()) {
        uiManager->isHighScorePending = false;
        uiManager->addHighScoreBaner();
        return;
    }
    if (patternScreenIndex == 0)
        selectPatternLevel();
    else
        readThePatternObjectPosFromPlist();
}

// Only the steps 0, 2 and 12 are ever written by the game; 8 to 11 come from a stored
// "TutorialNum" of that value.
void QZGameManager::placeTutorialObject() {
    QZGameScene* scene = QZGameScene::current();
    if (scene && scene->characterManager && scene->characterManager->character)
        scene->characterManager->character->setLocalZOrder(kTutorialHeroZOrder);
    int step = QZMainDataManager::sharedManager()->tutorialNum;
    if (step < kTutorialStepPowerUp) {
        obstacleManager->functionToCheckWhichObstacleToAdd();
    } else if (step == kTutorialStepPowerUp) {
        powerUpManager->functionToCheckWhichPowerUpToAdd();
    } else if (step == kTutorialStepCrazyFan) {
        crazyFanManager->functionToCheckWhichCrazyFansToAdd();
    } else if (step <= kTutorialStepLastCollectible) {
        collectibleManager->functionToCheckWhichCollectiblesToAdd();
    } else {
        tutorialManager->isTutorialActive = false;
        settings::IsTutorialEnded.set(true);
        uiManager->addTextToGameScene(kTutorialEndText);
    }
}

const char* QZGameManager::patternLevelForScore(int score) {
    if (score <= kEasyLevelTopScore) return QZPatternFile::kLevels[0];
    if (score <= kMediumLevelTopScore) return QZPatternFile::kLevels[1];
    return QZPatternFile::kLevels[2];
}

// A level without patterns (only the shipped file can have one) leaves the screen empty and
// the index at 0, so the next pattern screen chooses again.
void QZGameManager::selectPatternLevel() {
    patternLevel = patternLevelForScore(score);
    const engine::ValueVector& patterns = patternDetails[patternLevel].asValueVector();
    if (patterns.empty()) {
        engine::Log::write(engine::LogLevel::Debug, kLogTag,
                           "level %s has no patterns: the screen stays empty", patternLevel.c_str());
        return;
    }
    std::size_t index = engine::Random::shared().nextU32() % patterns.size();
    QZMainDataManager::sharedManager()->patternNumber = static_cast<int>(index);
    currentPattern = patterns[index].asValueVector();
    readThePatternObjectPosFromPlist();
}

// A pattern without screens (only the shipped file can have one) places nothing and is over.
void QZGameManager::readThePatternObjectPosFromPlist() {
    if (patternScreenIndex < 0 || static_cast<std::size_t>(patternScreenIndex) >= currentPattern.size()) {
        patternScreenIndex = 0;
        return;
    }
    const engine::Value& entry = currentPattern[patternScreenIndex];
    for (const PatternSlot& slot : kPatternSlots) {
        std::string code = entry.find(slot.key).asString();
        if (code == kEmptySlot) continue;
        patternObjectPosition = slot.position;
        callFunctionTocheckWhichObjToadd(PatternNameStringToEnum(code), patternObjectPosition);
    }
    ++patternScreenIndex;
    if (static_cast<std::size_t>(patternScreenIndex) >= currentPattern.size()) patternScreenIndex = 0;
}

PatternObject QZGameManager::PatternNameStringToEnum(const std::string& code) {
    for (std::size_t kind = 0; kind < kDataCodes.size(); ++kind)
        if (code == kDataCodes[kind]) return static_cast<PatternObject>(kind);
    return PatternObject::NoObject;
}

// Each manager applies its own conditions (allowance, one token out, no shield worn ...), so
// an object handed over may still not appear.
void QZGameManager::callFunctionTocheckWhichObjToadd(PatternObject kind, engine::Vec2 position) {
    if (isObstacle(kind))
        obstacleManager->addingObstacleViaPatternLogic(kind, position);
    else if (isCollectible(kind))
        collectibleManager->addingCollectiblesViaPatternLogic(kind, position);
    else if (kind == PatternObject::CrazyFan)
        crazyFanManager->addingCrazyFanViaPatternLogic(kind, position);
    else if (kind == PatternObject::ShieldPickup)
        powerUpManager->addingPowerUpsViaPatternLogic(kind, position);
}

int QZGameManager::getNumOfScreensForActive_superBlast_PowerUp() const {
    int upgrades = QZPowerUpUpgradeManager::sharedManager()->numOfSlowMoUpgrade;
    if (upgrades < 0 || upgrades >= static_cast<int>(kSuperBlastScreens.size())) return kSuperBlastScreens[0];
    return kSuperBlastScreens[upgrades];
}

void QZGameManager::resetAllPowerUpTracker() {
    obstacleManager->paparazziTrackerCount = 0;
    obstacleManager->belanHitTracker = 0;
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

// A laser zone's paparazzi, its parent, freezes and thaws its own idle skeleton.
void setStandingPaparazziPaused(engine::Node* laserZone, bool paused) {
    auto* paparazzi = dynamic_cast<QZPaparazzisObstacle*>(laserZone->getParent());
    if (!paparazzi) return;
    if (paused)
        paparazzi->pauseStandingPaparazzi();
    else
        paparazzi->resumeStandingPaparazzi();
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
    if (uiManager->isMilestoneReady) uiManager->displayMileStoneValue(score);
}

void QZGameManager::storeGameProgressValuesOnPowerUp() {
    if (wallManager->wallSpeed > 0.0f)
        storedProgressValues[kStoredWallSpeedKey] = engine::Value(wallManager->wallSpeed);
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
    wallManager->wallSpeed = speedToComeBackTo();
}

// A major power-up that holds the speed keeps it: its own end brings back the saved speed.
void QZGameManager::updateWallspeedAfterHighScore() {
    if (isAnyPowerUPisActivated()) return;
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

// In order: paused; no footsteps; the speed saved (unless a major power-up or the banner's
// slow-down already holds the speed to come back to: the banner merely shown has saved nothing
// yet, so a pause then must save); no score; the walls stand; the hero frozen; the power-up loops paused with
// the music back; the objects frozen, unless a tutorial text comes before its step is ready.
void QZGameManager::updatingProgressValuesOnPause() {
    uiManager->isGamePaused = true;
    QZSoundManager::create()->stopFootStepSound();
    if (!isAnyPowerUPisActivated() && !uiManager->areBannerFlowersShown) storeGameProgressValuesOnPowerUp();
    if (QZGameScene* run = QZGameScene::current()) run->unschedule(QZScoreManager::kScoreTickKey);
    wallManager->wallSpeed = 0.0f;
    freezeTheHero();
    setLoopingSoundsPaused(true);
    if (!tutorialManager->isTutorialActive || tutorialManager->isTutorialStepReady)
        setWallObjectsPaused(true);
}

// In order: running; the score ticks again; the saved speed and the footsteps, or the power-up
// speed and its loop with the music muted; the hero thawed; every object thawed.
void QZGameManager::updatingProgressValuesOnResume() {
    uiManager->isGamePaused = false;
    if (QZGameScene* run = QZGameScene::current()) QZScoreManager::startScoreTick(run);
    wallManager->wallSpeed = speedAfterResume();
    if (!isAnyPowerUPisActivated()) {
        if (QZCharacterSprite* hero = liveHero()) hero->playVelmaroFootSoundInSequence();
    } else {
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
        if (obstacle->getTag() == QZPaparazzisObstacle::kLaserZoneTag)
            setStandingPaparazziPaused(obstacle, paused);
        if (isOneOf(obstacle->getTag(), kAuntyPartTags)) setAuntyPaused(obstacle, paused);
        setPaused(obstacle, paused);
    }
    setAllPaused(collectibleManager->collectibles, paused);
    setAllPaused(collectibleManager->patternHearts, paused);
}
