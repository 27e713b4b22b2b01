#include "world/QZCollectibleSprite.h"

#include "engine/base/Factory.h"

QZCollectibleSprite* QZCollectibleSprite::create(const std::string& fileName) {
    auto* sprite = new QZCollectibleSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZCollectibleSprite* QZCollectibleSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZCollectibleSprite();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}
