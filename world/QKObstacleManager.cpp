/*
 * Builds the run's obstacles, removes them again and counts the hero's feats towards power-ups. A
 * pattern placement spends one unit of allowance and picks a builder, which finds the wall from
 * the position, hangs the parts on it and lists the touchable ones in `obstacles`; flying and
 * sliding obstacles hang on the run scene instead. Wall builders look for their wall before
 * creating anything, so a run without walls leaves nothing half built. The trackers share one gate
 * that ignores feats while a power-up runs, and a full tracker hands over to the power-up manager.
 */
#include "world/QKObstacleManager.h"

#include "app/QZMainDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZRightWallSprite.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUIManager.h"
#include "world/QZAuntyVillainObstacle.h"
#include "world/QZMonkeyObstacle.h"
#include "world/QZNodeActions.h"
#include "world/QZPaparazziFlyObstacle.h"
#include "world/QZPaparazzisObstacle.h"
#include "world/QZPowerUpManger.h"
#include "world/QZVillainObstacle.h"

namespace {

// A negative order draws a child before its parent's own image, so these parts appear to come out
// from behind the wall.
constexpr int kBehindWallZOrder = -1;
// Holds for the laser zone among the paparazzi's children; the paparazzi itself is added with it
// but drops behind the wall at the end of its builder.
constexpr int kPaparazziZOrder = 9;
constexpr int kPaparazziStandZOrder = 100;
constexpr int kAuntyZOrder = 6;
constexpr int kFlyingPaparazziZOrder = 6;
constexpr int kSlidingObstacleZOrder = 10;
// Must equal QKCollisionManager::kLaserZoneTag, because the collision tests recognise the zone by
// this number.
constexpr int kLaserZoneTag = 121;
constexpr int kPaparazziTag = 120;

// Layout of the built obstacles, as fractions of the wall width, the visible size or the
// parent's size.
constexpr float kAdBoardLeftX = 1.7f, kAdBoardRightX = -0.7f;
// These two are fractions of the hit zone's width, not of the wall's: the board is a child of the
// zone and is placed in its space.
constexpr float kAdBoardLeftBoardX = 0.9f, kAdBoardRightBoardX = 0.18f;
// Divides the wall width instead of multiplying it: a wall 60 wide puts the platform's left edge
// at 60 / 1.5 = 40.
constexpr float kPlatformXDivisor = 1.5f;
// kRiderYOffset is in points, unlike the fractions beside it, and is added after the platform's
// height has been scaled.
constexpr float kMonkeyX = 0.25f, kMonkeyYFactor = 0.7f, kVillainYFactor = 0.2f, kRiderYOffset = 100.0f;
// X is a fraction of the paparazzi's width, while Y is a plain distance in points above its lower
// edge.
constexpr float kLaserZoneX = -0.95f, kLaserZoneY = 20.0f;
// The hero's box always reaches right from his position, so a jump from the left wall ends
// with its right edge about 110 points short of the right-wall hero's box. The right-hand
// zone therefore reaches that far into the shaft: 1.7 reference widths from 1.5 left of the
// paparazzi, so the jump meets it over its last frames in the air while a hero running on
// that wall still touches it. The left-hand zone, mirrored, already meets a jump from the right.
constexpr float kRightLaserZoneX = -1.5f, kRightLaserZoneWidth = 1.7f;
constexpr float kPaparazziRightX = -0.05f;
constexpr float kStandX = -0.47f, kStandY = -0.15f;
constexpr float kCraneLeftX = 0.8f, kCraneRightX = 0.2f, kHookY = 0.4f;
constexpr float kCraneVillainX = 0.3f, kCraneVillainY = 1.1f;
// Both count wall widths, but from different edges: the left value is added to the visible left
// edge, the right value is subtracted from the visible right edge.
constexpr float kSlidingRightX = 2.3f, kSlidingLeftX = 0.8f;
constexpr const char* kLeftSide = "left";
constexpr const char* kRightSide = "right";

engine::Vec2 visibleOrigin() { return QZPlayfield::origin(); }
engine::Size visibleSize() { return QZPlayfield::size(); }

// Outside a run with walls (a manager made on its own) nothing can be hung.
void logNoWallFor(const char* object) {
    // Callers return straight after this message, so a missing wall costs one obstacle and a debug
    // line, not a crash.
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QKObstacleManager: no wall to hang %s on; it is not built", object);
}

}  // namespace

