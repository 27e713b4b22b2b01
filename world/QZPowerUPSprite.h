// QZPowerUPSprite: the base of the power-up pickups on the walls.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QZPowerUPSprite : public engine::Sprite {
public:
    static QZPowerUPSprite* create(const std::string& fileName);
    static QZPowerUPSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    std::string powerUpTypeName;  // "SheildPowerUp" in the shield pickup

protected:
    QZPowerUPSprite() = default;
};
