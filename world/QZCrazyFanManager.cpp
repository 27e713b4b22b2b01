#include "world/QZCrazyFanManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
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

// FIXME: the fans are built with their own behaviour; until then nothing is hung.
void QZCrazyFanManager::addingCrazyFanViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCrazyFanManager::%s(kind %d at {%g, %g}): placement arrives with the crazy fans",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
}

void QZCrazyFanManager::functionToCheckWhichCrazyFansToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCrazyFanManager::%s(): placement arrives with the crazy fans", __func__);
}
