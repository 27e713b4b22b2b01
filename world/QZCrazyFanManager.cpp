#include "world/QZCrazyFanManager.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QZCrazyFanManager::QZCrazyFanManager() {
    QZGameManager::join(&QZGameManager::crazyFanManager, this, "QZCrazyFanManager");
}

QZCrazyFanManager::~QZCrazyFanManager() = default;

QZCrazyFanManager* QZCrazyFanManager::create() {
    auto* manager = new QZCrazyFanManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZCrazyFanManager::init() { return true; }