// Construction registers the manager in the game manager's `obstacleManager` slot, which is where
// current() looks it up.
QKObstacleManager::QKObstacleManager() {
    QZGameManager::join(&QZGameManager::obstacleManager, this, "QKObstacleManager");
}

QKObstacleManager::~QKObstacleManager() = default;

QKObstacleManager* QKObstacleManager::create() {
    auto* manager = new QKObstacleManager();
    return engine::finishCreate(manager, manager->init());
}

// Null when there is no game or its slot is empty, so callers that may run late, such as delayed
// callbacks, have to test the result.
QKObstacleManager* QKObstacleManager::current() {
    QZGameManager* game = QZGameManager::current();
    return game == nullptr ? nullptr : game->obstacleManager.get();
}

bool QKObstacleManager::init() { return true; }

// --- Placement ---------------------------------------------------------------------------------

void QKObstacleManager::addingObstacleViaPatternLogic(PatternObject kind, engine::Vec2 pos) {
    QZGameManager* game = QZGameManager::current();
    // An allowance of zero or less places nothing, and without a game there is no allowance to
    // spend.
    if (game == nullptr || game->obstacleAllowance <= 0) return;
    // Spent before the kind is looked at, so an unhandled kind or a builder that finds no wall
    // still uses up one unit.
    --game->obstacleAllowance;
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QKObstacleManager::%s(kind %d at {%g, %g}): placement arrives at the obstacles",
                       __func__, static_cast<int>(kind), pos.x, pos.y);
    switch (kind) {
        case PatternObject::AdBoard: adBoardObstacle(pos); break;
        case PatternObject::SlidingObstacle: addingTheSlidingObstacle(pos); break;
        case PatternObject::Monkey: addingMonkeyObstacle(pos); break;
        case PatternObject::StandingPaparazzi: standingPaparazziObstacle(pos); break;
        // Only a request is noted here, and `pos` is dropped. Since it is a flag and not a count,
        // two placements before it is served ask for a single flyer.
        case PatternObject::FlyingPaparazzi: flyingPaparazziPending = true; break;
        case PatternObject::Crane: addingEmptyCrane(pos); break;
        case PatternObject::AuntyVillain: addingAuntyVillainObstacle(pos); break;
        case PatternObject::Villain:
            // One remainder out of kVillainWithGirlOdds picks the crane version. With odds of 4,
            // for example, the remainders are 0 to 3 and only 3 does, about one villain in four.
            if (engine::Random::shared().nextU32() % kVillainWithGirlOdds == kVillainWithGirlOdds - 1)
                villainWithGirlInCrane(pos);
            else
                addingVillainObstacle(pos);
            break;
        default: break;
    }
}

void QKObstacleManager::functionToCheckWhichObstacleToAdd() {
    engine::Log::write(engine::LogLevel::Debug, QZGameManager::kLogTag,
                       "QKObstacleManager::%s(): placement arrives at the obstacles", __func__);
    // Tutorial placements do not go through the obstacle allowance; this test alone keeps them out
    // of ordinary runs.
    if (!QZTutorailManager::isActiveInLiveRun()) return;
    // The height does not last, as both builders replace it while the tutorial is active. The x
    // value chooses the ad board's wall, and the monkey's platform ignores it.
    const engine::Vec2 tutorialSlot(1.0f, 0.85f);
    int step = QZMainDataManager::sharedManager()->tutorialNum;
    if (step == kTutorialAdBoardStep) {
        tutorialAdBoardPlaced = true;
        adBoardObstacle(tutorialSlot);
    } else if (step == kTutorialMonkeyStep) {
        tutorialMonkeyPlaced = true;
        addingMonkeyObstacle(tutorialSlot);
    }
}

// Shared by the wall builders. It returns null without a game or wall manager, and always picks an
// upper wall, so new obstacles are hung on the upper pair.
engine::Node* QKObstacleManager::upperWallFor(engine::Vec2 pos) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->wallManager) return nullptr;
    if (isLeftWall(pos)) return game->wallManager->upperLeftWall;
    return game->wallManager->upperRightWall;
}

