#include "world/QZCollectibleManager.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QZCollectibleManager::QZCollectibleManager() {
    QZGameManager::join(&QZGameManager::collectibleManager, this, "QZCollectibleManager");
}

QZCollectibleManager::~QZCollectibleManager() = default;

QZCollectibleManager* QZCollectibleManager::create() {
    auto* manager = new QZCollectibleManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZCollectibleManager::init() { return true; }
