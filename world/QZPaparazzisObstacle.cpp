/*
 * Builds a wall villain out of several objects of one class and runs its camera cycle and defeat.
 * The paparazzi creates the camera node, which creates the flash and the light and carries the
 * repeating action; a hit arrives at the laser zone, goes up to its parent and from there down to
 * the camera by tag. The methods therefore count on being called on the right role. The light must
 * leave the manager's obstacles before its camera node is removed.
 */
#include "world/QZPaparazzisObstacle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "run/QZGameManager.h"
#include "run/QZPlayfield.h"
#include "runui/QZSoundManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZNodeActions.h"

namespace {

constexpr int kSkeletonTrack = 1;
constexpr int kBrokenTrack = 3;
constexpr int kCameraZOrder = 100;
constexpr int kCameraFinalZOrder = -1;
constexpr int kFlashZOrder = 6;

}  // namespace

QZPaparazzisObstacle::QZPaparazzisObstacle() {
    isJumpDefeatable = true;
    obstacleTypeName = kTypeName;
}

QZPaparazzisObstacle* QZPaparazzisObstacle::create(const std::string& fileName) {
    auto* sprite = new QZPaparazzisObstacle();
    return engine::finishCreate(sprite, sprite->initWithFile(fileName));
}

QZPaparazzisObstacle* QZPaparazzisObstacle::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new QZPaparazzisObstacle();
    return engine::finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

void QZPaparazzisObstacle::addPaparazzisOneAimations() {
    const engine::Size size = getContentSize();
    idleSkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    idleSkeleton->setScale(1.0f);
    idleSkeleton->setAnimation(kSkeletonTrack, kAnimationName, true);
    idleSkeleton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    idleSkeleton->setTag(kIdleSkeletonTag);
    // Offsets are fractions of the frame: at 100 by 80 the idle skeleton sits at (-50, 40) and the
    // broken one at (-1, 0.8).
    idleSkeleton->setPosition(-0.5f * size.width, 0.5f * size.height);
    addChild(idleSkeleton, 0);

    brokenSkeleton =
        engine::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    brokenSkeleton->setScale(1.0f);
    brokenSkeleton->setAnimation(kBrokenTrack, kAnimationName, false);
    brokenSkeleton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    brokenSkeleton->setVisible(false);
    brokenSkeleton->setTag(kBrokenSkeletonTag);
    brokenSkeleton->setPosition(-0.01f * size.width, 0.01f * size.height);
    addChild(brokenSkeleton, 0);

    QZPaparazzisObstacle* cameraNode = create(kReferenceFrame);
    cameraNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cameraNode->setPosition(0.5f * size.width, 0.5f * size.height);
    cameraNode->setTag(kCameraTag);
    addChild(cameraNode, kCameraZOrder);
    makeInvisibleReference(cameraNode);
    cameraNode->AddpaParazziCamClik();
    // Drops the camera from 100 to -1, below the skeletons at 0.
    reorderChild(cameraNode, kCameraFinalZOrder);
}

void QZPaparazzisObstacle::AddpaParazziCamClik() {
    const engine::Size size = getContentSize();
    cameraFlash = create(kFlashFrame);
    cameraFlash->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    cameraFlash->setPosition(-0.7f * size.width, 1.1f * size.height);
    cameraFlash->setScaleY(0.5f);
    cameraFlash->setVisible(false);
    cameraFlash->setTag(kCameraFlashTag);
    addChild(cameraFlash, kFlashZOrder);

    // Never drawn: its box reaches across the shaft; the flash is the visible beam.
    laserLight = create(kLaserLightFrame);
    laserLight->isJumpDefeatable = false;
    laserLight->setVisible(false);
    laserLight->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    makeInvisibleReference(laserLight);
    laserLight->setTag(kLaserLightTag);
    // On a playfield 640 wide the light's lower left corner is 556.8 to the left of the camera
    // node's origin, before any mirroring, and its box extends from there back towards the camera.
    laserLight->setPosition(-0.87f * QZPlayfield::size().width, 0.85f * size.height);
    addChild(laserLight);

    // One round lasts 0.5 + 0.9 = 1.4 s. The action belongs to the camera node, so removing that
    // node with cleanup ends the cycle at whichever step it is.
    runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] { showFlash(); }),
        engine::DelayTime::create(kFlashOnTime),
        engine::CallFunc::create([this] { removeFlashRef(); }),
        engine::DelayTime::create(kFlashOffTime),
    })));
    if (QKObstacleManager* manager = QKObstacleManager::current())
        manager->activePaparazziCameras.pushBack(this);
}

void QZPaparazzisObstacle::showFlash() {
    QKObstacleManager* manager = QKObstacleManager::current();
    // The check keeps this step from listing the light a second time.
    if (laserLight != nullptr && manager != nullptr && !manager->obstacles.contains(laserLight))
        manager->obstacles.pushBack(laserLight);
    if (cameraFlash != nullptr) cameraFlash->setVisible(true);
    // Counted before the test: the first flash makes 1, below kFirstLoudFlash, and the second
    // makes 2 and sounds.
    ++flashCount;
    if (flashCount >= kFirstLoudFlash) QZSoundManager::create()->laserLightSound();
}