float QKObstacleManager::heightOnWall(float fraction) {
    // Turns a pattern's 0 to 1 height into points: with a visible origin of 20 and a height of
    // 800, a fraction of 0.5 gives 20 + 400 = 420.
    return visibleOrigin().y + visibleSize().height * fraction;
}

float QKObstacleManager::wallWidth() {
    QZGameManager* game = QZGameManager::current();
    return game == nullptr ? 0.0f : game->wallWidth;
}

// Steps 1-5: the invisible hit zone carries the board; during the tutorial it drops low and
// draws above the overlay.
void QKObstacleManager::adBoardObstacle(engine::Vec2 pos) {
    engine::Node* wall = upperWallFor(pos);
    if (wall == nullptr) return logNoWallFor("the ad board");
    QKObstacleSprite* zone = QKObstacleSprite::create(kAdBoardZoneFrame);
    float y = heightOnWall(pos.y);
    QKObstacleSprite* board = nullptr;
    if (isLeftWall(pos)) {
        // The zone's x is in the wall's own space. On a wall 60 wide it is 1.7 * 60 = 102 on the
        // left and -0.7 * 60 = -42 on the right, so it leans into the shaft from either side.
        zone->setPosition(kAdBoardLeftX * wallWidth(), y);
        board = QKObstacleSprite::create(kAdBoardLeftImage);
        board->setPosition(kAdBoardLeftBoardX * zone->getContentSize().width,
                           0.5f * zone->getContentSize().height);
    } else {
        zone->setPosition(kAdBoardRightX * wallWidth(), y);
        board = QKObstacleSprite::create(kAdBoardRightImage);
        board->setPosition(kAdBoardRightBoardX * zone->getContentSize().width,
                           0.5f * zone->getContentSize().height);
    }
    wall->addChild(zone, kBehindWallZOrder);
    zone->setName(kAdBoardName);
    makeInvisibleReference(zone);
    zone->addChild(board);
    // A jump does not beat the board. The flag goes on the zone because the zone, not the visible
    // board, is the entry in `obstacles`.
    zone->isJumpDefeatable = false;
    obstacles.pushBack(zone);
    if (QZTutorailManager::isActiveInLiveRun()) {
        // Overrides the height worked out from `pos`; the visible origin is not added here.
        zone->setPositionY(kTutorialAdBoardY * visibleSize().height);
        // The step moves on in memory and in the stored settings together. The in-memory value
        // keeps functionToCheckWhichObstacleToAdd from matching the ad board step again, and the
        // stored one carries the progress to a later launch.
        QZMainDataManager::sharedManager()->tutorialNum = kTutorialAfterAdBoardStep;
        engine::SettingsStore::shared().setIntegerForKey(kTutorialNumKey, kTutorialAfterAdBoardStep);
        board->setGlobalZOrder(kTutorialGlobalZOrder);
        scaleAndFadeEffectForTutObj(board);
    }
}

engine::Node* QKObstacleManager::addPlatform(engine::Vec2 pos) {
    // The wall is chosen with x fixed at 0, so `pos.x` has no say in where a platform hangs; only
    // the height is taken from the pattern.
    engine::Node* wall = upperWallFor(engine::Vec2(0.0f, pos.y));
    if (wall == nullptr) return nullptr;
    engine::Sprite* platform = engine::Sprite::create(kPlatformFrame);
    wall->addChild(platform);
    // With the anchor in the lower left corner, the position below is the platform's corner and
    // not its centre.
    platform->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    platform->setPosition(wallWidth() / kPlatformXDivisor, heightOnWall(pos.y));
    wall->reorderChild(platform, kBehindWallZOrder);
    // The platform is not listed in `obstacles`; callers list the rider they put on it. Removing a
    // beaten rider therefore leaves the platform hanging.
    return platform;
}

