/*
 * Builds a brick that enters the run on creation and later takes itself out again. Both factories
 * pass the init result through joinRun, which starts the per-frame update and lists the brick;
 * update then moves it and finally undoes both steps. The skeleton comes from a separate call,
 * made after init because it is centred by the content size.
 */
#include "world/QZSlidingObstacle.h"

#include "engine/base/Factory.h"
#include "run/QZGameManager.h"
#include "run/QZWallManager.h"
#include "world/QKObstacleManager.h"

namespace {

constexpr int kSkeletonZOrder = 2;

}  // namespace

QZSlidingObstacle* QZSlidingObstacle::create(const std::string& fileName) {
    auto* sprite = new QZSlidingObstacle();
    return engine::finishCreate(sprite, sprite->joinRun(sprite->initWithFile(fileName)));
}

QZSlidingObstacle* QZSlidingObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZSlidingObstacle();
    return engine::finishCreate(sprite, sprite->joinRun(sprite->initWithSpriteFrame(frame)));
}

// A failed init is passed on before anything is scheduled or listed.
bool QZSlidingObstacle::joinRun(bool initialised) {
    if (!initialised) return false;
    scheduleUpdate();
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->slidingObstacles.pushBack(this);
    return true;
}

void QZSlidingObstacle::addingSliddingObstacleAnimation() {
    const engine::Size size = getContentSize();
    brickSkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    brickSkeleton->setAnimation(0, kAnimationName, true);
    brickSkeleton->setVisible(true);
    brickSkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    brickSkeleton->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(brickSkeleton, kSkeletonZOrder, kSkeletonTag);
}

void QZSlidingObstacle::update(float) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->wallManager) return;
    // At a wallSpeed of 10 the brick drops 13 points this frame.
    setPositionY(getPositionY() - kSpeedFactor * game->wallManager->wallSpeed);
    if (getPositionY() > kRemoveBelowY) return;
    // The list and the parent may hold the last references, so this one keeps the brick alive
    // until the function returns.
    engine::RefPtr<QZSlidingObstacle> keep = this;
    unscheduleUpdate();
    if (game->obstacleManager) game->obstacleManager->slidingObstacles.eraseObject(this);
    removeFromParentAndCleanup(true);
}
