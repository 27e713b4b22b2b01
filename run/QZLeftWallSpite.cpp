/*
 * Builds left wall segments from an image file or a sprite frame, handing each init result to
 * finishCreate to settle the outcome.
 */
#include "run/QZLeftWallSpite.h"

#include "engine/base/Factory.h"

QZLeftWallSpite* QZLeftWallSpite::create(const std::string& fileName) {
    auto* wall = new QZLeftWallSpite();
    return engine::finishCreate(wall, wall->initWithFile(fileName));
}

QZLeftWallSpite* QZLeftWallSpite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* wall = new QZLeftWallSpite();
    return engine::finishCreate(wall, wall->initWithSpriteFrame(frame));
}