void QKObstacleManager::addingMonkeyObstacle(engine::Vec2 pos) {
    engine::Node* platform = addPlatform(pos);
    if (platform == nullptr) return logNoWallFor("the monkey");
    QZMonkeyObstacle* monkey = QZMonkeyObstacle::create(kRollingFrame);
    // This position is in the platform's space. With a visible width of 640, an origin of 0 and a
    // platform 100 high, the monkey stands at x = 160 and y = 70 + 100 = 170.
    monkey->setPosition(visibleOrigin().x + kMonkeyX * visibleSize().width,
                        kMonkeyYFactor * platform->getContentSize().height + kRiderYOffset);
    platform->addChild(monkey);
    monkey->setTag(kMonkeyTag);
    makeInvisibleReference(monkey);
    monkey->addMonkeyAnimation();
    monkey->isJumpDefeatable = true;
    obstacles.pushBack(monkey);
    if (QZTutorailManager::isActiveInLiveRun()) {
        // The platform is moved, not the monkey, so the rider comes along and keeps its place on
        // it.
        platform->setPositionY(kTutorialMonkeyY * visibleSize().height);
        QZMainDataManager::sharedManager()->tutorialNum = kTutorialAfterMonkeyStep;
        engine::SettingsStore::shared().setIntegerForKey(kTutorialNumKey, kTutorialAfterMonkeyStep);
        // The global order lifts the monkey alone over the tutorial overlay; its platform keeps
        // its normal drawing order.
        monkey->setGlobalZOrder(kTutorialGlobalZOrder);
        QZGameManager::current()->tutorialManager->isTutorialStepReady = false;
    }
}

// Steps 1-5: the paparazzi carries its laser zone (the only part in `obstacles`), its
// animations with the camera, and its stand; the left one is mirrored.
void QKObstacleManager::standingPaparazziObstacle(engine::Vec2 pos) {
    engine::Node* wall = upperWallFor(pos);
    if (wall == nullptr) return logNoWallFor("the paparazzi");
    QZPaparazzisObstacle* paparazzi = QZPaparazzisObstacle::create(kReferenceFrame);
    paparazzi->isJumpDefeatable = false;
    paparazzi->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    paparazzi->setTag(kPaparazziTag);
    makeInvisibleReference(paparazzi);
    wall->addChild(paparazzi, kPaparazziZOrder);

    QZPaparazzisObstacle* zone = QZPaparazzisObstacle::create(kReferenceFrame);
    zone->isJumpDefeatable = false;
    zone->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    zone->setTag(kLaserZoneTag);
    paparazzi->addChild(zone, kPaparazziZOrder);
    makeInvisibleReference(zone);
    // Measured in the paparazzi's space, so a negative x lies on its left. On the left wall the
    // mirroring below turns that towards the shaft.
    zone->setPosition(kLaserZoneX * paparazzi->getContentSize().width, kLaserZoneY);

    float y = heightOnWall(pos.y);
    if (isLeftWall(pos)) {
        // Mirrors all children around the left edge. With a reference 100 wide and a wall 60 wide,
        // the zone's local span of -95 to 5 becomes 55 to 155 in the wall's space.
        paparazzi->setScaleX(-1.0f);
        paparazzi->setPosition(wallWidth(), y);
        zone->isOnLeftWall = true;
        paparazzi->sideText = kLeftSide;
    } else {
        paparazzi->setScaleX(1.0f);
        paparazzi->setPosition(kPaparazziRightX * wallWidth(), y);
        // Only the right-hand zone is moved and stretched. With a reference 100 wide it starts at
        // -150 and, scaled by 1.7, ends at 20 in the paparazzi's space.
        zone->setPositionX(kRightLaserZoneX * paparazzi->getContentSize().width);
        zone->setScaleX(kRightLaserZoneWidth);
        paparazzi->sideText = kRightSide;
    }
    obstacles.pushBack(zone);
    paparazzi->addPaparazzisOneAimations();

    engine::Sprite* stand = engine::Sprite::create(kPaparazziStandFrame);
    stand->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    stand->setPosition(kStandX * paparazzi->getContentSize().width,
                       kStandY * paparazzi->getContentSize().height);
    // Replaces the order the paparazzi was added with, which puts it and its children behind the
    // wall. The stand's high order counts only among the paparazzi's own children.
    paparazzi->setLocalZOrder(kBehindWallZOrder);
    paparazzi->addChild(stand, kPaparazziStandZOrder);
}

void QKObstacleManager::flyingPaparazziObstacle() {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    QZPaparazziFlyObstacle* flyer = QZPaparazziFlyObstacle::create(kReferenceFrame);
    // A child of the scene and not of a wall, so it does not move with the walls. This builder
    // does not add it to `obstacles`.
    scene->addChild(flyer, kFlyingPaparazziZOrder);
    flyer->positioningAndFlipActionForAuntySprite();
    makeInvisibleReference(flyer);
    flyer->isJumpDefeatable = true;
    flyer->setTag(kFlyingPaparazziTag);
}

