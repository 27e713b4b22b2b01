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
