/*
 * Builds a multiplier token from a sprite frame and passes the finished sprite to
 * `joinTheCollectibles` before returning it.
 */
#include "world/QZMultiplierSprite.h"

#include "engine/base/Factory.h"

QZMultiplierSprite* QZMultiplierSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZMultiplierSprite();
    QZMultiplierSprite* made = engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
    joinTheCollectibles(made);
    return made;
}
