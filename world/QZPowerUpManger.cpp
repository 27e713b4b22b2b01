#include "world/QZPowerUpManger.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QZPowerUpManger::QZPowerUpManger() {
    QZGameManager::join(&QZGameManager::powerUpManager, this, "QZPowerUpManger");
}

QZPowerUpManger::~QZPowerUpManger() = default;

QZPowerUpManger* QZPowerUpManger::create() {
    auto* manager = new QZPowerUpManger();
    return engine::finishCreate(manager, manager->init());
}

bool QZPowerUpManger::init() { return true; }
