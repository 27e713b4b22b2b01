#include "world/QKCollisionManager.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QKCollisionManager::QKCollisionManager() {
    QZGameManager::join(&QZGameManager::collisionManager, this, "QKCollisionManager");
}

QKCollisionManager::~QKCollisionManager() = default;

QKCollisionManager* QKCollisionManager::create() {
    auto* manager = new QKCollisionManager();
    return engine::finishCreate(manager, manager->init());
}

bool QKCollisionManager::init() { return true; }
