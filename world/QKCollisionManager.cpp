/*
 * Tests the hero's box against the run's objects on a timer and applies the outcome of each touch.
 * Every tick first refreshes the hero, his box and his position, which the checks then share, and
 * runs the checks in a fixed order: collectibles, obstacles, power-ups, fans, the heart pattern,
 * sliding obstacles. An obstacle touch is first sorted by the hero's state (jump, shield, major
 * power-up) into a column, and `resolve` then picks the effect from column and tag. A hit that
 * nothing stops ends in `killTheHero`, whose dead flag halts later ticks.
 */
#include "world/QKCollisionManager.h"

#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/base/Factory.h"
#include "engine/base/RefList.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZImpactEffects.h"
#include "runui/QZSoundManager.h"
#include "runui/QZUIManager.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZCrazyFanManager.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"

namespace {

QZGameManager& game() { return *QZGameManager::current(); }
QZPowerUpManger& powerUps() { return *game().powerUpManager; }
QKObstacleManager& obstacleManager() { return *game().obstacleManager; }

bool shieldActive() { return powerUps().shieldActive; }
bool wingyHeartActive() { return powerUps().wingyHeartActive; }
bool majorPowerUpActive() { return game().isAnyPowerUPisActivated(); }
int shieldLevel() { return QZPowerUpUpgradeManager::sharedManager()->shieldLevel; }

// A point of `node`'s parent space in world space (a node without a parent: unchanged).
engine::Vec2 worldPoint(const engine::Node* node, engine::Vec2 point) {
    const engine::Node* parent = node->getParent();
    return parent == nullptr ? point : parent->convertToWorldSpace(point);
}

// The aunty a belan or one of her zones hangs on, or null.
QKObstacleSprite* auntyOf(const QKObstacleSprite* part) {
    // The cast gives null both for a missing parent and for a parent that is no obstacle, so
    // callers must test the result.
    return dynamic_cast<QKObstacleSprite*>(part->getParent());
}

}  // namespace

QKCollisionManager::QKCollisionManager() {
    // Registers under the game manager's `collisionManager` field, the one the timer in `init`
    // reads to find this object.
    QZGameManager::join(&QZGameManager::collisionManager, this, "QKCollisionManager");
}

QKCollisionManager::~QKCollisionManager() = default;

QKCollisionManager* QKCollisionManager::create() {
    auto* manager = new QKCollisionManager();
    return engine::finishCreate(manager, manager->init());
}

// The tick is the run scene's timer: it goes with the scene, and it reaches this manager
// through the scene's own game manager, so a left run never reaches a released one.
bool QKCollisionManager::init() {
    _scene = QZGameScene::current();
    // Without a current scene the manager is still created, but no timer is set and so no tick
    // comes.
    if (_scene == nullptr) return true;
    QZGameScene* scene = _scene;
    scene->schedule(
        [scene](float dt) {
            // The captured scene is compared before it is dereferenced, so its game manager is
            // read only while it is the current scene.
            if (QZGameScene::current() != scene || !scene->gameManager) return;
            if (QKCollisionManager* collisions = scene->gameManager->collisionManager)
                collisions->collisionTick(dt);
        },
        kTickInterval, kTickKey);
    return true;
}

// Only the origin goes through the parent's transform; the size stays as getBoundingBox gave it. A
// node without a parent gets the origin (0, 0), unlike in `worldPoint`, which leaves the point
// unchanged.
engine::Rect QKCollisionManager::worldBox(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    box.origin = parent == nullptr ? engine::Vec2() : parent->convertToWorldSpace(box.origin);
    return box;
}

void QKCollisionManager::collisionTick(float) {
    QZCHaracterManager* characters = _scene->characterManager;
    // No character yet, or a dead one: the whole tick is skipped, so `_hero` is non-null in every
    // check below.
    if (characters == nullptr || characters->character == nullptr || characters->isCharacterDead) return;
    _hero = characters->character;
    heroRect = _hero->getBoundingBox();
    heroPosition = _hero->getPosition();
    // The box starts at the hero's position itself, not at the corner getBoundingBox worked out;
    // its size is kept.
    heroRect.origin = heroPosition;
    // Must be reset together with the fresh box, otherwise the box could not be widened in this
    // tick.
    _heroRectWidened = false;
    checkTheCollisionWithCollectibles();
    checkTheCollisionWithObstacles();
    checkTheCollsionWithPowerUps();
    checkTheCollisionWithCrazyFans();
    checkCollisionWithPattern();
    checkTheCollisionWithSlidingObstacles();
}

