// A few seconds of a run played through the driver program, as a player would: taps switch
// the hero's wall, each recycle of the walls is one screen and speeds the walls up, the score
// ticks 10 a second.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/DriverProgram.h"

namespace {

// Each second: a tap, the rest of the second, a state line. The first screen takes 103 frames
// at 12 points a frame; the next ones a little less as the walls speed up.
struct Second {
    int screens;
    bool onLeftSide;
};
const Second kSeconds[] = {
    {0, false}, {1, true}, {1, false}, {2, true}, {2, false}, {3, true},
};

TEST(RunPlayTest, TapsSwitchWallsAndEveryRecycleIsAScreen) {
    // Heart rows only: the hero leaps on the taps alone, never steered round an obstacle.
    std::string script = kPastTheTutorialIntoARun + "state\n";
    for (std::size_t i = 0; i < std::size(kSeconds); ++i) script += "tap 384 606\nframes 59\nstate\n";
    DriverProgram driver;
    DriverResult result =
        driver.run({"--seed", "3", "--data", driver.dataFolderWithPatterns("player", "CL_HR")}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), std::size(kSeconds) + 1);

    const engine::Value& start = result.lines[0];
    EXPECT_EQ(at(start, "scene").asString(), "QZGameScene");
    EXPECT_TRUE(at(start, "run.hero.isOnLeftSide").asBool());
    EXPECT_FLOAT_EQ(at(start, "run.gameManager.wallWidth").asFloat(), 64.0f);
    for (std::size_t i = 0; i < std::size(kSeconds); ++i) {
        SCOPED_TRACE("second " + std::to_string(i + 1));
        const engine::Value& state = result.lines[i + 1];
        const int screens = at(state, "run.gameManager.screenCount").asInt();
        EXPECT_EQ(screens, kSeconds[i].screens);
        EXPECT_NEAR(at(state, "run.wallSpeed").asFloat(), 12.0f + 0.09f * static_cast<float>(screens), 1e-4f);
        EXPECT_EQ(at(state, "run.hero.isOnLeftSide").asBool(), kSeconds[i].onLeftSide);
        EXPECT_TRUE(at(state, "run.hero.isOnWall").asBool());
        EXPECT_FALSE(at(state, "run.hero.isCharacterDead").asBool());
        EXPECT_NEAR(at(state, "run.gameManager.score").asInt(), 10 * static_cast<int>(i + 1), 1);
    }
}

}  // namespace
