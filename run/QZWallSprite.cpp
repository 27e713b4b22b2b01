#include "run/QZWallSprite.h"

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Factory.h"
#include "platform/QZAnalyticsEvents.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZPowerUpManger.h"

namespace {

// Step 1: the banner's slow-down starts once, when the walls have carried it into view, and
// ends a little later. A major power-up holding the speed is never slowed: the slow-down waits
// for its end and starts at the next screen's trigger point, saving the speed the power-up's
// end brought back.
void followTheHighScoreBanner(QZGameManager& game, float y, float height) {
    QZUIManager* ui = game.uiManager;
    if (!ui->isHighScoreBannerShown) return;
    if (y < QZWallSprite::kBannerSlowDownBelow * height && !ui->areBannerFlowersShown) {
        if (game.isAnyPowerUPisActivated()) return;
        game.storeGameProgressValuesOnPowerUp();
        game.wallManager->wallSpeed = QZWallSprite::kBannerWallSpeed;
        ui->areBannerFlowersShown = true;
        ui->addingParticleEffect();
    } else if (y < QZWallSprite::kBannerEndBelow * height) {
        ui->removeTheHighScoreBannerAfterDelay();
    }
}

// Step 2: the flag is cleared as it fires, so one request starts one flight.
void launchTheFlyingPaparazzi(QZGameManager& game, float y, float height) {
    QKObstacleManager* obstacles = game.obstacleManager;
    if (!obstacles->flyingPaparazziPending || y >= QZWallSprite::kFlyingPaparazziBelow * height) return;
    obstacles->flyingPaparazziPending = false;
    obstacles->flyingPaparazziObstacle();
}

// Step 3: the tutorial's ad board, else its monkey, explained as it scrolls into view.
void explainTheTutorialObstacle(QZGameManager& game, QZGameScene& run, float y, float height) {
    QZTutorailManager* tutorial = game.tutorialManager;
    QKObstacleManager* obstacles = game.obstacleManager;
    if (!tutorial->isTutorialActive || y >= QZWallSprite::kTutorialTextBelow * height) return;
    if (!obstacles->tutorialAdBoardPlaced && !obstacles->tutorialMonkeyPlaced) return;
    int text = QZWallSprite::kMonkeyTutorialText;
    const char* action = QZWallSprite::kAvoidMonkey;
    if (obstacles->tutorialAdBoardPlaced) {
        obstacles->tutorialAdBoardPlaced = false;
        text = QZWallSprite::kAdBoardTutorialText;
        action = QZWallSprite::kAvoidAdBoard;
    } else {
        obstacles->tutorialMonkeyPlaced = false;
    }
    tutorial->getTheTutorialTextDetailsFromTheDict(text, QZTutorailManager::kTextKey);
    if (!settings::IsTutorialEnded.get()) {
        const char* null = QZAnalyticsEvents::kNull;
        run.QZTDEvents_FirstRun(action, null, null, null);
    }
}

}  // namespace

QZWallSprite* QZWallSprite::create(const std::string& fileName) {
    auto* wall = new QZWallSprite();
    return engine::finishCreate(wall, wall->initWithFile(fileName));
}

QZWallSprite* QZWallSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* wall = new QZWallSprite();
    return engine::finishCreate(wall, wall->initWithSpriteFrame(frame));
}

// A run being replaced still gets one frame after the registry moved on to the next run; it
// stands still then rather than driving the next run's walls.
void QZWallSprite::update(float) {
    QZGameScene* run = QZGameScene::current();
    if (run == nullptr || run != getParent() || !run->gameManager || !run->characterManager) return;
    if (run->characterManager->isCharacterDead) return;
    QZGameManager& game = *run->gameManager;
    QZWallManager& walls = *game.wallManager;
    const float y = walls.lowerLeftWall->getPositionY();
    const float height = walls.lowerLeftWall->getContentSize().height;
    followTheHighScoreBanner(game, y, height);
    launchTheFlyingPaparazzi(game, y, height);
    explainTheTutorialObstacle(game, *run, y, height);
    if (y < QZWallManager::kRecycleBelow) {
        walls.repositionTheWall();
        walls.removeTheObjectsFromWall();
        game.updatingTheGameProgressValues();
    } else {
        walls.scrollTheWalls();
    }
}