// The box grows once per tick: widening again for every object would double it each time.
void QKCollisionManager::widenHeroRect() {
    if (_heroRectWidened) return;
    _heroRectWidened = true;
    // Grows to the left and keeps the right edge: x 100 with width 40 becomes x 60 with width 80,
    // still ending at 140. The wider box stays for the checks that follow in the same tick.
    heroRect.origin.x -= heroRect.size.width;
    heroRect.size.width *= 2;
}

void QKCollisionManager::checkTheCollisionWithCollectibles() {
    QZCollectibleManager& collectibles = *game().collectibleManager;
    // Touched items are gathered first and removed afterwards, because removal changes the list
    // being walked.
    std::vector<QZCollectibleSprite*> touched;
    for (QZCollectibleSprite* item : collectibles.collectibles) {
        // A scale of -1 is the mirrored hero. With no collectibles on the list this loop does not
        // widen the box.
        if (_hero->getScaleX() == -1.0f) widenHeroRect();
        if (worldBox(item).intersectsRect(heroRect)) touched.push_back(item);
    }
    if (touched.empty()) return;
    // Holds the items while they are removed. One removal may take others off the list as well,
    // hence the renewed check for each.
    engine::RefList<QZCollectibleSprite> held = collectibles.collectibles.snapshot();
    for (QZCollectibleSprite* item : touched)
        if (collectibles.collectibles.contains(item)) collectibles.removeCollectibleObjects(item);
}

// Walks a retained snapshot: an entry a handler erased stays alive until the walk ends and is
// skipped when its turn comes; entries added during the walk wait for the next tick.
void QKCollisionManager::checkTheCollisionWithObstacles() {
    QKObstacleManager& manager = obstacleManager();
    if (manager.obstacles.empty()) return;
    engine::RefList<QKObstacleSprite> walk = manager.obstacles.snapshot();
    for (QKObstacleSprite* obstacle : walk) {
        if (!manager.obstacles.contains(obstacle)) continue;
        // Stop ends the obstacle walk for this tick, so later obstacles wait; Continue lets
        // further touches count.
        if (testObstacle(obstacle) == Walk::Stop) return;
    }
}

// The order of the tests is the priority. A laser zone on the opposite wall is hit by a jump
// before the shield is asked, then come the shield, a major power-up and the jump kill. What is
// left is deadly, except the belan holding zone.
QKCollisionManager::Walk QKCollisionManager::testObstacle(QKObstacleSprite* obstacle) {
    currentObstacleTag = obstacle->getTag();
    if (!worldBox(obstacle).intersectsRect(heroRect)) return Walk::Continue;
    engine::Vec2 point = worldPoint(obstacle, obstacle->getPosition());
    bool inAir = !_hero->isOnWall;
    if (inAir && currentObstacleTag == kLaserZoneTag && obstacle->isOnLeftWall != _hero->isOnLeftSide &&
        !wingyHeartActive()) {
        obstacle->velmaroJumpAndHit();
        addEffect(point, QZParticleManager::kLaserZoneHit);
        return Walk::Stop;
    }
    // The shield is spent only when nothing better applies: not under a major power-up, not on a
    // holding zone, and not when a jump would defeat the obstacle anyway.
    if (shieldActive() && !majorPowerUpActive() && currentObstacleTag != kBelanHoldingZoneTag &&
        (!obstacle->isJumpDefeatable || !inAir))
        return shieldHit(obstacle, point);
    if (majorPowerUpActive()) return resolve(obstacle, point, Column::PowerUp);
    if (inAir && obstacle->isJumpDefeatable) return resolve(obstacle, point, Column::JumpKill);
    // Touching the holding zone unprotected does not kill; it makes the aunty stop her belan's
    // movement.
    if (currentObstacleTag == kBelanHoldingZoneTag) {
        if (QKObstacleSprite* aunty = auntyOf(obstacle)) aunty->stopBelanMoveAction();
        return Walk::Stop;
    }
    killTheHero(causeOfDeath(currentObstacleTag, obstacle->getName()));
    return Walk::Stop;
}

