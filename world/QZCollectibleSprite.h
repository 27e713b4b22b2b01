// QZCollectibleSprite: the base of the hearts and the multiplier token on the walls, and its
// two kinds.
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

// A heart of a heart row.
class QZDiamondSprite : public QZCollectibleSprite {
public:
    static constexpr const char* kTypeName = "Heart";
    static QZDiamondSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZDiamondSprite() { collectibleTypeName = kTypeName; }
};

// The multiplier token.
class QZMultiplierSprite : public QZCollectibleSprite {
public:
    static constexpr const char* kTypeName = "Multiplier";
    static QZMultiplierSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZMultiplierSprite() { collectibleTypeName = kTypeName; }
};
