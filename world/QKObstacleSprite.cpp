/*
 * Both factories allocate the sprite first, run the matching engine initialiser, then let
 * `finishCreate` turn object and result into what callers receive.
 */
#include "world/QKObstacleSprite.h"

#include "engine/base/Factory.h"

QKObstacleSprite* QKObstacleSprite::create(const std::string& fileName) {
    auto* sprite = new QKObstacleSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QKObstacleSprite* QKObstacleSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QKObstacleSprite();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}
