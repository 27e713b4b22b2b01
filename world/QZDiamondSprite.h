// QZDiamondSprite: a heart of a heart row, type "Heart".
//
// Like every collectible it joins the collectible manager's `collectibles` when it is made.
// Main thread only.
#pragma once

#include "engine/content/SpriteFrame.h"
#include "world/QZCollectibleSprite.h"

class QZDiamondSprite : public QZCollectibleSprite {
public:
    static constexpr const char* kTypeName = "Heart";

    static QZDiamondSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZDiamondSprite() { collectibleTypeName = kTypeName; }
};