void QZPaparazzisObstacle::removeFlashRef() {
    if (laserLight == nullptr) return;
    if (cameraFlash != nullptr) cameraFlash->setVisible(false);
    if (QKObstacleManager* manager = QKObstacleManager::current()) manager->obstacles.eraseObject(laserLight);
}

QZPaparazzisObstacle* QZPaparazzisObstacle::camera() const {
    // Null once a defeat has removed the camera, so callers test the result.
    return getChildByTag<QZPaparazzisObstacle>(kCameraTag);
}

// Steps 1-5; Z is this laser zone, P its parent.
void QZPaparazzisObstacle::velmaroJumpAndHit() {
    engine::RefPtr<QZPaparazzisObstacle> keep = this;
    QZSoundManager::create()->PaparazziHitSound();
    QKObstacleManager* manager = QKObstacleManager::current();
    if (getTag() == kLaserZoneTag && manager != nullptr) {
        manager->obstacles.eraseObject(this);
        // Must come before the broken animation is shown: that step removes the camera node, after
        // which the tag lookup finds nothing and the entry would stay in the running cameras.
        leaveTheRunningCameras(*manager);
    }
    auto* paparazzi = dynamic_cast<QZPaparazzisObstacle*>(getParent());
    if (paparazzi == nullptr) return;
    paparazzi->SetVisibPaparazziCamBrokenAnim();
    paparazzi->moveActionPaparazziDieAim();
    // The zone's position is in the paparazzi's space, so the paparazzi converts it. The point
    // lies 1.5 zone heights higher: from y 10 with a height of 40 it is 70.
    engine::Vec2 point = paparazzi->convertToWorldSpace(
        engine::Vec2(getPositionX(), getPositionY() + 1.5f * getContentSize().height));
    if (manager != nullptr) {
        manager->awardAdditionalScore(point, kDefeatPoints);
        QZGameManager::current()->resetAndHidePowerUpTrackerRepresentation();
    }
}

void QZPaparazzisObstacle::SetVisibPaparazziCamBrokenAnim() {
    if (idleSkeleton != nullptr) idleSkeleton->setVisible(false);
    if (brokenSkeleton != nullptr) brokenSkeleton->setVisible(true);
    if (QZPaparazzisObstacle* cameraNode = camera()) {
        // Order matters: a defeat during the lit half second finds the light in the obstacles, and
        // once the cycle is gone its off step can no longer take it out.
        cameraNode->removeFlashRef();
        cameraNode->removeFromParentAndCleanup(true);
    }
}

// The same target on both walls: the paparazzi's x-scale mirrors it on the left.
void QZPaparazzisObstacle::moveActionPaparazziDieAim() {
    if (brokenSkeleton == nullptr) return;
    const engine::Vec2 origin = QZPlayfield::origin();
    const engine::Size visible = QZPlayfield::size();
    // Two separate actions, as an endless spin in a sequence would never let the move begin. The
    // 0.9 s fall covers 0.45 of a turn, 162 degrees, and the spin goes on after it.
    brokenSkeleton->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kBrokenTurnTime, -360.0f)));
    // The target is in the paparazzi's own space: a playfield of 640 by 960 at origin 0 gives
    // (-320, -480).
    brokenSkeleton->runAction(engine::MoveTo::create(
        kBrokenFallTime, engine::Vec2(-(origin.x + visible.width / 2.0f), -visible.height / 2.0f)));
}

void QZPaparazzisObstacle::removingThePaparazziContentFromWall() {
    auto* paparazzi = dynamic_cast<QZPaparazzisObstacle*>(getParent());
    if (paparazzi == nullptr) return;
    if (QZPaparazzisObstacle* cameraNode = paparazzi->camera()) cameraNode->removeFlashRef();
}

// The list's front entry is another paparazzi's camera whenever an older one is still on the
// walls; dropping that one would leave a live camera out of the run's pause.
void QZPaparazzisObstacle::leaveTheRunningCameras(QKObstacleManager& manager) const {
    auto* paparazzi = dynamic_cast<QZPaparazzisObstacle*>(getParent());
    if (paparazzi == nullptr) return;
    if (QZPaparazzisObstacle* cameraNode = paparazzi->camera())
        manager.activePaparazziCameras.eraseObject(cameraNode);
}

void QZPaparazzisObstacle::pauseStandingPaparazzi() {
    // Stops only the idle skeleton; the camera cycle is an action on another node and is not
    // touched here.
    if (idleSkeleton != nullptr) idleSkeleton->setTimeScale(0.0f);
}

void QZPaparazzisObstacle::resumeStandingPaparazzi() {
    if (idleSkeleton != nullptr) idleSkeleton->setTimeScale(1.0f);
}
