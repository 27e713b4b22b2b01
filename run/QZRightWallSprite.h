// QZRightWallSprite: a segment of the right wall (see QZWallSprite.h). Main thread only.
#pragma once

#include <string>

#include "run/QZWallSprite.h"

class QZRightWallSprite : public QZWallSprite {
public:
    // A segment from an image file or a frame of the sprite-frame cache; null on failure.
    static QZRightWallSprite* create(const std::string& fileName);
    static QZRightWallSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZRightWallSprite() = default;
};
