/*
 * Builds a heart from a sprite frame and passes the finished sprite to `joinTheCollectibles`
 * before returning it.
 */
#include "world/QZDiamondSprite.h"

#include "engine/base/Factory.h"

QZDiamondSprite* QZDiamondSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZDiamondSprite();
    QZDiamondSprite* made = engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
    joinTheCollectibles(made);
    return made;
}
