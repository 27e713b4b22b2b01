/*
 * Both factories pass the new segment and its init result to finishCreate, so callers must expect
 * null when init fails.
 */
#include "run/QZRightWallSprite.h"

#include "engine/base/Factory.h"

QZRightWallSprite* QZRightWallSprite::create(const std::string& fileName) {
    auto* wall = new QZRightWallSprite();
    return engine::finishCreate(wall, wall->initWithFile(fileName));
}

QZRightWallSprite* QZRightWallSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* wall = new QZRightWallSprite();
    return engine::finishCreate(wall, wall->initWithSpriteFrame(frame));
}
