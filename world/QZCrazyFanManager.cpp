/*
 * Hangs a crazy fan and her flash zone on an upper wall segment and keeps both in `crazyFans`.
 * Pattern placement and the tutorial enter by separate methods but share one builder, which takes
 * its wall, its width and the playfield size from the live run. Every placement therefore needs a
 * current game manager with a wall segment in place; otherwise the builder logs and returns.
 * Removal undoes the list entry and the scene link together.
 */
#include "world/QZCrazyFanManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "run/QZGameManager.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "world/QZCrazyFemaleFanSprite.h"
#include "world/QZNodeActions.h"

namespace {

// Returns null outside a run, before the wall manager exists, or while the chosen segment is
// unset, so callers must test the result.
engine::Node* upperWallFor(bool left) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->wallManager) return nullptr;
    if (left) return game->wallManager->upperLeftWall;
    return game->wallManager->upperRightWall;
}

}  // namespace

QZCrazyFanManager::QZCrazyFanManager() {
    QZGameManager::join(&QZGameManager::crazyFanManager, this, "QZCrazyFanManager");
}

QZCrazyFanManager::~QZCrazyFanManager() = default;

QZCrazyFanManager* QZCrazyFanManager::create() {
    auto* manager = new QZCrazyFanManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZCrazyFanManager::init() { return true; }

// Each placement is traced at debug level, as the other placing managers do.
void QZCrazyFanManager::addingCrazyFanViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCrazyFanManager::%s(kind %d at {%g, %g}): placement arrives at the crazy fans",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
    if (kind == PatternObject::CrazyFan) addingCrazyFemaleFanSprite(pos);
}

void QZCrazyFanManager::functionToCheckWhichCrazyFansToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QZCrazyFanManager::%s(): placement arrives at the crazy fans", __func__);
    if (QZTutorailManager::isActiveInLiveRun()) addingCrazyFemaleFanSprite(engine::Vec2(1.0f, 0.85f));
}

// Steps 1-4.
void QZCrazyFanManager::addingCrazyFemaleFanSprite(engine::Vec2 pos) {
    // The comparison is exact: 0 picks the left wall, while 0.1 or 1 picks the right.
    const bool left = pos.x == 0.0f;
    engine::Node* wall = upperWallFor(left);
    if (wall == nullptr) {
        engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                           "QZCrazyFanManager: no wall segment to hang a fan on yet");
        return;
    }
    const float visibleHeight = QZPlayfield::size().height;
    const float y = QZPlayfield::origin().y + visibleHeight * pos.y;
    // `current()` needs no null test here, because a non-null wall already proves there is a live
    // game manager.
    const float wallWidth = QZGameManager::current()->wallWidth;

    QZCrazyFemaleFanSprite* fan = QZCrazyFemaleFanSprite::create(kReferenceFrame);
    fan->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    fan->setLocalZOrder(kFanLocalZOrder);
    fan->setTag(QZCrazyFemaleFanSprite::kFanTag);
    makeInvisibleReference(fan);
    wall->addChild(fan, kFanZOrder);
    // The x scale flips about the lower-left anchor, so a right-hand fan extends leftwards from
    // her x. On a wall 200 wide, the left fan starts at 10 and runs right, the right one starts at
    // 190 and runs left.
    fan->setScaleX(left ? 1.0f : -1.0f);
    fan->setPosition((left ? kLeftFanX : kRightFanX) * wallWidth, y);

    QZCrazyFemaleFanSprite* zone = QZCrazyFemaleFanSprite::create(kReferenceFrame);
    zone->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    zone->setTag(QZCrazyFemaleFanSprite::kFlashZoneTag);
    makeInvisibleReference(zone);
    // This is relative to the fan, her child's parent space. With a visible height of 1000 and
    // origin 0, a fan at 0.85 sits at y 850 and her zone at 350.
    zone->setPosition(0.0f, kFlashZoneY * visibleHeight);
    fan->addChild(zone, kFanLocalZOrder);

    fan->addCrazyFan();
    crazyFans.pushBack(zone);
    crazyFans.pushBack(fan);
}

void QZCrazyFanManager::removeTheObstacleAfterCollision(QZCrazyFanSprite* fan) {
    // Holds a reference until return, since the list entry and the parent link may be the last
    // owners and `fan` is still used after the erase.
    engine::RefPtr<QZCrazyFanSprite> keep = fan;
    crazyFans.eraseObject(fan);
    fan->removeFromParentAndCleanup(true);
}
