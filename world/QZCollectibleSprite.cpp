/*
 * Builds a sprite from an image file or a frame and, if that worked during a live run, puts it on
 * the run's `collectibles` list.
 */
#include "world/QZCollectibleSprite.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"
#include "world/QZCollectibleManager.h"

void QZCollectibleSprite::joinTheCollectibles(QZCollectibleSprite* sprite) {
    QZGameManager* game = QZGameManager::current();
    if (sprite != nullptr && game != nullptr && game->collectibleManager)
        game->collectibleManager->collectibles.pushBack(sprite);
}

QZCollectibleSprite* QZCollectibleSprite::create(const std::string& fileName) {
    auto* sprite = new QZCollectibleSprite();
    // A failed init leaves `made` null; joinTheCollectibles() skips it and the caller receives the
    // null.
    QZCollectibleSprite* made = engine::finishCreate(sprite, sprite->initWithFile(fileName));
    joinTheCollectibles(made);
    return made;
}

QZCollectibleSprite* QZCollectibleSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZCollectibleSprite();
    QZCollectibleSprite* made = engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
    joinTheCollectibles(made);
    return made;
}
