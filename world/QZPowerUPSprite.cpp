#include "world/QZPowerUPSprite.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"
#include "world/QZPowerUpManger.h"

namespace {

// A pickup joins the list once it is whole: one whose initialisation failed never does.
template <class Pickup>
Pickup* joinThePickups(Pickup* pickup) {
    QZGameManager* game = QZGameManager::current();
    if (pickup != nullptr && game != nullptr && game->powerUpManager)
        game->powerUpManager->pickups.pushBack(pickup);
    return pickup;
}

}  // namespace

QZPowerUPSprite::QZPowerUPSprite() = default;

QZPowerUPSprite* QZPowerUPSprite::create(const std::string& fileName) {
    auto* sprite = new QZPowerUPSprite();
    return joinThePickups(engine::finishCreate(sprite, sprite->initWithFile(fileName)));
}

QZPowerUPSprite* QZPowerUPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZPowerUPSprite();
    return joinThePickups(engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame)));
}

QZSheildPowerUPSprite::QZSheildPowerUPSprite() { powerUpTypeName = kTypeName; }

QZSheildPowerUPSprite* QZSheildPowerUPSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZSheildPowerUPSprite();
    return joinThePickups(engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame)));
}
