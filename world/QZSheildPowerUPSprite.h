// QZSheildPowerUPSprite: the shield pickup, type "SheildPowerUp".
//
// Like every pickup it joins the power-up manager's `pickups` when it is made. Main thread only.
#pragma once

#include "engine/content/SpriteFrame.h"
#include "world/QZPowerUPSprite.h"

class QZSheildPowerUPSprite : public QZPowerUPSprite {
public:
    static constexpr const char* kTypeName = "SheildPowerUp";

    static QZSheildPowerUPSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZSheildPowerUPSprite() { powerUpTypeName = kTypeName; }
};
