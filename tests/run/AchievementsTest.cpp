// The achievements a run reports when it is built, from the stored values.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "tests/run/RunBridgeFixture.h"

namespace {

// Builds a run over chosen stored values and compares the achievement numbers it reports, order
// included. Each table row carries a step that writes settings and the list expected from them;
// the parameterised test runs that step, empties the list of reports, creates the scene and reads
// the list again. A separate test calls unlockAchievement directly on a live run to show that
// achievements already reported are reported again.
struct AchievementCase {
    const char* name;
    std::function<void()> store;
    std::vector<int> expected;
};

void PrintTo(const AchievementCase& c, std::ostream* os) { *os << c.name; }

// The numeric rows pair the value just below a threshold with the threshold itself. Game counts
// report only the highest tier reached (500 gives 2 without 1), while hearts add up: 2500 gives
// both 9 and 8, with 9 first.
const AchievementCase kCases[] = {
    {"FreshInstallation", [] {}, {}},
    {"NineGames", [] { settings::noOfGamePlayed.set(9); }, {}},
    {"TenGames", [] { settings::noOfGamePlayed.set(10); }, {1}},
    {"FourHundredNinetyNineGames", [] { settings::noOfGamePlayed.set(499); }, {1}},
    {"FiveHundredGames", [] { settings::noOfGamePlayed.set(500); }, {2}},
    {"NineHundredNinetyNineGames", [] { settings::noOfGamePlayed.set(999); }, {2}},
    {"ThousandGames", [] { settings::noOfGamePlayed.set(1000); }, {3}},
    {"NineBanners", [] { settings::highScoreBeated.set(9); }, {}},
    {"TenBanners", [] { settings::highScoreBeated.set(10); }, {7}},
    {"FourHundredNinetyNineHearts", [] { settings::totalHeartCollected.set(499); }, {}},
    {"FiveHundredHearts", [] { settings::totalHeartCollected.set(500); }, {8}},
    {"TwoThousandFourHundredNinetyNineHearts", [] { settings::totalHeartCollected.set(2499); }, {8}},
    {"TwoThousandFiveHundredHearts", [] { settings::totalHeartCollected.set(2500); }, {9, 8}},
    {"RevivedTwice", [] { settings::revivedTwice.set(true); }, {4}},
    {"AllPowerUpsUpgraded", [] { settings::isAllPowerUpUpgraded.set(true); }, {5}},
    {"AllPowerUpsCollected", [] { settings::collecedAllPowerUp.set(true); }, {6}},
    {"RevivedByVideo", [] { settings::revivedByWatchAd.set(true); }, {10}},
    {"Everything",
     [] {
         // Each counter is past its highest threshold in the table, which yields one games tier
         // but both heart tiers.
         settings::noOfGamePlayed.set(5000);
         settings::revivedTwice.set(true);
         settings::isAllPowerUpUpgraded.set(true);
         settings::collecedAllPowerUp.set(true);
         settings::highScoreBeated.set(40);
         settings::totalHeartCollected.set(9000);
         settings::revivedByWatchAd.set(true);
     },
     {3, 4, 5, 6, 7, 9, 8, 10}},
};

class AchievementsTest : public RunBridgeFixture, public testing::WithParamInterface<AchievementCase> {};

TEST_P(AchievementsTest, ARunReportsWhatTheStoredValuesEarnInOrder) {
    GetParam().store();
    // Reading the list also empties it, so what is compared below comes from the scene's creation
    // alone.
    takeAchievements();
    QZGameScene::createScene();
    EXPECT_EQ(takeAchievements(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, AchievementsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AchievementCase>& info) { return info.param.name; });

class AchievementRepeatsTest : public RunBridgeFixture {};

TEST_F(AchievementRepeatsTest, EachCallReportsEverythingEarnedAgain) {
    settings::noOfGamePlayed.set(10);
    QZGameScene* scene = startRun();
    // Drops the 1 reported while the run was built, leaving one entry for each direct call below.
    takeAchievements();
    scene->unlockAchievement();
    scene->unlockAchievement();
    EXPECT_EQ(takeAchievements(), (std::vector<int>{1, 1}));
}

}  // namespace