QKObstacleSprite* QKObstacleManager::addCraneRoot(engine::Vec2 pos, QKObstacleSprite** cranePart) {
    // Without a wall the function returns null and leaves `cranePart` untouched, so callers test
    // the returned root.
    engine::Node* wall = upperWallFor(pos);
    if (wall == nullptr) return nullptr;
    QKObstacleSprite* root = QKObstacleSprite::create(kReferenceFrame);
    QKObstacleSprite* crane = QKObstacleSprite::create(kCraneFrame);
    QKObstacleSprite* hook = QKObstacleSprite::create(kCraneHookFrame);
    crane->addChild(hook);
    root->addChild(crane);
    hook->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The hook's anchor is its top centre, so it hangs down from the crane's far end at 0.4 of the
    // crane's height.
    hook->setPosition(crane->getContentSize().width, kHookY * crane->getContentSize().height);
    makeInvisibleReference(root);
    crane->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    float y = heightOnWall(pos.y);
    if (isLeftWall(pos)) {
        wall->addChild(root, kBehindWallZOrder);
        root->setScaleX(1.0f);
        root->setPosition(kCraneLeftX * wallWidth(), y);
    } else {
        wall->addChild(root, kBehindWallZOrder);
        // Flips the crane and its hook so that the arm points into the shaft from the right wall,
        // without a second set of positions.
        root->setScaleX(-1.0f);
        root->setPosition(kCraneRightX * wallWidth(), y);
    }
    crane->isJumpDefeatable = false;
    // The root stands for the whole crane in the list; the crane image and the hook are not
    // entries of their own.
    obstacles.pushBack(root);
    if (cranePart != nullptr) *cranePart = crane;
    return root;
}

void QKObstacleManager::addingEmptyCrane(engine::Vec2 pos) {
    if (addCraneRoot(pos, nullptr) == nullptr) logNoWallFor("the crane");
}

void QKObstacleManager::villainWithGirlInCrane(engine::Vec2 pos) {
    QKObstacleSprite* crane = nullptr;
    QKObstacleSprite* root = addCraneRoot(pos, &crane);
    if (root == nullptr) return logNoWallFor("the crane");
    QZVillainObstacle* villain = QZVillainObstacle::create(kRollingFrame);
    villain->setPosition(visibleOrigin().x + kCraneVillainX * visibleSize().width,
                         kCraneVillainY * crane->getContentSize().height);
    // The villain has to be a direct child of the root: the collision manager's removal takes an
    // obstacle's listed direct children out of the list with it. Being a child also mirrors the
    // villain with the crane on the right wall.
    root->addChild(villain);
    villain->setTag(kVillainTag);
    makeInvisibleReference(villain);
    villain->addVillainAnimation();
    villain->isJumpDefeatable = true;
    obstacles.pushBack(villain);
}

void QKObstacleManager::addingVillainObstacle(engine::Vec2 pos) {
    engine::Node* platform = addPlatform(pos);
    if (platform == nullptr) return logNoWallFor("the villain");
    QZVillainObstacle* villain = QZVillainObstacle::create(kRollingFrame);
    villain->setPosition(visibleOrigin().x + kMonkeyX * visibleSize().width,
                         kVillainYFactor * platform->getContentSize().height + kRiderYOffset);
    platform->addChild(villain);
    villain->setTag(kVillainTag);
    makeInvisibleReference(villain);
    villain->addVillainAnimation();
    villain->isJumpDefeatable = true;
    obstacles.pushBack(villain);
}

// The aunty itself is not in `obstacles`: her zones and belans append themselves.
void QKObstacleManager::addingAuntyVillainObstacle(engine::Vec2 pos) {
    engine::Node* wall = upperWallFor(pos);
    if (wall == nullptr) return logNoWallFor("the aunty");
    QZAuntyVillainObstacle* aunty = QZAuntyVillainObstacle::create(kReferenceFrame);
    makeInvisibleReference(aunty);
    wall->addChild(aunty, kAuntyZOrder);
    aunty->setPosition(wallWidth() / 2.0f, visibleSize().height * pos.y);
    aunty->setScaleX(isLeftWall(pos) ? -1.0f : 1.0f);
    aunty->addingAuntyTrowBelanActionAnim();
    aunty->addingVillainInOppositeAnimation();
}

