// Run progression: the speed curve screen by screen, the saves and restores around the major
// power-ups and the high-score banner's slow-down, nested in either order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run/RunPlayFixture.h"
#include "tests/support/ParamName.h"

namespace {

// From 12.0, +0.09 per screen while at most 22.0: 112 screens pass 22.0 and stop at 22.08.
struct CurveCase {
    int screens;
    float speed;
};

class SpeedCurveTest : public RunPlayFixture, public testing::WithParamInterface<CurveCase> {};

TEST_P(SpeedCurveTest, EachScreenAddsPointZeroNineUpToTheCap) {
    for (int screen = 0; screen < GetParam().screens; ++screen) game()->updatingTheGameProgressValues();
    EXPECT_EQ(game()->screenCount, GetParam().screens);
    EXPECT_NEAR(walls()->wallSpeed, GetParam().speed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpeedCurveTest,
                         testing::Values(CurveCase{0, 12.0f}, CurveCase{1, 12.09f}, CurveCase{50, 16.5f},
                                         CurveCase{111, 21.99f}, CurveCase{112, 22.08f},
                                         CurveCase{113, 22.08f}, CurveCase{400, 22.08f}),
                         [](const testing::TestParamInfo<CurveCase>& info) {
                             return "after" + std::to_string(info.param.screens) + "screens";
                         });

class RunProgressionTest : public RunPlayFixture {
protected:
    void startWingyHeart() {
        powerUps()->wingyHeartActive = true;
        game()->updatingProgressValuesOn_WingyHeart_PowerUpPowerUp();
    }
    // The banner shown, then the frames until its slow-down began.
    bool slowDownForTheBanner() {
        ui()->isHighScoreBannerShown = true;
        return stepUntil([] { return QZGameManager::current()->uiManager->areBannerFlowersShown; });
    }
    bool bannerEnds() {
        return stepUntil([] { return !QZGameManager::current()->uiManager->isHighScoreBannerShown; });
    }
    float saved() const { return game()->returnGameSpeed(); }
};

TEST_F(RunProgressionTest, TheCapLeavesAPowerUpSpeedAloneAndTheRecycleCountsAScreen) {
    walls()->wallSpeed = 25.0f;
    game()->updatingTheGameProgressValues();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f);

    walls()->wallSpeed = 12.0f;
    step(103);  // the first recycle
    EXPECT_EQ(game()->screenCount, 2);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 12.09f);
}

// Both major power-ups: the speed before is saved, 25.0 while it runs, the save back at the end.
TEST_F(RunProgressionTest, AMajorPowerUpSavesTheSpeedAndItsEndRestoresIt) {
    struct PowerUpCase {
        const char* name;
        void (QZGameManager::*start)();
        bool QZPowerUpManger::*flag;
    };
    const PowerUpCase cases[] = {
        {"wingy heart", &QZGameManager::updatingProgressValuesOn_WingyHeart_PowerUpPowerUp,
         &QZPowerUpManger::wingyHeartActive},
        {"super blast", &QZGameManager::updatingProgressValuesOn_SuperBlast_PowerUp,
         &QZPowerUpManger::superBlastActive},
    };
    float speed = 14.5f;
    for (const PowerUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        walls()->wallSpeed = speed;
        powerUps()->*c.flag = true;
        (game()->*c.start)();
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f);
        EXPECT_FLOAT_EQ(saved(), speed);
        EXPECT_TRUE(game()->isAnyPowerUPisActivated());
        game()->updatingTheGameProgressValues();
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f) << "no progress above the cap";

        game()->resetTheProgressValuesAfterPowerUpFinishes();
        EXPECT_FLOAT_EQ(walls()->wallSpeed, speed);
        EXPECT_FALSE(powerUps()->wingyHeartActive);
        EXPECT_FALSE(powerUps()->superBlastActive);
        speed += 3.0f;
    }
}

// Nothing this run saved is never restored: the walls come back at the start speed, not a
// standing 0, after a power-up's end or a resume.
TEST_F(RunProgressionTest, RestoringBeforeAnySaveRunsAtTheStartSpeed) {
    EXPECT_FLOAT_EQ(saved(), 0.0f);
    walls()->wallSpeed = 25.0f;
    game()->resetTheProgressValuesAfterPowerUpFinishes();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, QZWallManager::kStartWallSpeed);
    walls()->wallSpeed = 0.0f;
    game()->updatingProgressValuesOnResume();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, QZWallManager::kStartWallSpeed);
    walls()->wallSpeed = 0.0f;
    game()->storeGameProgressValuesOnPowerUp();
    EXPECT_FLOAT_EQ(saved(), 0.0f) << "standing walls are never saved";
}

