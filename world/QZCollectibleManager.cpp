#include "world/QZCollectibleManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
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

// FIXME: the hearts and tokens are built with the collectibles' own behaviour; until then each
// placement is logged and nothing is hung.
namespace {

void logPlacementArrivesLater(const char* operation) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCollectibleManager::%s(): placement arrives with the collectibles", operation);
}

}  // namespace

void QZCollectibleManager::addingCollectiblesViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    engine::Log::write(
        engine::LogLevel::Debug, QZGameManager::kLogTag,
        "QZCollectibleManager::%s(kind %d at {%g, %g}): placement arrives with the collectibles", __func__,
        static_cast<int>(kind), pos.x, pos.y);
}

void QZCollectibleManager::functionToCheckWhichCollectiblesToAdd() { logPlacementArrivesLater(__func__); }
void QZCollectibleManager::functionToCheckWhichPaternToAdd() { logPlacementArrivesLater(__func__); }
void QZCollectibleManager::addRandomHeartToscreen() { logPlacementArrivesLater(__func__); }
