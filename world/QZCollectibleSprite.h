// QZCollectibleSprite: the base of the hearts and the multiplier token on the walls.
//
// Main thread only.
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
};
