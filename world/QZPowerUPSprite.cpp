/*
 * Creates pickups and enters them in the running game's collision list; both factories initialise
 * the sprite first and list it last.
 */
#include "world/QZPowerUPSprite.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"
#include "world/QZPowerUpManger.h"

// Accepts null, so factories can pass on a failed creation unchecked; without a game or its
// power-up manager the pickup is simply not listed.
void QZPowerUPSprite::joinThePickups(QZPowerUPSprite* pickup) {
    QZGameManager* game = QZGameManager::current();
    if (pickup != nullptr && game != nullptr && game->powerUpManager)
        game->powerUpManager->pickups.pushBack(pickup);
}

QZPowerUPSprite* QZPowerUPSprite::create(const std::string& fileName) {
    auto* sprite = new QZPowerUPSprite();
    QZPowerUPSprite* made = engine::finishCreate(sprite, sprite->initWithFile(fileName));
    joinThePickups(made);
    return made;
}

QZPowerUPSprite* QZPowerUPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZPowerUPSprite();
    QZPowerUPSprite* made = engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
    joinThePickups(made);
    return made;
}
