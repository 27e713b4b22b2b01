/*
 * Takes a flying villain from creation to removal. The factories build both skeletons, list the
 * obstacle and schedule the flight after a short delay; in that gap it has to be positioned,
 * because the flight reads its direction from the x-scale set there. The flight has its own tag so
 * that a defeat can cancel it alone. Whether the villain flies to the end or is knocked down, it
 * leaves through the same removal step.
 */
#include "world/QZPaparazziFlyObstacle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZRightWallSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "world/QKObstacleManager.h"

namespace {

constexpr int kSkeletonZOrder = 2;
constexpr int kStandZOrder = 100;
constexpr float kSkeletonX = 50.0f, kSkeletonY = 70.0f;
constexpr float kRightTargetOffset = -100.0f, kLeftTargetOffset = 150.0f;
constexpr float kTargetBelow = -20.0f, kFallBelow = -100.0f;
constexpr float kRightStandShift = 0.16f, kLeftStandShift = 0.15f;

}  // namespace

QZPaparazziFlyObstacle::QZPaparazziFlyObstacle() {
    setName(kNodeName);
    isJumpDefeatable = false;
}

QZPaparazziFlyObstacle* QZPaparazziFlyObstacle::create(const std::string& fileName) {
    auto* sprite = new QZPaparazziFlyObstacle();
    return engine::finishCreate(sprite, sprite->joinRun(sprite->initWithFile(fileName)));
}

QZPaparazziFlyObstacle* QZPaparazziFlyObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZPaparazziFlyObstacle();
    return engine::finishCreate(sprite, sprite->joinRun(sprite->initWithSpriteFrame(frame)));
}

bool QZPaparazziFlyObstacle::joinRun(bool initialised) {
    // A sprite that failed to initialise gets no skeletons and does not reach the obstacle list;
    // the false goes on to finishCreate.
    if (!initialised) return false;
    addingFlyingPaparazziAnimation();
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.pushBack(this);
    return true;
}

float QZPaparazziFlyObstacle::flightDuration(float timeFactor, float wallSpeed) {
    // With a factor of 1.3 and a wall speed of 2.6 this is 0.5 + 1 = 1.5 s; at half that speed it
    // is 2 s. The speed must not be zero.
    return timeFactor / wallSpeed + kFlightExtraTime;
}

void QZPaparazziFlyObstacle::addingFlyingPaparazziAnimation() {
    flySkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    flySkeleton->setAnimation(0, kFlyAnimation, true);
    flySkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    flySkeleton->setPosition(kSkeletonX, kSkeletonY);
    addChild(flySkeleton, kSkeletonZOrder);

    // Built up front at the same place and scale as the flying one, so a defeat only has to swap
    // which of the two is visible.
    dieSkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    dieSkeleton->setAnimation(0, kDieAnimation, true);
    dieSkeleton->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    dieSkeleton->setPosition(kSkeletonX, kSkeletonY);
    dieSkeleton->setVisible(false);
    addChild(dieSkeleton, kSkeletonZOrder);

    // This waits 0.1 s and the flight sequence waits another 0.1 s, so the villain moves about 0.2
    // s after it starts running.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kStartDelay),
                                  engine::CallFunc::create([this] { moveActionForFlyingPaparazzi(); })}));
}

// The side is the x of the last pattern position; the stand hangs on that side's upper segment.
void QZPaparazziFlyObstacle::positioningAndFlipActionForAuntySprite() {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr) return;
    const engine::Vec2 origin = QZPlayfield::origin();
    const engine::Size visible = QZPlayfield::size();
    const bool right = game->patternObjectPosition.x != 0.0f;
    engine::Node* wall = nullptr;
    float height = 0.0f;
    if (game->wallManager && game->wallManager->upperLeftWall != nullptr) {
        // The left segment's height serves for both sides. Without that segment the height stays
        // 0, no wall is chosen and the villain is placed without a stand.
        height = game->wallManager->upperLeftWall->getContentSize().height;
        if (right)
            wall = game->wallManager->upperRightWall;
        else
            wall = game->wallManager->upperLeftWall;
    }
    if (right) {
        setPosition(origin.x + visible.width - game->wallWidth, height);
        setScaleX(1.0f);
    } else {
        setPosition(origin.x + game->wallWidth, height);
        setScaleX(-1.0f);
    }
    if (wall == nullptr) return;
    standSprite = QKObstacleSprite::create(kStandFrame);
    wall->addChild(standSprite, kStandZOrder);
    engine::Node* parent = getParent();
    // The villain and its stand have different parents, so the position goes through world space
    // into the wall's space. Without a parent, the villain's own position is taken as the world
    // one.
    engine::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(getPosition()) : getPosition();
    engine::Vec2 local = wall->convertToNodeSpace(world);
    float width = standSprite->getContentSize().width;
    if (right) {
        standSprite->setPosition(local.x - kRightStandShift * width, local.y);
        standSprite->setAnchorPoint(engine::Vec2(1.0f, 0.3f));
    } else {
        standSprite->setPosition(local.x - kLeftStandShift * width, local.y);
        standSprite->setScaleX(-1.0f);
        standSprite->setAnchorPoint(engine::Vec2(0.3f, 0.3f));
    }
}

