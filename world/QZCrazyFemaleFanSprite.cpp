/*
 * Builds the fan's window with its looping skeletons and plays the two reactions to the hero.
 * `addCrazyFan` tags the idle skeleton so that `changeCrazyFanAnim` can later swap it for the
 * flash one. `velmroGivenAutograph` raises the screen flash, then passes the fan's world position
 * to the obstacle manager for the points and to the UI manager for the photo. The flash is lowered
 * by a delayed action on the game scene, not on the fan.
 */
#include "world/QZCrazyFemaleFanSprite.h"

#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/ui/SkeletonAnimation.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZSoundManager.h"
#include "runui/QZUIManager.h"
#include "world/QKObstacleManager.h"

namespace {

constexpr int kSkeletonZOrder = 2;
constexpr float kSkeletonX = 0.5f, kHeartsX = 0.55f, kSkeletonY = 0.1f;  // fractions of the fan's size

engine::SkeletonAnimation* addFanSkeleton(engine::Node* fan, const char* json, const char* atlas, float x) {
    auto* skeleton =
        engine::SkeletonAnimation::createWithJsonFile(json, atlas, QZCrazyFemaleFanSprite::kSkeletonScale);
    skeleton->setScale(1.0f);
    skeleton->setAnimation(0, QZCrazyFemaleFanSprite::kAnimationName, true);
    // The place follows from the fan's content size, so that must be set first: on a fan of 200 by
    // 300 the hearts (0.55, 0.1) land at (110, 30).
    skeleton->setPosition(x * fan->getContentSize().width, kSkeletonY * fan->getContentSize().height);
    skeleton->setVisible(true);
    fan->addChild(skeleton, kSkeletonZOrder);
    return skeleton;
}

}  // namespace

QZCrazyFemaleFanSprite* QZCrazyFemaleFanSprite::create(const std::string& fileName) {
    auto* sprite = new QZCrazyFemaleFanSprite();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZCrazyFemaleFanSprite* QZCrazyFemaleFanSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZCrazyFemaleFanSprite();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

void QZCrazyFemaleFanSprite::addCrazyFan() {
    engine::Sprite* window = engine::Sprite::create(kWindowFrame);
    window->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    window->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(window);
    addFanSkeleton(this, kIdleJson, kIdleAtlas, kSkeletonX)->setTag(kIdleSkeletonTag);
    // The hearts get no tag here, so the removal by tag in `changeCrazyFanAnim` takes the idle
    // skeleton and leaves them playing.
    addFanSkeleton(this, kHeartsJson, kHeartsAtlas, kHeartsX);
}

void QZCrazyFemaleFanSprite::changeCrazyFanAnim() {
    removeChildByTag(kIdleSkeletonTag, true);
    addFanSkeleton(this, kFlashJson, kFlashAtlas, kSkeletonX)->setTag(kFlashSkeletonTag);
}

// The fan's own position is in her parent's coordinates; without a parent there is nothing to
// convert and it is returned as it stands.
engine::Vec2 QZCrazyFemaleFanSprite::worldPosition() const {
    return getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

// Steps 1-6: the flash, the bonus number and the score, the trackers' reset, the photo, the
// sound.
void QZCrazyFemaleFanSprite::velmroGivenAutograph() {
    crazyFanSelfiflashLight();
    QKObstacleManager* obstacles = QKObstacleManager::current();
    if (obstacles != nullptr) {
        obstacles->awardAdditionalScore(worldPosition(), kAutographPoints);
        QZGameManager::current()->resetAndHidePowerUpTrackerRepresentation();
    }
    if (QZUIManager* ui = QZUIManager::current()) ui->moveSelfiTakenPic(worldPosition());
    QZSoundManager::create()->SelfieSound();
}

void QZCrazyFemaleFanSprite::crazyFanSelfiflashLight() {
    if (QZUIManager* ui = QZUIManager::current()) ui->showSelfiGirlFlashScreenImage();
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    // The captured reference keeps the fan alive until the callback has run, even if her wall
    // drops her during the delay. Running the action on the scene means that her removal can't
    // cancel it and leave the flash image up.
    engine::RefPtr<QZCrazyFemaleFanSprite> fan = this;
    scene->runAction(
        engine::Sequence::create({engine::DelayTime::create(kSelfieFlashTime),
                                  engine::CallFunc::create([fan] { fan->removeCrazyFanSelfi(); })}));
}

void QZCrazyFemaleFanSprite::removeCrazyFanSelfi() {
    if (QZUIManager* ui = QZUIManager::current()) ui->hideSelfiGirlFlashScreenImage();
}
