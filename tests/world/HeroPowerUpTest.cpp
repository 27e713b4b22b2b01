// The hero's power-up states driven through the run: the wingy heart started by a villain, its
// length by upgrades and its landing side, the super blast's end at the end of a set, and the
// shield glow hidden during a major power-up and shown after.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SpriteFrameCache.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZWallSprite.h"
#include "tests/support/ParamName.h"
#include "tests/world/CollisionFixture.h"
#include "world/QZVillainObstacle.h"

namespace {

// The time that advanceClear counts for each step, at 60 frames per second.
constexpr float kFrame = 1.0f / 60;

// Adds two tools to the collision fixture: a villain built by hand for a touch at a chosen moment,
// and a way to let time pass without further touches, so that a power-up runs to its end
// undisturbed.
class HeroPowerUpTest : public CollisionFixture {
protected:
    // A villain on the run scene touching the hero, as the obstacle manager lists one.
    QZVillainObstacle* touchingVillain() {
        QZVillainObstacle* villain = QZVillainObstacle::createWithSpriteFrame(
            engine::SpriteFrameCache::shared().getSpriteFrameByName("rollingBlackImg.png"));
        villain->setTag(QKCollisionManager::kVillainTag);
        villain->isJumpDefeatable = true;
        villain->setAnchorPoint(engine::Vec2(0, 0));
        // He is put exactly where the hero is at this moment, so a test must bring the hero into
        // his jump before calling this.
        villain->setPosition(hero()->getPosition());
        villain->addVillainAnimation();
        run->addChild(villain);
        obstacles()->obstacles.pushBack(villain);
        return villain;
    }
    // Nothing else on the walls touches him meanwhile.
    void emptyTheWalls() {
        // Only the two lists are emptied here; the sprites are not taken out of the scene by these
        // calls.
        obstacles()->obstacles.clear();
        obstacles()->slidingObstacles.clear();
    }
    // The lists are cleared before each step and not just once, so whatever one step adds to them
    // is gone before the next. Time is rounded up to whole frames: 0.1 s takes 6 steps, or 7 when
    // the float sum falls just short. Callers therefore leave a margin of about 0.1 s around the
    // moment they test.
    void advanceClear(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            emptyTheWalls();
            step();
        }
    }
};

TEST_F(HeroPowerUpTest, AVillainKickedInAJumpStartsTheWingyHeartAndHidesTheShieldUntilItEnds) {
    upgrades()->jagguLevel = 3;  // no upgrade: one lap
    wearShield(0);
    hero()->setVisibleForSheildAnimation();
    inTheAir();
    touchingVillain();
    // A single tick is enough for the touch to start the flight; the flags, both animations and
    // the wall speed are checked straight after it.
    tick();

    EXPECT_TRUE(powerUps()->wingyHeartActive);
    EXPECT_TRUE(powerUps()->usedWingyHeart);
    EXPECT_TRUE(hero()->wingyHeartAnimation->isVisible());
    EXPECT_FALSE(hero()->shieldAnimation->isVisible());
    EXPECT_FLOAT_EQ(walls()->wallSpeed, QZGameManager::kPowerUpWallSpeed);

    // One lap of 3.6 s, the 0.5 s return and 0.1 s of margin, 4.2 s in all.
    advanceClear(3.6f + 0.5f + 0.1f);
    EXPECT_FALSE(powerUps()->wingyHeartActive);
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_TRUE(hero()->shieldAnimation->isVisible()) << "the shield is still worn";
}

TEST_F(HeroPowerUpTest, AShieldCollectedDuringAFlightShowsOnlyWhenTheFlightEnds) {
    upgrades()->jagguLevel = 3;
    powerUps()->activateWingyHeartPowerUP();
    QZPowerUpManger* manager = powerUps();
    manager->addingSheildPowerUp(engine::Vec2(0, 0.5f));
    ASSERT_EQ(manager->pickups.size(), 1u);
    // The pickup is handed straight to the collision handler, so the hero does not have to reach
    // it. The shield then counts as active while its glow stays hidden, which shows that the two
    // are separate states.
    manager->removePowerUpOnCollision(manager->pickups[0]);
    EXPECT_TRUE(manager->shieldActive);
    EXPECT_FALSE(hero()->shieldAnimation->isVisible());

    advanceClear(4.2f);
    EXPECT_FALSE(manager->wingyHeartActive);
    EXPECT_TRUE(hero()->shieldAnimation->isVisible());
    EXPECT_EQ(hero()->shieldAnimation->getTimeScale(), 0.0f) << "made visible with the time scale it had";
}

// Upgrades bought and the wall he left decide the flight's length and where he lands.
struct WingyCase {
    // Added to kFlightLevelBase to give the level, so 0 stands for the base level itself.
    int upgrades;
    bool fromLeft;
};

class WingyHeartLengthTest : public HeroPowerUpTest, public testing::WithParamInterface<WingyCase> {};

