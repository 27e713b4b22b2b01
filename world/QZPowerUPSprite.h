// QZPowerUPSprite: the base of the power-up pickups on the walls.
//
// The factories append the new pickup to the live run's power-up manager's `pickups`, so every
// pickup is collidable from birth (one built outside a run, or that failed, joins no list). Main thread
// only.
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
    // The factories' last step: a whole pickup joins the live run's list.
    static void joinThePickups(QZPowerUPSprite* pickup);
};
