#include "world/QKObstacleManager.h"

#include "engine/base/Factory.h"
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
