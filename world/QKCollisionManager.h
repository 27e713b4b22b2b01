// QKCollisionManager: the run's collision test (every 0.01 s) between the hero and the walls'
// objects.
//
// The game manager builds it fifth. The test itself belongs to the collisions' own behaviour;
// here are its per-tick values. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class QKCollisionManager : public engine::Ref {
public:
    // Engine factory; stores itself in the live run's game manager while constructed.
    static QKCollisionManager* create();
    ~QKCollisionManager() override;

    engine::Vec2 heroPosition;   // the hero's position, copied at the start of each tick
    engine::Rect heroRect;       // the hero's hit box for this tick
    int shieldHitCount = 0;      // hits the current shield has absorbed
    int currentObstacleTag = 0;  // tag of the obstacle under test

private:
    QKCollisionManager();
    bool init();
};
