/*
 * Two factories that build a plain fan sprite, from an image file or a sprite frame, and pass the
 * init result to `finishCreate`.
 */
#include "world/QZCrazyFanSprite.h"

#include "engine/base/Factory.h"

QZCrazyFanSprite* QZCrazyFanSprite::create(const std::string& fileName) {
    auto* sprite = new QZCrazyFanSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZCrazyFanSprite* QZCrazyFanSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZCrazyFanSprite();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}
