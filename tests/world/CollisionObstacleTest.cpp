// The collision tick's obstacle rules: the laser-zone jump, the shield and its levels, jump
// kills, the belan's holding zone, the laser light, the causes of death, the widened box, and a
// walk that stays valid while handlers erase entries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "runui/QZImpactEffects.h"
#include "runui/QZSoundManager.h"
#include "tests/support/ParamName.h"
#include "tests/world/CollisionFixture.h"
#include "world/QZCollectibleManager.h"
#include "world/QZSlidingObstacle.h"

namespace {

using Calls = std::vector<std::string>;

class CollisionObstacleTest : public CollisionFixture {};

TEST_F(CollisionObstacleTest, TheRunSceneRunsTheTickEveryHundredthOfASecond) {
    EXPECT_TRUE(run->isScheduled(QKCollisionManager::kTickKey));
    touchingObstacle("board", 0, false, QKCollisionManager::kAdBoardName);
    step();
    EXPECT_TRUE(dead());
    EXPECT_EQ(causeOfDeath(), QKCollisionManager::kDeathAdBoard);
}

// The hero on one wall, the paparazzi's zone on a wall; in the air or running.
struct LaserZoneCase {
    const char* name;
    bool heroOnLeft;
    bool zoneOnLeft;
    bool inAir;
    bool knocksDown;  // else he dies as "Laser Man"
};

const LaserZoneCase kLaserZoneCases[] = {
    {"JumpFromTheLeftIntoARightZone", true, false, true, true},
    {"JumpFromTheRightIntoALeftZone", false, true, true, true},
    {"RunningIntoTheZoneOnHisOwnWall", false, false, false, false},
    {"JumpingOffTheZonesOwnWall", true, true, true, false},
};

class LaserZoneTest : public CollisionFixture, public testing::WithParamInterface<LaserZoneCase> {};

TEST_P(LaserZoneTest, AJumpFromTheOppositeWallKnocksThePaparazziDownTouchingItOnItsWallKills) {
    const LaserZoneCase& c = GetParam();
    hero()->isOnLeftSide = c.heroOnLeft;
    if (c.inAir) inTheAir();
    ProbeObstacle* zone = touchingObstacle("zone", QKCollisionManager::kLaserZoneTag);
    zone->isOnLeftWall = c.zoneOnLeft;

    tick();

    EXPECT_EQ(dead(), !c.knocksDown);
    if (c.knocksDown) {
        EXPECT_EQ(handlerCalls(), Calls{"zone:velmaroJumpAndHit"});
    } else {
        EXPECT_TRUE(handlerCalls().empty());
        EXPECT_EQ(causeOfDeath(), QKCollisionManager::kDeathLaserMan);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, LaserZoneTest, testing::ValuesIn(kLaserZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Level n takes n + 1 hits; each destroys the obstacle; the last also removes the shield.
class ShieldLevelTest : public CollisionFixture, public testing::WithParamInterface<int> {};

TEST_P(ShieldLevelTest, TheShieldTakesItsLevelPlusOneHitsAndTheLastRemovesIt) {
    const int level = GetParam();
    wearShield(level);
    hero()->setVisibleForSheildAnimation();
    for (int hit = 0; hit <= level; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        ASSERT_TRUE(powerUps()->shieldActive);
        engine::RefPtr<ProbeObstacle> board =
            touchingObstacle("board", 0, false, QKCollisionManager::kAdBoardName);
        tick();
        EXPECT_FALSE(dead());
        EXPECT_FALSE(obstacles()->obstacles.contains(board));
        EXPECT_EQ(board->getParent(), nullptr);
        EXPECT_EQ(collisions()->shieldHitCount, hit == level ? 0 : hit + 1);
    }
    EXPECT_FALSE(powerUps()->shieldActive);
    EXPECT_FALSE(powerUps()->shieldPickupOut);
    EXPECT_FALSE(hero()->shieldAnimation->isVisible());

    touchingObstacle("board", 0, false, QKCollisionManager::kAdBoardName);
    tick();
    EXPECT_TRUE(dead());
    EXPECT_EQ(causeOfDeath(), QKCollisionManager::kDeathAdBoard);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShieldLevelTest, testing::Values(0, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

TEST_F(CollisionObstacleTest, AMonkeyInTheAirUnderAShieldIsKickedTheShieldIsNotUsed) {
    wearShield(1);
    inTheAir();
    touchingObstacle("monkey", QKCollisionManager::kMonkeyTag, true);
    tick();
    EXPECT_EQ(handlerCalls(), Calls{"monkey:monkeyCollideWithVelmaro"});
    EXPECT_EQ(collisions()->shieldHitCount, 0);
    EXPECT_TRUE(powerUps()->shieldActive);
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 1) << "a jump kill advances the super blast tracker";
}

TEST_F(CollisionObstacleTest, AMonkeyTouchedOnTheWallUnderAShieldIsAbsorbed) {
    wearShield(1);
    touchingObstacle("monkey", QKCollisionManager::kMonkeyTag, true);
    tick();
    EXPECT_EQ(handlerCalls(), Calls{"monkey:monkeyCollideWithVelmaro"});
    EXPECT_EQ(collisions()->shieldHitCount, 1);
    EXPECT_FALSE(dead());
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 0);
}

// What a hit looks like: a hit the shield takes flashes pale blue and shakes lightly, the last
// one the shield takes too, a death flashes red and shakes harder; the flash is on the run scene.
TEST_F(CollisionObstacleTest, AnAbsorbedHitAndADeathFlashAndShakeTheScreenEachInItsOwnWay) {
    struct Case {
        const char* name;
        int shieldLevel;  // -1: no shield
        const QZImpactEffects::Hit* hit;
    };
    for (Case c : {Case{"absorbed", 1, &QZImpactEffects::kShieldHit},
                   Case{"the shield's last hit", 0, &QZImpactEffects::kShieldHit},
                   Case{"unprotected", -1, &QZImpactEffects::kDeathHit}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.shieldLevel >= 0) wearShield(c.shieldLevel);
        touchingObstacle(c.name, QKCollisionManager::kMonkeyTag);
        tick();
        obstacles()->obstacles.clear();  // it touches once, as a real monkey leaves on its hit
        EXPECT_EQ(dead(), c.shieldLevel < 0);
        auto* flash = dynamic_cast<engine::LayerColor*>(run->getChildByTag(QZImpactEffects::kFlashTag));
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getColor(), engine::Color3B(c.hit->flash.r, c.hit->flash.g, c.hit->flash.b));
        step();
        EXPECT_NE(run->getDrawOffset(), engine::Vec2());
        EXPECT_LE(std::hypot(run->getDrawOffset().x, run->getDrawOffset().y), c.hit->shakePoints * 1.5f);
        advance(QZImpactEffects::kDeathHit.shakeSeconds + 0.05);
        EXPECT_EQ(run->getChildByTag(QZImpactEffects::kFlashTag), nullptr);
        EXPECT_EQ(run->getDrawOffset(), engine::Vec2());
    }
}

// The belan in the aunty's hand: whatever protects the hero, or nothing, it never kills.
struct BelanZoneCase {
    const char* name;
    bool inAir;
    bool shield;
    bool wingyHeart;
    Calls calls;
};

const BelanZoneCase kBelanZoneCases[] = {
    {"Unprotected", false, false, false, {"aunty of zone:stopBelanMoveAction"}},
    {"InTheAir", true, false, false, {}},
    {"ShieldNeverAbsorbsIt", false, true, false, {"aunty of zone:stopBelanMoveAction"}},
    {"UnderAPowerUp", true, false, true, {"aunty of zone:stopBelanMoveAction"}},
};

class BelanZoneTest : public CollisionFixture, public testing::WithParamInterface<BelanZoneCase> {};

TEST_P(BelanZoneTest, TheHoldingZoneNeverKills) {
    const BelanZoneCase& c = GetParam();
    if (c.inAir) inTheAir();
    if (c.shield) wearShield(0);
    powerUps()->wingyHeartActive = c.wingyHeart;
    ProbeObstacle* aunty = nullptr;
    auntyPart(aunty, "zone", QKCollisionManager::kBelanHoldingZoneTag);
    tick();
    EXPECT_FALSE(dead());
    EXPECT_EQ(handlerCalls(), c.calls);
    EXPECT_EQ(collisions()->shieldHitCount, 0);
    EXPECT_EQ(powerUps()->shieldActive, c.shield);
}

INSTANTIATE_TEST_SUITE_P(Protection, BelanZoneTest, testing::ValuesIn(kBelanZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the shield or a power-up the laser light only leaves the list.
class LaserLightTest : public CollisionFixture, public testing::WithParamInterface<bool> {};

TEST_P(LaserLightTest, UnderProtectionTheLightOnlyLeavesTheList) {
    if (GetParam())
        wearShield(2);
    else
        powerUps()->superBlastActive = true;
    engine::RefPtr<ProbeObstacle> light = touchingObstacle("light", QKCollisionManager::kLaserLightTag);
    tick();
    EXPECT_FALSE(dead());
    EXPECT_FALSE(obstacles()->obstacles.contains(light));
    EXPECT_EQ(light->getParent(), run) << "it keeps its place and animation";
    tick();
    EXPECT_FALSE(dead());
}

INSTANTIATE_TEST_SUITE_P(ShieldOrPowerUp, LaserLightTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "shield" : "powerUp";
                         });

// Every cause of death, unprotected and running on the wall.
struct DeathCase {
    int tag;
    const char* name;
    const char* cause;
};

const DeathCase kDeathCases[] = {
    {0, "adBoard", "adBoard"},
    {QKCollisionManager::kLaserZoneTag, "", "Laser Man"},
    {QKCollisionManager::kMonkeyTag, "", "Monkey"},
    {QKCollisionManager::kVillainTag, "", "Villain"},
    {QKCollisionManager::kLaserLightTag, "", "Laser light"},
    {QKCollisionManager::kThrownBelanTag, "", "belan"},
    {131, "BanditOne", "Flying villain"},
    {QKCollisionManager::kThiefZoneTag, "", "villain Obstacle"},
    {0, "", "Crane"},
    {140, "crane", "Crane"},
};

class DeathCauseTest : public CollisionFixture, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathCauseTest, TouchingAnObstacleUnprotectedKillsWithItsCause) {
    const DeathCase& c = GetParam();
    registry()->obstacleTypeOfDeath = "none";
    touchingObstacle("o", c.tag, false, c.name);
    tick();
    EXPECT_TRUE(dead());
    EXPECT_EQ(causeOfDeath(), c.cause);
    EXPECT_EQ(hero()->runAnimation->getTimeScale(), 0.0f);
    EXPECT_EQ(hero()->jumpAnimation->getTimeScale(), 0.0f);
    EXPECT_EQ(plays(QZSoundManager::kVelmaroDie), 1u);

    tick();  // a dead hero is not tested again
    EXPECT_EQ(plays(QZSoundManager::kVelmaroDie), 1u);
}

INSTANTIATE_TEST_SUITE_P(Causes, DeathCauseTest, testing::ValuesIn(kDeathCases),
                         [](const testing::TestParamInfo<DeathCase>& info) {
                             // the cause, and the obstacle's node name where two share a cause
                             return testsupport::caseName(std::string(info.param.cause) + " " +
                                                          info.param.name);
                         });

// A sliding obstacle on the run scene touching the hero.
class ProbeSliding : public QZSlidingObstacle {
public:
    static ProbeSliding* make() {
        auto* sliding = new ProbeSliding();
        sliding->initWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("ninjaRef.png"));
        sliding->autorelease();
        return sliding;
    }
};

TEST_F(CollisionObstacleTest, ASlidingObstacleKillsEvenInTheAirAndTheShieldTakesItOnce) {
    auto slide = [this] {
        ProbeSliding* sliding = ProbeSliding::make();
        sliding->setAnchorPoint(engine::Vec2(0, 0));
        sliding->setPosition(hero()->getPosition());
        run->addChild(sliding);
        obstacles()->slidingObstacles.pushBack(sliding);
        return engine::RefPtr<ProbeSliding>(sliding);
    };
    wearShield(0);
    engine::RefPtr<ProbeSliding> first = slide();
    tick();
    EXPECT_FALSE(dead());
    EXPECT_TRUE(obstacles()->slidingObstacles.empty());
    EXPECT_EQ(first->getParent(), run) << "the hit that breaks the shield lets it slide on";
    EXPECT_FALSE(powerUps()->shieldActive);

    inTheAir();
    slide();
    tick();
    EXPECT_TRUE(dead());
    EXPECT_EQ(causeOfDeath(), QKCollisionManager::kDeathSlidingObstacle);
}

// Under a major power-up, touching one sliding obstacle takes every one off the list and out of
// the scene, so none is left to kill once the power-up ends.
TEST_F(CollisionObstacleTest, AMajorPowerUpTouchingOneSlidingObstacleRemovesThemAll) {
    for (bool wingyHeart : {true, false}) {
        SCOPED_TRACE(wingyHeart ? "wingy heart" : "super blast");
        powerUps()->wingyHeartActive = wingyHeart;
        powerUps()->superBlastActive = !wingyHeart;
        std::vector<engine::RefPtr<ProbeSliding>> all;
        for (float above : {0.0f, 300.0f, 600.0f}) {
            ProbeSliding* sliding = ProbeSliding::make();
            sliding->setAnchorPoint(engine::Vec2(0, 0));
            sliding->setPosition(hero()->getPosition() + engine::Vec2(0, above));
            run->addChild(sliding);
            obstacles()->slidingObstacles.pushBack(sliding);
            all.emplace_back(sliding);
        }
        tick();
        EXPECT_FALSE(dead());
        EXPECT_TRUE(obstacles()->slidingObstacles.empty());
        for (const engine::RefPtr<ProbeSliding>& sliding : all) EXPECT_EQ(sliding->getParent(), nullptr);
    }
}

// Facing left on the right wall, a collectible on screen widens the box to his left for the
// whole tick, so an obstacle there is touched.
TEST_F(CollisionObstacleTest, FacingLeftTheWidenedBoxOfTheCollectibleTestReachesTheObstacles) {
    hero()->isOnLeftSide = false;
    hero()->setScaleX(-1);
    hero()->setPosition(QZCharacterSprite::restingPosition(false));
    ProbeObstacle* board = touchingObstacle("board", 0, false, QKCollisionManager::kAdBoardName);
    const float width = hero()->getBoundingBox().size.width;
    board->setPosition(hero()->getPosition() - engine::Vec2(width * 0.5f + board->getContentSize().width, 0));

    tick();
    EXPECT_FALSE(dead()) << "without a collectible the box is not widened";

    QZCollectibleSprite* heart = QZCollectibleSprite::create("Heart.png");
    heart->setPosition(engine::Vec2(10, 1100));  // far from the hero
    run->addChild(heart);
    ASSERT_TRUE(collectibles()->collectibles.contains(heart));
    tick();
    EXPECT_TRUE(dead());
    EXPECT_FLOAT_EQ(collisions()->heroRect.size.width, 2 * width) << "widened once, not once per object";
}

// Handlers of the aunty erase the current entry and others (the list was their last owner
// besides the scene, so erased ones are freed once the walk lets go): the walk neither skips
// nor revisits an entry and reads nothing freed (the sanitizer build checks the last part).
TEST_F(CollisionObstacleTest, TheWalkStaysValidWhileHandlersEraseTheCurrentAndOtherEntries) {
    powerUps()->wingyHeartActive = true;  // every belan handler continues the walk
    std::vector<ProbeObstacle*> belans, aunties;
    for (int i = 0; i < 6; ++i) {
        ProbeObstacle* aunty = nullptr;
        belans.push_back(auntyPart(aunty, "b" + std::to_string(i), QKCollisionManager::kThrownBelanTag));
        aunties.push_back(aunty);
    }
    auto eraseAndFree = [this](ProbeObstacle* o) {
        obstacles()->obstacles.eraseObject(o);
        o->removeFromParentAndCleanup(true);
    };
    // b0 erases itself; b1 itself and the next two; b4 the last one.
    aunties[0]->onHandler = [&] { eraseAndFree(belans[0]); };
    aunties[1]->onHandler = [&] {
        eraseAndFree(belans[1]);
        eraseAndFree(belans[2]);
        eraseAndFree(belans[3]);
    };
    aunties[4]->onHandler = [&] { eraseAndFree(belans[5]); };
    tick();
    EXPECT_EQ(handlerCalls(), (Calls{"aunty of b0:removeBelanActivateAuntyLoveanim",
                                     "aunty of b1:removeBelanActivateAuntyLoveanim",
                                     "aunty of b4:removeBelanActivateAuntyLoveanim"}));
    ASSERT_EQ(obstacles()->obstacles.size(), 1u);
    EXPECT_EQ(obstacles()->obstacles[0], belans[4]);
    EXPECT_FALSE(dead());
}

}  // namespace
