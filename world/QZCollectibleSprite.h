// QZCollectibleSprite: the base of the hearts and the multiplier token on the walls.
//
// The factories append the new sprite to the live run's collectible manager's `collectibles`,
// so every collectible is collidable from birth (one built outside a run, or that failed, joins
// no list). Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QZCollectibleSprite : public engine::Sprite {
public:
    static QZCollectibleSprite* create(const std::string& fileName);
    static QZCollectibleSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    std::string collectibleTypeName;  // "Heart" or "Multiplier" in the subclasses

protected:
    QZCollectibleSprite() = default;
    // The factories' last step: a whole sprite joins the live run's list.
    static void joinTheCollectibles(QZCollectibleSprite* sprite);
};
