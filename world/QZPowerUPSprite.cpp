#include "world/QZPowerUPSprite.h"

#include "engine/base/Factory.h"

QZPowerUPSprite* QZPowerUPSprite::create(const std::string& fileName) {
    auto* sprite = new QZPowerUPSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZPowerUPSprite* QZPowerUPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZPowerUPSprite();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}
