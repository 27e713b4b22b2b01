#include "world/QKObstacleManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "run/QZGameManager.h"

QKObstacleManager::QKObstacleManager() {
    QZGameManager::join(&QZGameManager::obstacleManager, this, "QKObstacleManager");
}

QKObstacleManager::~QKObstacleManager() = default;

QKObstacleManager* QKObstacleManager::create() {
    auto* manager = new QKObstacleManager();
    return engine::finishCreate(manager, manager->init());
}

bool QKObstacleManager::init() { return true; }

void QKObstacleManager::addingObstacleViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || game->obstacleAllowance <= 0) return;
    --game->obstacleAllowance;
    // FIXME: the obstacles are built with their own behaviour; until then nothing is hung.
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QKObstacleManager::%s(kind %d at {%g, %g}): placement arrives with the obstacles",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
}

// FIXME: the tutorial's ad board and monkey come with the obstacles.
void QKObstacleManager::functionToCheckWhichObstacleToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QKObstacleManager::%s(): placement arrives with the obstacles", __func__);
}

void QKObstacleManager::removeTheObstacleAfterCollision(QKObstacleSprite* obstacle) {
    engine::RefPtr<QKObstacleSprite> keep(obstacle);  // the list may hold the last reference
    obstacles.eraseObject(obstacle);
    obstacle->removeFromParentAndCleanup(true);
}

// FIXME: the zone's own content (its paparazzi, camera and laser) is removed by the paparazzi
// obstacle, which comes with the paparazzi; until then only the camera cycle is dropped.
void QKObstacleManager::removeThePaparazziObstaclecontentFromWall(QKObstacleSprite*) {
    if (!activePaparazziCameras.empty()) activePaparazziCameras.erase(0);
}

// FIXME: the flying paparazzi is built with the paparazzi obstacles; until then a request is
// logged and nothing flies.
void QKObstacleManager::flyingPaparazziObstacle() {
    engine::Log::write(engine::LogLevel::Warning, QZGameManager::kLogTag,
                       "QKObstacleManager::%s is not built yet", __func__);
}
