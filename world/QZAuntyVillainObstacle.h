// QZAuntyVillainObstacle: an aunty at a window who keeps throwing rolling pins ("belan") at a
// thief on the other side of the shaft.
//
// The class serves for the aunty and for her invisible parts. The aunty (not in `obstacles`)
// carries: the belan-holding zone (tag 250, never kills), the thrown belan (254, jump-
// defeatable, one every 1.4 s: the first after 0.8 s, each next when the previous flight
// ends) and the thief zone (256, jump-defeatable); those three are in `obstacles`. The thief's
// offsets are negative, so the aunty's x-scale puts him on the opposite wall.
// The four collision handlers are called on the aunty; each removes (or keeps) its own part
// and stops the aunty for good: no more throws, the in-love animation instead. Handlers may
// erase entries of `obstacles` while the collision test walks it (it walks a snapshot).
// Skeleton links are non-owning: they are children. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QZAuntyVillainObstacle : public QKObstacleSprite {
public:
    static constexpr int kHoldingZoneTag = 250;
    static constexpr int kAuntySkeletonTag = 251;
    static constexpr int kAuntyLoveSkeletonTag = 252;
    static constexpr int kFirstThrowActionTag = 253;
    static constexpr int kBelanTag = 254;
    static constexpr int kNextThrowActionTag = 255;
    static constexpr int kThiefZoneTag = 256;
    static constexpr int kThiefSkeletonTag = 257;
    static constexpr const char* kBelanName = "AuntyThrowingBelanToVillain";
    // Seconds: the flight of a belan (and so the time between throws), the first throw.
    static constexpr float kBelanFlightTime = 1.4f;
    static constexpr float kFirstThrowDelay = 0.8f;
    // Where a thrown belan lands, in the aunty's space.
    static constexpr float kBelanTargetX = -800.0f;
    static constexpr float kBelanTargetY = -280.0f;
    static constexpr const char* kReferenceFrame = "ninjaRef.png";
    static constexpr const char* kWindowFrame = "window.png";
    static constexpr const char* kBelanFrame = "ChapathiStickIcon.png";
    static constexpr const char* kLedgeFrame = "Obstacle1.png";
    static constexpr const char* kAuntyJson = "SpineAnimation/obstacles/Aunty_Belen/Aunty_Belen.json";
    static constexpr const char* kAuntyAtlas = "SpineAnimation/obstacles/Aunty_Belen/Aunty_Belen.atlas";
    static constexpr const char* kLoveJson = "SpineAnimation/obstacles/Aunty_Love/Aunty_Throwing.json";
    static constexpr const char* kLoveAtlas = "SpineAnimation/obstacles/Aunty_Love/Aunty_Throwing.atlas";
    static constexpr const char* kThiefJson = "SpineAnimation/obstacles/ThiefAunty/Thief/Thief.json";
    static constexpr const char* kThiefAtlas = "SpineAnimation/obstacles/ThiefAunty/Thief/Thief.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr const char* kThiefAnimation = "Jump";
    static constexpr float kSkeletonScale = 0.5f;

    static QZAuntyVillainObstacle* create(const std::string& fileName);
    static QZAuntyVillainObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The holding zone, the window, the aunty and the first throw after 0.8 s.
    void addingAuntyTrowBelanActionAnim();
    // The thief zone, the thief and his ledge, across the shaft.
    void addingVillainInOppositeAnimation();
    // A belan leaves her hand; the next throw follows when its flight ends.
    void trowingAnBelanToVillain();
    // The flight is over: the belan goes, the next one is thrown.
    void removingBelanTrownAfterSomedelay();

    // Collision handlers, on the aunty.
    // The holding zone was touched: it goes; a belan in flight keeps flying.
    void stopBelanMoveAction() override;
    // A belan hit under the shield or a power-up: it goes.
    void removeBelanActivateAuntyLoveanim() override;
    // The hero intercepted a belan in the air: the belan tracker counts it.
    void removeAuntyTrowBelanAndAuntyCollisoinRef() override;
    // The hero jumped into the thief: the thief zone goes; no score.
    void velmaroJumpAndHitToVillain() override;
    // Counts an intercepted belan toward the hearty heart (the obstacle manager's tracker).
    void update_VelmaroHitBelan_Traker();

    engine::SkeletonAnimation* auntySkeleton = nullptr;      // non-owning: a child
    engine::SkeletonAnimation* auntyLoveSkeleton = nullptr;  // non-owning: a child once stopped
    engine::SkeletonAnimation* thiefSkeleton = nullptr;      // non-owning: a child
    float belanFlightTime = kBelanFlightTime;

private:
    QZAuntyVillainObstacle() = default;
    // An invisible part of the aunty from the reference frame.
    QZAuntyVillainObstacle* addZone(engine::Vec2 position, int tag, bool jumpDefeatable);
    // Out of `obstacles` and off the aunty, if it is still there.
    void removePart(int tag);
    // The shared tail of the handlers: no more throws, the in-love animation.
    void stopTheAunty();
};