QKCollisionManager::Walk QKCollisionManager::shieldHit(QKObstacleSprite* obstacle, engine::Vec2 point) {
    game().resetAndHidePowerUpTrackerRepresentation();
    // Comes before `resolve`, because whether the shield survives this hit selects the column.
    bool holds = absorbShieldHit();
    return resolve(obstacle, point, holds ? Column::ShieldAbsorbs : Column::LastShieldHit);
}

bool QKCollisionManager::absorbShieldHit() {
    // The shield takes as many hits as its level and breaks on the next. At level 2 the count goes
    // 0 to 1 to 2 with the shield held; the third hit finds 2 < 2 false, removes the shield and
    // sets the count back to 0. At level 0 the first hit breaks it.
    bool holds = shieldHitCount < shieldLevel();
    if (holds) {
        shieldHitCount += 1;
    } else {
        _hero->removingSheildPowerUPFromCharacter();
        shieldHitCount = 0;
    }
    game().uiManager->deductPowerUpSliderPercent();
    QZImpactEffects::onShieldHit();
    return holds;
}

// The branches are tried from special to general, and a case that one excludes falls through to a
// later one. A laser zone under JumpKill, for instance, passes the first test and, unless it bears
// the flying paparazzi's name, reaches the plain jump case near the end, where nothing happens and
// the walk goes on.
QKCollisionManager::Walk QKCollisionManager::resolve(QKObstacleSprite* obstacle, engine::Vec2 point,
                                                     Column column) {
    bool jumpKill = column == Column::JumpKill;
    bool flyingPaparazzi = obstacle->getName() == kFlyingPaparazziName;
    if (currentObstacleTag == kLaserZoneTag && !jumpKill) {
        obstacle->velmaroJumpAndHit();
        addEffect(point, QZParticleManager::kLaserZoneHit);
        return Walk::Stop;
    }
    if (currentObstacleTag == kMonkeyTag) {
        obstacle->monkeyCollideWithVelmaro();
        // Only a jump counts towards the paparazzi tracker; a monkey met with a shield or power-up
        // gets the same reaction without it.
        if (jumpKill) obstacleManager().updatePaparazziPowerUpTracker();
        return Walk::Stop;
    }
    if (currentObstacleTag == kVillainTag) {
        addEffect(point, QZParticleManager::kVillainHit);
        obstacle->villainCollideWithVelmaro();
        return Walk::Stop;
    }
    // Two cases are left to the branches below: a shield that holds, and a laser light met under a
    // major power-up, which is treated like any other laser light.
    if (flyingPaparazzi && column != Column::ShieldAbsorbs &&
        !(column == Column::PowerUp && currentObstacleTag == kLaserLightTag)) {
        addEffect(point, QZParticleManager::kVillainHit);
        // The hit that breaks the shield removes the flying paparazzi and pays the bonus here. In
        // the other columns the obstacle's own handler takes over, and the sound is played here
        // for a power-up only.
        if (column == Column::LastShieldHit) {
            obstacle->removeFlyingPaparazziAfterMove();
            QZSoundManager::create()->PaparazziHitSound();
            QZScoreManager::sharedManager()->updateAditionalScore(kFlyingPaparazziBonus);
        } else {
            if (column == Column::PowerUp) QZSoundManager::create()->PaparazziHitSound();
            obstacle->colideWithVelmaro();
        }
        return Walk::Stop;
    }
    if (currentObstacleTag == kLaserLightTag) {
        if (jumpKill) return Walk::Continue;
        game().particleManager->addingEffectOnObstacleKill(_scene, point);
        // Erasing is possible during the walk because the walk goes over a snapshot.
        obstacleManager().obstacles.eraseObject(obstacle);  // it stays visible, harmless
        return Walk::Stop;
    }
    // The thief zone concerns the aunty only when jumped on; otherwise it is removed below like a
    // common obstacle.
    if (currentObstacleTag == kBelanHoldingZoneTag || currentObstacleTag == kThrownBelanTag ||
        (currentObstacleTag == kThiefZoneTag && jumpKill))
        return resolveAuntyPart(obstacle, column);
    if (jumpKill) return Walk::Continue;
    // `point` is this call's own copy, so lowering the effect does not move the obstacle.
    point.y -= kObstacleEffectDrop;
    addEffect(point, QZParticleManager::kObstacleKill);
    removeTheObstacleFromArrAfterCollision(obstacle);
    return Walk::Stop;
}

