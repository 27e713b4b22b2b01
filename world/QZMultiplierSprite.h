// QZMultiplierSprite: the multiplier token, type "Multiplier".
//
// Like every collectible it joins the collectible manager's `collectibles` when it is made.
// Main thread only.
#pragma once

#include "engine/content/SpriteFrame.h"
#include "world/QZCollectibleSprite.h"

class QZMultiplierSprite : public QZCollectibleSprite {
public:
    static constexpr const char* kTypeName = "Multiplier";

    static QZMultiplierSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZMultiplierSprite() { collectibleTypeName = kTypeName; }
};
