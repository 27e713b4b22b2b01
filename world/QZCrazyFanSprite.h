// QZCrazyFanSprite: the base of the crazy fans in the windows of the walls.
//
// Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QZCrazyFanSprite : public engine::Sprite {
public:
    static QZCrazyFanSprite* create(const std::string& fileName);
    static QZCrazyFanSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

protected:
    QZCrazyFanSprite() = default;
};
