/*
 * Builds an aunty as one sprite whose hit boxes, window, skeletons and thrown belans are all her
 * children, placed in her own space. Zones and belans are also entered in the obstacle manager's
 * list, and removePart takes a part out of both places. Throwing is a loop of tagged actions run
 * by the aunty: the first action throws, each throw schedules a clean-up, and the clean-up throws
 * again. A collision handler breaks that loop, drops the part concerned and ends in stopTheAunty.
 */
#include "world/QZAuntyVillainObstacle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "run/QZPlayfield.h"
#include "runui/QZSoundManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZNodeActions.h"

namespace {

// The window ends at -1, below its sibling skeletons at 2, the ledge at 100 and the belans at 180,
// so a belan is ordered above them.
constexpr int kWindowZOrder = 6;
constexpr int kWindowFinalZOrder = -1;
constexpr int kSkeletonZOrder = 2;
constexpr int kBelanZOrder = 180;
constexpr int kLedgeZOrder = 100;

}  // namespace

QZAuntyVillainObstacle* QZAuntyVillainObstacle::create(const std::string& fileName) {
    auto* sprite = new QZAuntyVillainObstacle();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZAuntyVillainObstacle* QZAuntyVillainObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZAuntyVillainObstacle();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

// The tag is what removePart later looks the zone up by, so it must be unique among the aunty's
// children. The list entry comes last, when position, tag and jump flag are already set. Without a
// live manager the zone exists but is not listed.
QZAuntyVillainObstacle* QZAuntyVillainObstacle::addZone(engine::Vec2 position, int tag, bool jumpDefeatable) {
    QZAuntyVillainObstacle* zone = create(kReferenceFrame);
    addChild(zone);
    makeInvisibleReference(zone);
    zone->setPosition(position);
    zone->setTag(tag);
    zone->isJumpDefeatable = jumpDefeatable;
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.pushBack(zone);
    return zone;
}

// Parts are placed by fractions of the aunty's own size: on a 100 by 200 sprite the holding zone
// sits at (50, 100), the window at (30, 130) and the skeleton at (10, 100).
void QZAuntyVillainObstacle::addingAuntyTrowBelanActionAnim() {
    const engine::Size size = getContentSize();
    addZone(engine::Vec2(size.width / 2.0f, size.height / 2.0f), kHoldingZoneTag, false);

    QZAuntyVillainObstacle* window = create(kWindowFrame);
    window->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    window->setScaleX(-1.0f);
    window->setPosition(0.3f * size.width, 0.65f * size.height);
    addChild(window, kWindowZOrder);
    // The order given to addChild lasts only until this call; -1 is the one the window keeps.
    reorderChild(window, kWindowFinalZOrder);

    auntySkeleton = engine::SkeletonAnimation::createWithJsonFile(kAuntyJson, kAuntyAtlas, kSkeletonScale);
    auntySkeleton->setAnimation(0, kAnimationName, true);
    auntySkeleton->setScaleX(-1.0f);
    auntySkeleton->setVisible(true);
    auntySkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    auntySkeleton->setPosition(0.1f * size.width, size.height / 2.0f);
    addChild(auntySkeleton, kSkeletonZOrder, kAuntySkeletonTag);

    // The first throw has its own tag, because a handler may run during the delay, before any
    // next-throw action exists to be stopped.
    engine::Action* firstThrow =
        engine::Sequence::create({engine::DelayTime::create(kFirstThrowDelay),
                                  engine::CallFunc::create([this] { trowingAnBelanToVillain(); })});
    firstThrow->setTag(kFirstThrowActionTag);
    runAction(firstThrow);
}

// W reaches across the shaft; the aunty's x-scale mirrors these negative offsets to the far wall.
void QZAuntyVillainObstacle::addingVillainInOppositeAnimation() {
    const engine::Size size = getContentSize();
    // All x offsets below are shares of this width. With a playfield 1000 wide and an origin x of
    // 40 it is 980, which puts the zone at -637, the thief at -833 and the ledge at -784.
    const float across = QZPlayfield::size().width - 0.5f * QZPlayfield::origin().x;
    addZone(engine::Vec2(-0.65f * across, -2.0f * size.height), kThiefZoneTag, true);

    thiefSkeleton = engine::SkeletonAnimation::createWithJsonFile(kThiefJson, kThiefAtlas, kSkeletonScale);
    thiefSkeleton->setAnimation(0, kThiefAnimation, true);
    thiefSkeleton->setVisible(true);
    thiefSkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    thiefSkeleton->setPosition(-0.85f * across, -1.4f * size.height);
    addChild(thiefSkeleton, kSkeletonZOrder, kThiefSkeletonTag);

    engine::Sprite* ledge = engine::Sprite::create(kLedgeFrame);
    ledge->setPosition(-0.8f * across, -2.2f * size.height);
    addChild(ledge, kLedgeZOrder);
}

// The start point scales with the aunty's size, while the target is a fixed point in her space.
void QZAuntyVillainObstacle::trowingAnBelanToVillain() {
    const engine::Size size = getContentSize();
    QZAuntyVillainObstacle* belan = create(kBelanFrame);
    belan->setPosition(-0.15f * size.width, 1.1f * size.height);
    belan->setName(kBelanName);
    belan->isJumpDefeatable = true;
    addChild(belan, kBelanZOrder, kBelanTag);
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.pushBack(belan);
    belan->runAction(engine::MoveTo::create(belanFlightTime, engine::Vec2(kBelanTargetX, kBelanTargetY)));

    // The wait reads the same belanFlightTime as the flight, so the clean-up falls due as the
    // belan lands. A changed value takes effect from the next throw.
    engine::Action* nextThrow =
        engine::Sequence::create({engine::DelayTime::create(belanFlightTime),
                                  engine::CallFunc::create([this] { removingBelanTrownAfterSomedelay(); })});
    nextThrow->setTag(kNextThrowActionTag);
    runAction(nextThrow);
}

void QZAuntyVillainObstacle::removingBelanTrownAfterSomedelay() {
    // This runs as the last step of the very action it stops. Clearing it first leaves the tag to
    // the action that the new throw starts, so a handler's stop finds the right one.
    stopActionByTag(kNextThrowActionTag);
    removePart(kBelanTag);
    trowingAnBelanToVillain();
}

// A missing part is normal, for example when a handler asks for the belan before the first throw,
// and then nothing happens.
void QZAuntyVillainObstacle::removePart(int tag) {
    auto* part = getChildByTag<QKObstacleSprite>(tag);
    if (part == nullptr) return;
    // The list and the parent both let go of the part below; this reference keeps it alive until
    // both are done.
    engine::RefPtr<QKObstacleSprite> keep = part;
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.eraseObject(part);
    part->removeFromParentAndCleanup(true);
}

// Both throw actions stop: a handler that runs before the first throw must stop it too, so
// the aunty never throws again once she is in love. She falls in love only once.
void QZAuntyVillainObstacle::stopTheAunty() {
    // Only the first throw is stopped here. Each handler stops the next-throw action itself before
    // calling this.
    stopActionByTag(kFirstThrowActionTag);
    if (auntySkeleton != nullptr) auntySkeleton->setVisible(false);
    // A second handler, such as a thief hit after the holding zone was touched, ends here and adds
    // no second skeleton.
    if (auntyLoveSkeleton != nullptr) return;
    const engine::Size size = getContentSize();
    auntyLoveSkeleton = engine::SkeletonAnimation::createWithJsonFile(kLoveJson, kLoveAtlas, kSkeletonScale);
    auntyLoveSkeleton->setAnimation(0, kAnimationName, true);
    auntyLoveSkeleton->setScaleX(-1.0f);
    auntyLoveSkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    auntyLoveSkeleton->setVisible(true);
    auntyLoveSkeleton->setPosition(0.1f * size.width, size.height / 2.0f);
    addChild(auntyLoveSkeleton, kSkeletonZOrder, kAuntyLoveSkeletonTag);
}

// The belan in flight goes on because its movement is run by the belan, not by the aunty.
void QZAuntyVillainObstacle::stopBelanMoveAction() {
    stopActionByTag(kNextThrowActionTag);
    removePart(kHoldingZoneTag);
    stopTheAunty();
}

void QZAuntyVillainObstacle::removeBelanActivateAuntyLoveanim() {
    stopActionByTag(kNextThrowActionTag);
    removePart(kBelanTag);
    stopTheAunty();
}

// Of the four handlers this is the one that counts toward the tracker and plays a sound.
void QZAuntyVillainObstacle::removeAuntyTrowBelanAndAuntyCollisoinRef() {
    stopActionByTag(kNextThrowActionTag);
    update_VelmaroHitBelan_Traker();
    QZSoundManager::create()->auntInLove_Sound();
    removePart(kBelanTag);
    stopTheAunty();
}

void QZAuntyVillainObstacle::velmaroJumpAndHitToVillain() {
    stopActionByTag(kNextThrowActionTag);
    removePart(kThiefZoneTag);
    stopTheAunty();
}

void QZAuntyVillainObstacle::update_VelmaroHitBelan_Traker() {
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->updateBelanHitTracker();
}