TEST_P(WingyHeartLengthTest, FliesOneLapPerUpgradePlusOneThenLandsOnTheWallHeLeft) {
    const WingyCase& c = GetParam();
    upgrades()->jagguLevel = QZPowerUpUpgradeManager::kFlightLevelBase + static_cast<float>(c.upgrades);
    // Side, mirroring and resting position are set together before the flight starts, because the
    // landing checks below expect all three back unchanged.
    hero()->isOnLeftSide = c.fromLeft;
    hero()->setScaleX(c.fromLeft ? 1.0f : -1.0f);
    hero()->setPosition(QZCharacterSprite::restingPosition(c.fromLeft));
    powerUps()->activateWingyHeartPowerUP();
    EXPECT_FALSE(hero()->isOnWall);

    // With 0 upgrades this is 3.6 + 0.5 = 4.1 s, with 1 it is 7.7 s and with 2 it is 3 * 3.6 + 0.5
    // = 11.3 s.
    const float length = (static_cast<float>(c.upgrades) + 1) * 3.6f + 0.5f;
    advanceClear(length - 0.1f);
    EXPECT_TRUE(powerUps()->wingyHeartActive) << "still flying just before the end";
    ASSERT_NE(hero()->balcony, nullptr) << "the balcony comes before the 0.5 s return";
    // The type of the wall tells the side: the cast succeeds only for a left wall, so its result
    // must agree with fromLeft.
    EXPECT_EQ(dynamic_cast<QZLeftWallSpite*>(hero()->balconyWall) != nullptr, c.fromLeft);
    EXPECT_EQ(hero()->balcony->getParent(), hero()->balconyWall);
    EXPECT_FALSE(hero()->balconyGirl->isVisible());

    // From 0.1 s before the end to 0.1 s after it; with no upgrade that is from 4.0 s to 4.2 s.
    advanceClear(0.2f);
    EXPECT_FALSE(powerUps()->wingyHeartActive);
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_EQ(hero()->isOnLeftSide, c.fromLeft);
    EXPECT_EQ(hero()->getScaleX(), c.fromLeft ? 1.0f : -1.0f);
    EXPECT_EQ(hero()->getPosition(), QZCharacterSprite::restingPosition(c.fromLeft));
    EXPECT_FALSE(hero()->wingyHeartAnimation->isVisible());
    EXPECT_TRUE(hero()->balconyGirl->isVisible()) << "the girl shows as he lands";
}

INSTANTIATE_TEST_SUITE_P(Upgrades, WingyHeartLengthTest,
                         testing::Values(WingyCase{0, true}, WingyCase{0, false}, WingyCase{2, true},
                                         WingyCase{1, false}),
                         [](const testing::TestParamInfo<WingyCase>& info) {
                             // Gives names such as "2upgrades_fromTheLeft". The side is needed in
                             // the name because two cases share 0 upgrades.
                             return std::to_string(info.param.upgrades) + "upgrades_" +
                                    (info.param.fromLeft ? "fromTheLeft" : "fromTheRight");
                         });

TEST_F(HeroPowerUpTest, TheSuperBlastEndsOnlyAtTheEndOfASetAfterItsScreensWereCounted) {
    upgrades()->slowMoLevel = 3;  // no upgrade: sets of three laps, 6.0 s
    inTheAir();
    // Read before the activation, which itself moves him over to the other side; read afterwards,
    // the expected side would be inverted.
    const bool landsOnLeft = !hero()->isOnLeftSide;  // the interrupted jump is completed
    powerUps()->activateSuperBlastMeterPowerUp();
    EXPECT_TRUE(powerUps()->superBlastActive);
    EXPECT_EQ(hero()->isOnLeftSide, landsOnLeft);
    EXPECT_TRUE(hero()->superBlastAnimation->isVisible());

    advanceClear(2.0f);
    // The signal comes about 2.0 s into a 6.0 s set. The blast must still run at 2.0 + 3.9 = 5.9 s
    // and be over at 6.1 s, so the signal only permits an end and does not cause one at once.
    powerUps()->superBlastCanEnd = true;  // mid-set
    advanceClear(3.9f);
    EXPECT_TRUE(powerUps()->superBlastActive) << "never in the middle of a set";
    advanceClear(0.2f);
    EXPECT_FALSE(powerUps()->superBlastActive);
    // The signal is used up by the ending, so it does not carry over into a later blast.
    EXPECT_FALSE(powerUps()->superBlastCanEnd);
    EXPECT_TRUE(hero()->isOnWall);
    EXPECT_EQ(hero()->isOnLeftSide, landsOnLeft);
    EXPECT_EQ(hero()->getPosition(), QZCharacterSprite::restingPosition(landsOnLeft));
    EXPECT_EQ(game()->superBlastScreenCount, 0);
    EXPECT_EQ(hero()->superBlastAnimation->getPositionY(), QZCharacterSprite::kSuperBlastHiddenY);
}

TEST_F(HeroPowerUpTest, WithoutTheSignalTheSuperBlastFliesAnotherWholeSet) {
    upgrades()->slowMoLevel = 3;
    powerUps()->activateSuperBlastMeterPowerUp();
    for (float t = 0; t < 6.1f; t += kFrame) {
        // Written again before each frame, so a signal raised during one step is gone before the
        // next. Passing exactly kFrame makes advanceClear take one step.
        powerUps()->superBlastCanEnd = false;  // the screens are not counted yet
        advanceClear(kFrame);
    }
    EXPECT_TRUE(powerUps()->superBlastActive);
    powerUps()->superBlastCanEnd = true;
    // The signal is given at about 6.1 s, just inside the second set, which ends at 12.0 s. The
    // blast is still on at about 11.9 s and over at about 12.1 s.
    advanceClear(5.8f);
    EXPECT_TRUE(powerUps()->superBlastActive);
    advanceClear(0.2f);
    EXPECT_FALSE(powerUps()->superBlastActive);
}

}  // namespace
