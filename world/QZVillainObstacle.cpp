/*
 * Shows a villain as a looping skeleton over a sprite and plays out its defeat. The factories load
 * just the sprite, so addVillainAnimation must follow for the skeleton to appear. On defeat,
 * villainCollideWithVelmaro takes the villain off the manager's list, swaps the skeleton for a hit
 * effect and then updates the manager's tracker. The effect is a child of the villain, so it shows
 * only while the villain stays in the scene.
 */
#include "world/QZVillainObstacle.h"

#include "engine/base/Factory.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "world/QKObstacleManager.h"

namespace {

constexpr int kSkeletonZOrder = 2;
constexpr float kSkeletonX = 0.5f, kSkeletonY = 0.1f;  // fractions of the villain's size

}  // namespace

QZVillainObstacle::QZVillainObstacle() {
    isJumpDefeatable = false;
    obstacleTypeName = kTypeName;
}

QZVillainObstacle* QZVillainObstacle::create(const std::string& fileName) {
    auto* sprite = new QZVillainObstacle();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZVillainObstacle* QZVillainObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZVillainObstacle();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

void QZVillainObstacle::addVillainAnimation() {
    const engine::Size size = getContentSize();
    villainSkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    villainSkeleton->setAnimation(0, kAnimationName, true);
    villainSkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    villainSkeleton->setVisible(true);
    // setVisiblevillainDieAnim finds the skeleton by this tag.
    villainSkeleton->setTag(kSkeletonTag);
    // A villain of 200 by 100 gets its skeleton at (100, 10).
    villainSkeleton->setPosition(kSkeletonX * size.width, kSkeletonY * size.height);
    addChild(villainSkeleton, kSkeletonZOrder);
    if (QZTutorailManager::isActiveInLiveRun()) reorderChild(villainSkeleton, kTutorialZOrder);
}

void QZVillainObstacle::villainCollideWithVelmaro() {
    // Erasing from obstacles may drop the last reference, and the steps after it still use this
    // object.
    engine::RefPtr<QZVillainObstacle> keep = this;
    QZSoundManager::create()->punchTOVillan_sound();
    QKObstacleManager* manager = QKObstacleManager::current();
    if (manager != nullptr) manager->obstacles.eraseObject(this);
    setVisiblevillainDieAnim();
    if (manager != nullptr) manager->updateMonkeyVillanPowerUpTracker();
}

void QZVillainObstacle::setVisiblevillainDieAnim() {
    // Hides the skeleton alone, since hiding the whole villain would hide the hit effect too.
    if (engine::Node* skeleton = getChildByTag(kSkeletonTag)) skeleton->setVisible(false);
    addVillainDieAnim();
}

void QZVillainObstacle::addVillainDieAnim() {
    const engine::Size size = getContentSize();
    auto* effect = engine::SkeletonAnimation::createWithJsonFile(kHitJson, kHitAtlas, kSkeletonScale);
    // Plays once, where the villain's own animation loops.
    effect->setAnimation(0, kAnimationName, false);
    effect->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    effect->setVisible(true);
    effect->setTag(kHitEffectTag);
    effect->setPosition(kSkeletonX * size.width, kSkeletonY * size.height);
    addChild(effect, kSkeletonZOrder);
}