// The brick hangs on the run scene, above the screen, and a warning shows where it will come.
void QKObstacleManager::addingTheSlidingObstacle(engine::Vec2 pos) {
    QZGameScene* scene = QZGameScene::current();
    if (scene == nullptr) return;
    QZSlidingObstacle* sliding = QZSlidingObstacle::create(kReferenceFrame);
    scene->addChild(sliding, kSlidingObstacleZOrder);
    sliding->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    makeInvisibleReference(sliding);
    sliding->addingSliddingObstacleAnimation();
    // With an anchor in the lower left corner, x is the brick's left edge. For a visible width of
    // 640, an origin of 0 and walls 60 wide, it is 48 on the left and 640 - 138 = 502 on the
    // right.
    float x = isLeftWall(pos) ? visibleOrigin().x + kSlidingLeftX * wallWidth()
                              : visibleSize().width + visibleOrigin().x - kSlidingRightX * wallWidth();
    sliding->setPosition(x, kSlidingStartY);
    if (QZUIManager* ui = QZUIManager::current()) ui->setPositionForWarningSliddingImages(pos);
    // The callback captures nothing and looks the manager up when it fires, so it holds no pointer
    // to a manager that may be gone by then.
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSlidingWarningTime), engine::CallFunc::create([] {
             if (QKObstacleManager* manager = current()) manager->removeSlidingWarnningImage();
         })}));
}

// --- Removal -----------------------------------------------------------------------------------

void QKObstacleManager::removeTheObstacleAfterCollision(QKObstacleSprite* obstacle) {
    // Holds a reference for the length of the call. Without it, erasing the list entry could drop
    // the last one before the node is taken off its parent.
    engine::RefPtr<QKObstacleSprite> keep = obstacle;
    obstacles.eraseObject(obstacle);
    obstacle->removeFromParentAndCleanup(true);
}

void QKObstacleManager::removeTheSlidingObstacleFromArrAfterCollision(QZSlidingObstacle* sliding) {
    // Takes only the list entry away; the node stays on its parent.
    slidingObstacles.eraseObject(sliding);
}

// The list is emptied first, so a removal that reaches back into it finds nothing to erase.
void QKObstacleManager::removeTheSlidingObstaclesAfterCollision() {
    // The snapshot keeps the bricks alive and gives the loop a list that removals cannot change.
    engine::RefList<QZSlidingObstacle> all = slidingObstacles.snapshot();
    slidingObstacles.clear();
    for (QZSlidingObstacle* sliding : all) sliding->removeFromParentAndCleanup(true);
}

void QKObstacleManager::removeThePaparazziObstaclecontentFromWall(QKObstacleSprite* zone) {
    auto* laserZone = dynamic_cast<QZPaparazzisObstacle*>(zone);
    // Any obstacle that is not a paparazzi part, or a null pointer, ends here with nothing
    // changed.
    if (laserZone == nullptr) return;
    laserZone->removingThePaparazziContentFromWall();
    laserZone->leaveTheRunningCameras(*this);
}

void QKObstacleManager::removeSlidingWarnningImage() {
    if (QZUIManager* ui = QZUIManager::current()) ui->hideWarningSliddingImages();
}

// --- Trackers ----------------------------------------------------------------------------------

bool QKObstacleManager::isTrackerBlocked() const {
    QZGameManager* game = QZGameManager::current();
    // Feats performed during a power-up are dropped, not saved up. The hearty heart has its own
    // flag and is asked about separately.
    return game != nullptr && (game->isAnyPowerUPisActivated() || game->powerUpManager->heartyHeartActive);
}

