// QZSlidingObstacle: a brick sliding across the shaft, hung on the run scene.
//
// Its slide and its joining the obstacle manager's list belong to the sliding obstacle's own
// behaviour; here it is the type the obstacle manager's list holds. Main thread only.
#pragma once

#include "engine/ui/SkeletonAnimation.h"
#include "world/QKObstacleSprite.h"

class QZSlidingObstacle : public QKObstacleSprite {
public:
    engine::SkeletonAnimation* brickSkeleton = nullptr;  // non-owning: a child

protected:
    QZSlidingObstacle() = default;
};