void QZPaparazziFlyObstacle::moveActionForFlyingPaparazzi() {
    const engine::Vec2 origin = QZPlayfield::origin();
    const engine::Size visible = QZPlayfield::size();
    // The exact comparison works because positioning sets the scale to 1 or -1; a mirrored scale
    // of another size would count as the right side. On a playfield 640 wide starting at 0, the
    // target x is -100 from the right wall and 790 from the left.
    float targetX =
        getScaleX() != -1.0f ? origin.x + kRightTargetOffset : origin.x + visible.width + kLeftTargetOffset;
    QZGameManager* game = QZGameManager::current();
    float timeFactor = QKObstacleManager::kFlyingPaparazziTimeFactor;
    float wallSpeed = QZWallManager::kStartWallSpeed;
    if (game != nullptr && game->obstacleManager)
        timeFactor = game->obstacleManager->flyingPaparazziTimeFactor;
    if (game != nullptr && game->wallManager) wallSpeed = game->wallManager->wallSpeed;

    engine::Action* flight =
        engine::Sequence::create({engine::DelayTime::create(kStartDelay),
                                  engine::MoveTo::create(flightDuration(timeFactor, wallSpeed),
                                                         engine::Vec2(targetX, origin.y + kTargetBelow)),
                                  engine::CallFunc::create([this] { removeFlyingPaparazziAfterMove(); })});
    flight->setTag(kFlightActionTag);
    runAction(flight);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kZOrderStepDelay),
                                  engine::CallFunc::create([this] { changezOrderOfFlyingPaparazzi(); })}));
    // The stand disappears here, while the flight is still in its own 0.1 s wait.
    if (standSprite != nullptr) standSprite->setOpacity(0);
}

void QZPaparazziFlyObstacle::changezOrderOfFlyingPaparazzi() {}

void QZPaparazziFlyObstacle::removeFlyingPaparazziAfterMove() {
    // Leaving the list and the parent can drop the last references; this one keeps the object
    // alive until the function returns.
    engine::RefPtr<QZPaparazziFlyObstacle> keep = this;
    stopActionByTag(kFlightActionTag);
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.eraseObject(this);
    removeFromParentAndCleanup(true);
}

void QZPaparazziFlyObstacle::colideWithVelmaro() {
    addDieAnimationAndMove();
    engine::Vec2 world =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (QKObstacleManager* manager = QKObstacleManager::current()) {
        manager->awardAdditionalScore(world, kDefeatPoints);
        QZGameManager::current()->resetAndHidePowerUpTrackerRepresentation();
    }
    QZSoundManager::create()->PaparazziHitSound();
}

void QZPaparazziFlyObstacle::addDieAnimationAndMove() {
    // The flight must stop first, or its move and the fall's would both set the position.
    stopActionByTag(kFlightActionTag);
    // Out of the list at once, so the falling body no longer counts as an obstacle.
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.eraseObject(this);
    if (flySkeleton != nullptr) flySkeleton->setVisible(false);
    if (dieSkeleton != nullptr) dieSkeleton->setVisible(true);
    const engine::Vec2 origin = QZPlayfield::origin();
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFallTime, engine::Vec2(getPositionX(), origin.y + kFallBelow)),
         engine::CallFunc::create([this] { removeFlyingPaparazziAfterMove(); })}));
}
