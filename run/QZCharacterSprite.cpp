#include "run/QZCharacterSprite.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"

QZCharacterSprite::QZCharacterSprite() {
    addingTheChacterRunAninmation();
    addingTheChacterJumpAninmation();
}

QZCharacterSprite* QZCharacterSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* hero = new QZCharacterSprite();
    return engine::finishCreate(hero, hero->initWithSpriteFrame(frame));
}

// The hero has no size yet when his children are placed, so their offsets are absolute.
void QZCharacterSprite::addingTheChacterRunAninmation() {
    QZGameManager* game = QZGameManager::current();
    float wallWidth = game ? game->wallWidth : 0.0f;
    runAnimation = addSkeleton(kRunJson, kRunAtlas, engine::Vec2(kRunOffsetInWalls * wallWidth, 0));
}

void QZCharacterSprite::addingTheChacterJumpAninmation() {
    QZGameManager* game = QZGameManager::current();
    float wallWidth = game ? game->wallWidth : 0.0f;
    jumpAnimation =
        addSkeleton(kJumpJson, kJumpAtlas, engine::Vec2(kJumpOffsetInWalls * wallWidth, kJumpOffsetY));
    jumpAnimation->setVisible(false);
}

engine::SkeletonAnimation* QZCharacterSprite::addSkeleton(const char* json, const char* atlas,
                                                          engine::Vec2 position) {
    engine::SkeletonAnimation* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(json, atlas, kSkeletonScale);
    skeleton->setAnimation(0, kAnimationName, true);
    skeleton->setAnchorPoint(engine::Vec2(0, 0));
    skeleton->setPosition(position);
    addChild(skeleton, kAnimationZOrder);
    return skeleton;
}

void QZCharacterSprite::stopVelmaroFootsound() { stopActionByTag(kFootstepActionTag); }