// The aunty's handlers may erase the part itself, or others: the walk goes on either way.
QKCollisionManager::Walk QKCollisionManager::resolveAuntyPart(QKObstacleSprite* part, Column column) {
    QKObstacleSprite* aunty = auntyOf(part);
    bool jumpKill = column == Column::JumpKill;
    // A part whose parent is no obstacle has nobody to react, so it is passed over and stays on
    // the list.
    if (aunty == nullptr) return Walk::Continue;
    if (currentObstacleTag == kBelanHoldingZoneTag) {
        if (!jumpKill) aunty->stopBelanMoveAction();
    } else if (currentObstacleTag == kThrownBelanTag) {
        if (jumpKill)
            aunty->removeAuntyTrowBelanAndAuntyCollisoinRef();
        else
            aunty->removeBelanActivateAuntyLoveanim();
    } else {
        aunty->velmaroJumpAndHitToVillain();
    }
    return Walk::Continue;
}

void QKCollisionManager::removeTheObstacleFromArrAfterCollision(QKObstacleSprite* obstacle) {
    QKObstacleManager& manager = obstacleManager();
    // The obstacle and those of its child parts that are still on the list are collected before
    // anything is removed, so removal cannot disturb the loop over the children. Decorative
    // children fail the cast and are left out.
    engine::RefList<QKObstacleSprite> gathered;
    if (manager.obstacles.contains(obstacle)) gathered.pushBack(obstacle);
    for (engine::Node* child : obstacle->getChildren()) {
        auto* part = dynamic_cast<QKObstacleSprite*>(child);
        if (part != nullptr && manager.obstacles.contains(part)) gathered.pushBack(part);
    }
    for (QKObstacleSprite* sprite : gathered) manager.removeTheObstacleAfterCollision(sprite);
}

// The first match wins, so the order matters: the ad board's name beats any tag, while a laser
// light named as a flying paparazzi is still reported as a laser light. Whatever matches nothing
// is reported as the crane.
const char* QKCollisionManager::causeOfDeath(int tag, const std::string& name) {
    if (name == kAdBoardName) return kDeathAdBoard;
    if (tag == kLaserZoneTag) return kDeathLaserMan;
    if (tag == kMonkeyTag) return kDeathMonkey;
    if (tag == kVillainTag) return kDeathVillain;
    if (tag == kLaserLightTag) return kDeathLaserLight;
    if (tag == kThrownBelanTag) return kDeathBelan;
    if (name == kFlyingPaparazziName) return kDeathFlyingVillain;
    if (tag == kThiefZoneTag) return kDeathThiefZone;
    return kDeathCrane;
}

void QKCollisionManager::killTheHero(const char* cause) {
    // Set first: the remaining checks of this tick that read the flag then leave pickups in place
    // and skip sliding obstacles, and the next tick returns at once.
    _scene->characterManager->isCharacterDead = true;
    // Freezes the run and jump animations before the dying one is added; either may be absent.
    if (_hero->runAnimation != nullptr) _hero->runAnimation->setTimeScale(0);
    if (_hero->jumpAnimation != nullptr) _hero->jumpAnimation->setTimeScale(0);
    _hero->addingTheCharacterDyingAnimation();
    QZImpactEffects::onHeroKilled();
    QZSoundManager::create()->VelmaroDieSound();
    QZMainDataManager::sharedManager()->obstacleTypeOfDeath = cause;
    // The first-run event is sent only while the tutorial has not ended.
    if (!settings::IsTutorialEnded.get())
        _scene->QZTDEvents_FirstRun(kNoEventValue, kNoEventValue, kNoEventValue, cause);
    _scene->CallReviveFunctionAfterDelay();
}

void QKCollisionManager::addEffect(engine::Vec2 point, const char* file) const {
    game().particleManager->addingTheParticleEffects(_scene, point, file, false);
}

void QKCollisionManager::checkTheCollsionWithPowerUps() {
    QZPowerUpManger& manager = powerUps();
    std::vector<QZPowerUPSprite*> touched;
    for (QZPowerUPSprite* pickup : manager.pickups) {
        if (!worldBox(pickup).intersectsRect(heroRect)) continue;
        QZSoundManager::create()->PowerUpCollectSound();
        touched.push_back(pickup);
    }
    if (touched.empty()) return;
    engine::RefList<QZPowerUPSprite> held = manager.pickups.snapshot();
    for (QZPowerUPSprite* pickup : touched)
        if (!_scene->characterManager->isCharacterDead && manager.pickups.contains(pickup))
            manager.removePowerUpOnCollision(pickup);
}

