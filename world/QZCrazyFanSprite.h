// QZCrazyFanSprite: the base of the crazy fans in the windows of the walls.
//
// The collision test calls the handlers below on the fans it touches. Main thread only.
#pragma once

#include <string>

#include "engine/content/SpriteFrame.h"
#include "engine/ui/Sprite.h"

class QZCrazyFanSprite : public engine::Sprite {
public:
    static QZCrazyFanSprite* create(const std::string& fileName);
    static QZCrazyFanSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    // The collision test's handlers: the fan (tag 170) gets his autograph; a flash zone
    // (tag 171) calls its fan's reaction. The base versions do nothing.
    virtual void velmroGivenAutograph() {}
    virtual void changeCrazyFanAnim() {}

protected:
    QZCrazyFanSprite() = default;
};
