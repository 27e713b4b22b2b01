#include "world/QZPowerUpManger.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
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

// FIXME: the shield pickup is built with the power-ups' own behaviour; until then nothing is hung.
void QZPowerUpManger::addingPowerUpsViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZPowerUpManger::%s(kind %d at {%g, %g}): placement arrives with the power-ups",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
}

void QZPowerUpManger::functionToCheckWhichPowerUpToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZPowerUpManger::%s(): placement arrives with the power-ups", __func__);
}
