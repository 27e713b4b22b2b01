#include "tests/support/FreshGameState.h"

#include "app/QZMainDataManager.h"
#include "kit/Kit.h"
#include "run/QZPowerUpUpgradeManager.h"

namespace testsupport {

namespace {

// The registry cannot be made again, so its fields take the values a new one starts with.
void resetRegistry() {
    QZMainDataManager& registry = *QZMainDataManager::sharedManager();
    registry.gameScene = nullptr;
    registry.tutorialNum = 0;
    registry.isSplashScreenShowing = false;
    registry.wingsFlapSoundId = 0;
    registry.superFlyMeterSoundId = 0;
    registry.diamondSoundLocked = false;
    registry.obstacleTypeOfDeath = QZMainDataManager::kNoValue;
    registry.patternNumber = 0;
    registry.previousSceneName = QZMainDataManager::kNoValue;
    registry.isHomeSceneShowing = false;
    registry.isGameSceneShowing = false;
    registry.runStartTime = 0;
    registry.shouldCheckPermissions = true;
    // A new registry reads the tutorial's state from the store as it is made.
    registry.initTutorial();
}

}  // namespace

void resetGameSingletons() {
    resetRegistry();
    QZPowerUpUpgradeManager::discardSharedManagerForTests();
    kit::reset();
}

}  // namespace testsupport
