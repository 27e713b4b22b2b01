// A run played end to end through the driver program, as a player would: the walls recycle
// screen after screen, each one speeds the run up and hands its pattern's objects to the
// managers, the score ticks, a tap makes the hero leap; and a pattern override in the data
// folder is the file the run plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Value.h"
#include "tests/driver/DriverProgram.h"

namespace {

// The walls move 12 points a frame at first: a screen passes about every 102 frames. The
// patterns hang heart rows only, so the unsteered hero lives through the whole run.
const std::string kScript = kPastTheTutorialIntoARun +
                            "state\n"
                            "seconds 6\nstate\n"
                            "tap 384 600\nframes 30\nstate\n"
                            "seconds 6\nstate\n";

class RunPlayedThroughDriverTest : public testing::Test {
protected:
    DriverProgram driver;
};

TEST_F(RunPlayedThroughDriverTest, ScreensPassTheScoreTicksAndTheHeroLeaps) {
    DriverResult result = driver.run({"--seed", "11", "--clock", "1700000000", "--verbose", "--data",
                                      driver.dataFolderWithPatterns("player", "CL_HR")},
                                     kScript);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    const engine::Value& start = result.lines[0];
    const engine::Value& sixSeconds = result.lines[1];
    const engine::Value& afterTheLeap = result.lines[2];
    const engine::Value& end = result.lines[3];

    EXPECT_EQ(at(start, "run.gameManager.screenCount").asInt(), 0);
    EXPECT_TRUE(at(start, "run.hero.isOnLeftSide").asBool());

    int screens = at(sixSeconds, "run.gameManager.screenCount").asInt();
    EXPECT_EQ(screens, 3) << "360 frames at 12 points and a little more each screen";
    EXPECT_NEAR(at(sixSeconds, "run.gameManager.score").asInt(), 60, 1);
    EXPECT_NEAR(at(sixSeconds, "run.wallSpeed").asDouble(), 12.0 + 0.09 * screens, 1e-4);
    EXPECT_EQ(at(sixSeconds, "run.gameManager.patternLevel").asString(), "Easy");
    EXPECT_EQ(at(sixSeconds, "settings.patternInfo").asInt(), 1) << "the override in the data folder";

    EXPECT_FALSE(at(afterTheLeap, "run.hero.isOnLeftSide").asBool());
    EXPECT_TRUE(at(afterTheLeap, "run.hero.isOnWall").asBool());

    EXPECT_GT(at(end, "run.gameManager.screenCount").asInt(), screens + 2);
    EXPECT_NEAR(at(end, "run.gameManager.score").asInt(), 125, 2);
    EXPECT_FALSE(at(end, "run.hero.isCharacterDead").asBool());
    // Every screen so far was a pattern screen with its heart row.
    EXPECT_GE(countOf(result.err, "QZCollectibleManager::addingCollectiblesViaPatternLogic"), 3u)
        << result.err;
}

TEST_F(RunPlayedThroughDriverTest, APatternOverrideInTheDataFolderIsWhatTheRunPlays) {
    DriverResult result =
        driver.run({"--data", driver.dataFolderWithPatterns("player", "CF_FF"), "--verbose"},
                   kPastTheTutorialIntoARun + "seconds 8\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(at(result.lines[0], "settings.patternInfo").asInt(), 1);
    int screens = at(result.lines[0], "run.gameManager.screenCount").asInt();
    EXPECT_GE(screens, 4);
    EXPECT_EQ(countOf(result.err, "QZCrazyFanManager::addingCrazyFanViaPatternLogic(kind 10 at {1, 0.85})"),
              static_cast<std::size_t>(screens))
        << "one fan a screen, every screen";
    EXPECT_EQ(countOf(result.err, ": placement arrives at the"), static_cast<std::size_t>(screens));
}

}  // namespace
