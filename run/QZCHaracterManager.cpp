/*
 * Puts the hero into the run. The manager enters itself in the current run scene's slot while it
 * is being constructed; `init` then clears the death flag and builds the hero as a child of that
 * scene. Without a current run scene nothing is stored and no hero is made, so `character` stays
 * null.
 */
#include "run/QZCHaracterManager.h"

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZPlayfield.h"
#include "world/QZNodeActions.h"

QZCHaracterManager::QZCHaracterManager() {
    if (QZGameScene* scene = QZGameScene::current()) scene->characterManager = this;
}

QZCHaracterManager::~QZCHaracterManager() = default;

QZCHaracterManager* QZCHaracterManager::create() {
    auto* manager = new QZCHaracterManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZCHaracterManager::init() {
    isCharacterDead = false;
    addingCharacter();
    return true;
}

// The hero: invisible reference frame, on the left wall at a fixed height.
void QZCHaracterManager::addingCharacter() {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(kCharacterFrame);
    if (frame == nullptr)
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag, "hero frame %s is missing",
                           kCharacterFrame);
    character = QZCharacterSprite::createWithSpriteFrame(frame);
    engine::Vec2 origin = QZPlayfield::origin();
    float wallWidth = scene->gameManager ? scene->gameManager->wallWidth : 0.0f;
    scene->addChild(character, kCharacterZOrder);
    // With walls 100 wide and the visible left edge at x = 0 he starts at (80, 350), the same
    // place `QZCharacterSprite::restingPosition` gives for the left wall.
    character->setPosition(origin.x + kCharacterWallOffset * wallWidth, kCharacterY);
    character->setAnchorPoint(engine::Vec2(0, 0));
    makeInvisibleReference(character);  // the hero is his skeletons
}