// The banner slows the walls to 5.0 once it has scrolled into view (below −0.6 of a segment)
// and ends below −0.8, restoring the saved speed; a save below 10 gives the start speed.
TEST_F(RunProgressionTest, TheHighScoreBannerSlowsTheWallsThenRestoresTheSpeed) {
    walls()->wallSpeed = 14.0f;
    ASSERT_TRUE(slowDownForTheBanner());
    EXPECT_LT(walls()->lowerLeftWall->getPositionY(), -0.6f * kSegmentHeight);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 5.0f);
    EXPECT_FLOAT_EQ(saved(), 14.0f);
    EXPECT_TRUE(ui()->flowersParticle) << "under the banner's flower shower";

    ASSERT_TRUE(bannerEnds());
    EXPECT_LT(walls()->lowerLeftWall->getPositionY(), -0.8f * kSegmentHeight);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 14.0f);
    EXPECT_FALSE(ui()->areBannerFlowersShown);

    for (float low : {9.9f, 5.0f}) {
        game()->storedProgressValues[QZGameManager::kStoredWallSpeedKey] = engine::Value(low);
        game()->updateWallspeedAfterHighScore();
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 12.0f) << low;
    }
    game()->storedProgressValues[QZGameManager::kStoredWallSpeedKey] = engine::Value(10.0f);
    game()->updateWallspeedAfterHighScore();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 10.0f);
}

// A banner shown while a major power-up holds 25.0 (either one): the power-up is never slowed;
// the slow-down waits for its end, then saves the speed that end brought back and restores it.
TEST_F(RunProgressionTest, ABannerDuringAPowerUpWaitsForItsEndThenSlowsTheRun) {
    struct PowerUpCase {
        const char* name;
        void (QZGameManager::*start)();
        bool QZPowerUpManger::*flag;
    };
    const PowerUpCase cases[] = {
        {"wingy heart", &QZGameManager::updatingProgressValuesOn_WingyHeart_PowerUpPowerUp,
         &QZPowerUpManger::wingyHeartActive},
        {"super blast", &QZGameManager::updatingProgressValuesOn_SuperBlast_PowerUp,
         &QZPowerUpManger::superBlastActive},
    };
    stopCollisions();
    for (const PowerUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        walls()->wallSpeed = 16.0f;
        powerUps()->*c.flag = true;
        (game()->*c.start)();
        ui()->isHighScoreBannerShown = true;
        const int screens = game()->screenCount;
        for (int frame = 0; frame < 300; ++frame) {  // past several trigger points
            step();
            ASSERT_FLOAT_EQ(walls()->wallSpeed, 25.0f) << "frame " << frame;
        }
        ASSERT_GT(game()->screenCount, screens + 2) << "the walls carried the banner's trigger by";
        EXPECT_FALSE(ui()->areBannerFlowersShown) << "the slow-down waits";
        EXPECT_TRUE(ui()->isHighScoreBannerShown);

        game()->resetTheProgressValuesAfterPowerUpFinishes();
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 16.0f);
        ASSERT_TRUE(stepUntil([] { return QZGameManager::current()->uiManager->areBannerFlowersShown; }));
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 5.0f);
        EXPECT_FLOAT_EQ(saved(), 16.0f);
        ASSERT_TRUE(bannerEnds());
        EXPECT_FLOAT_EQ(walls()->wallSpeed, 16.0f);
    }
}

// A power-up during the slow-down keeps the banner's save (otherwise it would save the 5.0 and
// its end would leave the run crawling), and the banner's end leaves it its 25.0.
TEST_F(RunProgressionTest, APowerUpDuringTheBannersSlowDownKeepsTheBannersSaveAndItsSpeed) {
    walls()->wallSpeed = 16.0f;
    ASSERT_TRUE(slowDownForTheBanner());
    startWingyHeart();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f);
    EXPECT_FLOAT_EQ(saved(), 16.0f);
    ASSERT_TRUE(bannerEnds());
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 25.0f) << "the power-up still holds the speed";
    game()->resetTheProgressValuesAfterPowerUpFinishes();
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 16.0f);
}

TEST_F(RunProgressionTest, TrackersResetAndHideOnlyWhenNoPowerUpRuns) {
    struct TrackerCase {
        bool wingy, blast, hearty, expectReset;
    };
    const TrackerCase cases[] = {{false, false, false, true},
                                 {true, false, false, false},
                                 {false, true, false, false},
                                 {false, false, true, false}};
    for (const TrackerCase& c : cases) {
        powerUps()->wingyHeartActive = c.wingy;
        powerUps()->superBlastActive = c.blast;
        powerUps()->heartyHeartActive = c.hearty;
        obstacles()->paparazziTrackerCount = 2;
        obstacles()->belanHitTracker = 1;
        ui()->trackerColumn->stopAllActions();
        game()->resetAndHidePowerUpTrackerRepresentation();
        EXPECT_EQ(obstacles()->paparazziTrackerCount == 0 && obstacles()->belanHitTracker == 0,
                  c.expectReset);
        EXPECT_EQ(ui()->trackerColumn->getNumberOfRunningActions(), c.expectReset ? 1u : 0u)
            << "the column slides away with the reset";
    }
}

}  // namespace
