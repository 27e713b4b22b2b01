/*
 * Gives the shield its own factory, because the base ones would build a plain pickup without its
 * type name.
 */
#include "world/QZSheildPowerUPSprite.h"

#include "engine/base/Factory.h"

QZSheildPowerUPSprite* QZSheildPowerUPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZSheildPowerUPSprite();
    QZSheildPowerUPSprite* made = engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
    joinThePickups(made);
    return made;
}
