// The defeat trackers: three monkey jump kills toward the super blast, the villain's reward,
// and the power-ups during which nothing counts.
#include <gtest/gtest.h>

#include "tests/world/ObstacleFixture.h"

namespace {

class PowerUpTrackerTest : public ObstacleFixture {};

TEST_F(PowerUpTrackerTest, ThreeMonkeyJumpKillsShowOneTwoThreeOfThreeAndStartTheSuperBlast) {
    const char* texts[] = {"1/3", "2/3", "3/3"};
    const int counts[] = {1, 2, 0};
    for (int kill = 0; kill < 3; ++kill) {
        EXPECT_FALSE(powerUps()->superBlastActive) << "before kill " << kill + 1;
        obstacles()->updatePaparazziPowerUpTracker();
        EXPECT_EQ(obstacles()->shownTrackerText(), texts[kill]);
        EXPECT_EQ(obstacles()->shownTrackerIcon(), QKObstacleManager::kMonkeyTrackerIcon);
        EXPECT_EQ(obstacles()->paparazziTrackerCount, counts[kill]);
    }
    EXPECT_TRUE(powerUps()->superBlastActive);
    EXPECT_TRUE(powerUps()->usedSuperBlast);
}

TEST_F(PowerUpTrackerTest, AVillainDefeatStartsTheWingyHeart) {
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_TRUE(powerUps()->wingyHeartActive);
}

TEST_F(PowerUpTrackerTest, AFirstMonkeyKillClearsAHalfCountedBelanTracker) {
    obstacles()->belanHitTracker = 2;
    obstacles()->updatePaparazziPowerUpTracker();
    EXPECT_EQ(obstacles()->belanHitTracker, 0);
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 1);
}

TEST_F(PowerUpTrackerTest, ADefeatedVillainResetsBothTrackers) {
    obstacles()->paparazziTrackerCount = 2;
    obstacles()->belanHitTracker = 1;
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 0);
    EXPECT_EQ(obstacles()->belanHitTracker, 0);
}

struct BlockingCase {
    const char* name;
    bool QZPowerUpManger::*flag;
};

void PrintTo(const BlockingCase& c, std::ostream* os) { *os << c.name; }

class TrackerBlockedTest : public ObstacleFixture, public testing::WithParamInterface<BlockingCase> {};

TEST_P(TrackerBlockedTest, NothingCountsWhileAPowerUpRuns) {
    obstacles()->paparazziTrackerCount = 1;
    obstacles()->belanHitTracker = 1;
    powerUps()->*GetParam().flag = true;
    obstacles()->updatePaparazziPowerUpTracker();
    obstacles()->updateBelanHitTracker();
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 1);
    EXPECT_EQ(obstacles()->belanHitTracker, 1);
    EXPECT_EQ(obstacles()->shownTrackerText(), "");
}

INSTANTIATE_TEST_SUITE_P(PowerUps, TrackerBlockedTest,
                         testing::Values(BlockingCase{"wingy heart", &QZPowerUpManger::wingyHeartActive},
                                         BlockingCase{"super blast", &QZPowerUpManger::superBlastActive},
                                         BlockingCase{"hearty heart", &QZPowerUpManger::heartyHeartActive}));

}  // namespace
