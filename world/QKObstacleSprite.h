// QKObstacleSprite: the base of every obstacle hung on the walls.
//
// Each obstacle class derives from it; the obstacle manager keeps the collidable ones in its
// lists. It adds plain data and the collision test's handlers: each kind overrides the ones
// the collision test calls on it (the aunty's on the aunty, the parent of her belan and zones);
// the base versions do nothing. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QKObstacleSprite : public engine::Sprite {
public:
    // A sprite from an image file, or from a frame of the sprite-frame cache; null on failure.
    static QKObstacleSprite* create(const std::string& fileName);
    static QKObstacleSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The collision test's handlers, by the kind they are called on.
    virtual void velmaroJumpAndHit() {}               // standing paparazzi's laser zone
    virtual void monkeyCollideWithVelmaro() {}        // monkey
    virtual void villainCollideWithVelmaro() {}       // villain
    virtual void colideWithVelmaro() {}               // flying paparazzi, hit
    virtual void removeFlyingPaparazziAfterMove() {}  // flying paparazzi, swept away
    virtual void stopBelanMoveAction() {}             // aunty: the belan stops in her hand
    virtual void removeBelanActivateAuntyLoveanim() {}
    virtual void removeAuntyTrowBelanAndAuntyCollisoinRef() {}
    virtual void velmaroJumpAndHitToVillain() {}

    std::string obstacleTypeName;   // the class's type name; nothing reads it for game logic
    bool isJumpDefeatable = false;  // defeated instead of killing when touched in the air
    bool isOnLeftWall = false;      // only on a left-wall paparazzi's laser zone

protected:
    QKObstacleSprite() = default;
};