// One fan per tick: the first one touched leaves the list (not the scene).
void QKCollisionManager::checkTheCollisionWithCrazyFans() {
    QZCrazyFanManager& manager = *game().crazyFanManager;
    for (QZCrazyFanSprite* fan : manager.crazyFans) {
        if (!worldBox(fan).intersectsRect(heroRect)) continue;
        // Keeps the fan alive through its handler and the erase below.
        engine::RefPtr<QZCrazyFanSprite> held(fan);
        if (fan->getTag() == kCrazyFanTag) {
            addEffect(worldPoint(fan, fan->getPosition()), QZParticleManager::kCrazyFanAutograph);
            fan->velmroGivenAutograph();
        } else if (fan->getTag() == kCrazyFanFlashTag) {
            // The flash is a part of a fan, so the change of animation goes to its parent.
            if (auto* owner = dynamic_cast<QZCrazyFanSprite*>(fan->getParent())) owner->changeCrazyFanAnim();
        }
        manager.crazyFans.eraseObject(fan);
        // Leaving at once also matters for the loop, whose list has just changed under it.
        return;
    }
}

void QKCollisionManager::checkCollisionWithPattern() {
    QZCollectibleManager& collectibles = *game().collectibleManager;
    // While an arming heart is set, no pattern heart can be collected. Once the distance falls
    // below the limit the marker is cleared, and collecting starts with the next tick, since this
    // one returns either way.
    if (engine::Sprite* arming = collectibles.patternArmingHeart) {
        float wallHalf = game().wallManager->upperLeftWall->getContentSize().height / 2;
        float distance = arming->convertToWorldSpace(arming->getPosition()).y - heroPosition.y - wallHalf;
        if (distance < kPatternArmingDistance) collectibles.patternArmingHeart = nullptr;
        return;
    }
    if (collectibles.patternHearts.empty()) return;
    // The winged heart widens the hero's reach as mirroring does; if the collectibles check has
    // already widened the box, this changes nothing.
    if (wingyHeartActive() || _hero->getScaleX() == -1.0f) widenHeroRect();
    std::vector<engine::Sprite*> touched;
    for (engine::Sprite* heart : collectibles.patternHearts)
        if (worldBox(heart).intersectsRect(heroRect)) touched.push_back(heart);
    if (touched.empty()) return;
    engine::RefList<engine::Sprite> held = collectibles.patternHearts.snapshot();
    for (engine::Sprite* heart : touched)
        if (collectibles.patternHearts.contains(heart)) collectibles.removePatternObjects(heart);
}

// Sliding obstacles hang on the run scene: their own box is already in world space.
void QKCollisionManager::checkTheCollisionWithSlidingObstacles() {
    // The hero may have died on an obstacle moments ago; without this test `killTheHero` could run
    // twice in one tick.
    if (_scene->characterManager->isCharacterDead) return;
    QKObstacleManager& manager = obstacleManager();
    for (QZSlidingObstacle* sliding : manager.slidingObstacles) {
        if (!sliding->getBoundingBox().intersectsRect(heroRect)) continue;
        slidingObstacleHit(sliding);
        // One sliding obstacle is handled per tick, and the handler may have emptied the list, so
        // the loop must not go on.
        return;
    }
}

void QKCollisionManager::slidingObstacleHit(QZSlidingObstacle* touched) {
    QKObstacleManager& manager = obstacleManager();
    // The list is cleared further down while `touched` is still needed.
    engine::RefPtr<QZSlidingObstacle> held(touched);
    // A major power-up is asked before the shield, so it costs the shield no hit.
    if (majorPowerUpActive()) {
        manager.removeTheSlidingObstaclesAfterCollision();
        return;
    }
    if (!shieldActive()) {
        killTheHero(kDeathSlidingObstacle);
        return;
    }
    game().resetAndHidePowerUpTrackerRepresentation();
    manager.slidingObstacles.clear();  // they slide on and can no longer collide
    // While the shield holds, the obstacle that was hit leaves the scene; when this hit breaks the
    // shield, it stays and slides on with the others.
    if (absorbShieldHit()) touched->removeFromParentAndCleanup(true);
}
