// QZLeftWallSpite: a segment of the left wall (see QZWallSprite.h). Main thread only.
#pragma once

#include <string>

#include "run/QZWallSprite.h"

class QZLeftWallSpite : public QZWallSprite {
public:
    // A segment from an image file or a frame of the sprite-frame cache; null on failure.
    static QZLeftWallSpite* create(const std::string& fileName);
    static QZLeftWallSpite* createWithSpriteFrame(engine::SpriteFrame* frame);

private:
    QZLeftWallSpite() = default;
};