void QKObstacleManager::updatePaparazziPowerUpTracker() {
    if (isTrackerBlocked()) return;
    QZGameManager* game = QZGameManager::current();
    // Three calls make a round: the first sets 1, the second sets 2, and the third finds 2, takes
    // the default branch and starts the super blast.
    switch (paparazziTrackerCount) {
        case 0:
            // Resetting comes before the assignment, so this tracker ends at 1 whatever the reset
            // clears.
            game->resetAllPowerUpTracker();
            paparazziTrackerCount = 1;
            showTrackerRow(kMonkeyTrackerIcon);
            showTrackerText(kTrackerText[0]);
            break;
        case 1:
            paparazziTrackerCount = 2;
            showTrackerText(kTrackerText[1]);
            break;
        default:
            // No count is written in this branch, so a new round of three relies on this reset
            // bringing it back to 0.
            game->resetAllPowerUpTracker();
            showTrackerText(kTrackerText[2]);
            startSuperBlast();
            break;
    }
}

void QKObstacleManager::updateMonkeyVillanPowerUpTracker() {
    // Keeps no count of its own: one call outside a running power-up is enough to start the wingy
    // heart.
    if (isTrackerBlocked()) return;
    QZGameManager::current()->resetAndHidePowerUpTrackerRepresentation();
    startWingyHeart();
}

// 0 → 1 shows "1/3"; later interceptions add one and show "2/3"; the third shows "3/3" and
// starts the hearty heart.
void QKObstacleManager::updateBelanHitTracker() {
    if (isTrackerBlocked()) return;
    QZGameManager* game = QZGameManager::current();
    if (belanHitTracker == 0) {
        game->resetAllPowerUpTracker();
        belanHitTracker = 1;
        showTrackerRow(kBelanTrackerIcon);
        showTrackerText(kTrackerText[0]);
    } else {
        // The third interception also passes here, raising 2 to 3 and setting the second text,
        // which the block below overwrites within the same call.
        ++belanHitTracker;
        showTrackerText(kTrackerText[1]);
    }
    if (belanHitTracker == 3) {
        showTrackerText(kTrackerText[2]);
        // The reset runs before the start, so the flags that startHeartyHeart sets are not exposed
        // to it.
        game->resetAllPowerUpTracker();
        startHeartyHeart();
    }
}

// The number is chosen before the score changes; both read the same multiplier.
void QKObstacleManager::awardAdditionalScore(engine::Vec2 worldPoint, int points) {
    if (QZUIManager* ui = QZUIManager::current()) ui->onCollecting_Aditional_Score(worldPoint, points);
    QZScoreManager::sharedManager()->updateAditionalScore(points);
}

void QKObstacleManager::showTrackerRow(const char* icon) {
    // Without a UI only the display is skipped; the callers' counts still advance.
    QZUIManager* ui = QZUIManager::current();
    if (ui == nullptr) return;
    ui->showRepeatIconColom();
    ui->trackerIcon->setSpriteFrame(icon);
}

void QKObstacleManager::showTrackerText(const char* text) {
    if (QZUIManager* ui = QZUIManager::current()) ui->trackerLabel->setString(text);
}

// The shield is worn on through the power-up but hidden until it ends.
void QKObstacleManager::startSuperBlast() {
    QZGameManager* game = QZGameManager::current();
    hideTheShieldOnTheHero();
    game->powerUpManager->activateSuperBlastMeterPowerUp();
}

void QKObstacleManager::startWingyHeart() {
    QZGameManager* game = QZGameManager::current();
    hideTheShieldOnTheHero();
    game->powerUpManager->activateWingyHeartPowerUP();
}

void QKObstacleManager::hideTheShieldOnTheHero() {
    QZGameScene* scene = QZGameScene::current();
    // Does nothing unless a shield is active and the scene has a hero to show it on. Only
    // visibility changes, so `shieldActive` and the shield itself stay as they are.
    if (!QZGameManager::current()->powerUpManager->shieldActive || scene == nullptr ||
        !scene->characterManager)
        return;
    if (QZCharacterSprite* hero = scene->characterManager->character)
        hero->shieldAnimation->setVisible(false);
}

void QKObstacleManager::startHeartyHeart() {
    QZPowerUpManger* powerUps = QZGameManager::current()->powerUpManager;
    // Set first among the flags, this one closes isTrackerBlocked, so further feats are not
    // counted until it is cleared. Unlike the other two starters, this one leaves the shield
    // visible.
    powerUps->heartyHeartActive = true;
    powerUps->heartPatternPending = true;
    powerUps->usedHeartyHeart = true;
    powerUps->setAllPowerUPActivatedForAchivement();
}
