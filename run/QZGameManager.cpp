#include "run/QZGameManager.h"

#include "app/QZMainDataManager.h"
#include "engine/base/Factory.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZGameScene.h"
#include "run/QZWallManager.h"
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
