// QZSlidingObstacle: a brick that slides down the screen 1.3 times faster than the walls.
//
// It hangs on the run scene (it does not scroll with a wall), starting above the screen, and
// joins the obstacle manager's `slidingObstacles` when it is created. Each frame it moves
// down by 1.3 × the walls' current speed (points per frame, like the walls), so it overtakes
// the obstacles beside it; at y ≤ −100 it leaves the list and the scene. It cannot be jumped
// over. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QZSlidingObstacle : public QKObstacleSprite {
public:
    // The brick's speed as a multiple of the walls'.
    static constexpr float kSpeedFactor = 1.3f;
    // Below this y the brick has left the screen.
    static constexpr float kRemoveBelowY = -100.0f;
    static constexpr int kSkeletonTag = 240;
    static constexpr const char* kSkeletonJson = "SpineAnimation/obstacles/Brick/Brick.json";
    static constexpr const char* kSkeletonAtlas = "SpineAnimation/obstacles/Brick/Brick.atlas";
    static constexpr const char* kAnimationName = "animation";
    static constexpr float kSkeletonScale = 0.4f;

    static QZSlidingObstacle* create(const std::string& fileName);
    static QZSlidingObstacle* createWithSpriteFrame(engine::SpriteFrame* frame);

    void addingSliddingObstacleAnimation();
    // One frame of the slide (`dt` is not used: the speed is per frame).
    void update(float dt) override;

    engine::SkeletonAnimation* brickSkeleton = nullptr;  // non-owning: a child

protected:
    QZSlidingObstacle() = default;

private:
    // The rest of construction: the slide starts and the brick joins the list.
    bool joinRun(bool initialised);
};
