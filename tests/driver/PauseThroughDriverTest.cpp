// The pause popup played through the driver program, as a player goes: the HUD's pause button
// stops the run under the popup, a tap beside its buttons does nothing, Resume lets the run go
// on, Back pauses again and a return from the background adds no second popup; Replay from the
// popup starts a new run and Home leads to the home scene, each with its pause event and no
// run-end event. A dead hero gets no popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tests/driver/DriverProgram.h"

namespace {

// The lines of the scenario's script, in order.
enum Line : std::size_t {
    kRunning,                // a second into the run
    kPaused,                 // the pause button tapped
    kPopupTree,              // tree 102
    kPausedTree,             // the whole scene
    kThreeSecondsLater,      // still paused
    kThreeSecondsLaterTree,  // the whole scene
    kTappedBeside,           // a tap on the backdrop beside the popup's buttons
    kResumed,                // Resume tapped
    kPopupTreeAfterResume,   // tree 102
    kRunningAgain,           // 1.5 s later
    kPausedByBack,           // Back pressed
    kReturned,               // the app went to the background and came back
    kReturnedTree,           // the whole scene
    kReplayed,               // Replay tapped on the popup
    kPopupTreeAfterReplay,   // tree 102
    kLineCount,
};

std::string script() {
    return kPastTheTutorialIntoARun + "seconds 1\nstate\n" + tapAt(kRunPauseButton) +
           "state\ntree 102\ntree\n" + "seconds 3\nstate\ntree\n" + tapAt(kPauseBesideTheButtons) +
           "frames 1\nstate\n" + tapAt(kPauseResume) + "state\ntree 102\nseconds 1.5\nstate\nback\nstate\n" +
           "background\nseconds 1\nforeground\nframes 1\nstate\ntree\nseconds 1\n" + tapAt(kPauseReplay) +
           "frames 1\nstate\ntree 102\n";
}

// The pause event puts its action last in its attribute string.
std::size_t pauseEventsSent(const engine::Value& state, const std::string& action) {
    const std::string ending = "=Action:" + action;
    std::size_t count = 0;
    for (const engine::Value& event : at(state, "analytics").asValueVector()) {
        const std::string& attributes = event.asString();
        if (attributes.size() >= ending.size() &&
            attributes.compare(attributes.size() - ending.size(), ending.size(), ending) == 0)
            ++count;
    }
    return count;
}

// The world positions of the walls' segments in a `tree` line.
std::vector<float> wallHeights(const engine::Value& tree) {
    std::vector<float> heights;
    for (const char* wall : {"QZLeftWallSpite", "QZRightWallSprite"})
        for (const engine::Value* segment : nodesWith(tree, "class", wall))
            heights.push_back(at(*segment, "world.y").asFloat());
    return heights;
}

// How many pause popups a `tree` line holds: their backdrops and their titles.
std::size_t pausePopupsIn(const engine::Value& tree) {
    std::size_t backdrops = nodesWith(tree, "frame", "QZSemiTrnsBg.png").size();
    EXPECT_EQ(nodesWith(tree, "text", "PAUSED").size(), backdrops);
    return backdrops;
}

// The hero runs past heart rows only, so nothing ends the run on its own.
class PauseThroughDriverTest : public testing::Test {
protected:
    void SetUp() override {
        result =
            driver.run({"--seed", "3", "--data", driver.dataFolderWithPatterns("player", "CL_HR")}, script());
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(kLineCount)) << result.out;
    }
    const engine::Value& line(Line index) const { return result.lines[index]; }

    DriverProgram driver;
    DriverResult result;
};

TEST_F(PauseThroughDriverTest, ThePauseButtonStopsTheRunUnderThePopup) {
    const engine::Value& running = line(kRunning);
    EXPECT_FALSE(at(running, "run.ui.isGamePaused").asBool());
    EXPECT_TRUE(at(running, "run.hero.isOnLeftSide").asBool());
    const int score = at(running, "run.gameManager.score").asInt();
    EXPECT_GT(score, 0);

    const engine::Value& paused = line(kPaused);
    EXPECT_TRUE(at(paused, "run.ui.isPausePopupOpen").asBool());
    EXPECT_TRUE(at(paused, "run.ui.isGamePaused").asBool());
    EXPECT_EQ(pauseEventsSent(paused, "Paused"), 1u);
    const engine::Value& popup = line(kPopupTree);
    EXPECT_EQ(at(popup, "frame").asString(), "QZSemiTrnsBg.png");
    for (const char* text : {"PAUSED", "REPLAY", "HOME", "HIGH SCORE", "SCORE"})
        EXPECT_TRUE(showsText(popup, text)) << text;
    EXPECT_EQ(nodesWith(popup, "frame", "QZPalyBtn.png").size(), 2u) << "the resume button's images";
    EXPECT_TRUE(showsText(popup, std::to_string(score))) << "the score when paused";

    for (Line still : {kThreeSecondsLater, kTappedBeside}) {
        SCOPED_TRACE(still);
        EXPECT_TRUE(at(line(still), "run.ui.isPausePopupOpen").asBool());
        EXPECT_FLOAT_EQ(at(line(still), "run.wallSpeed").asFloat(), 0.0f);
        EXPECT_EQ(at(line(still), "run.gameManager.score").asInt(), score);
        EXPECT_TRUE(at(line(still), "run.hero.isOnLeftSide").asBool());
        EXPECT_TRUE(at(line(still), "analytics").asValueVector().empty());
    }
    EXPECT_FALSE(wallHeights(line(kPausedTree)).empty());
    EXPECT_EQ(wallHeights(line(kThreeSecondsLaterTree)), wallHeights(line(kPausedTree)))
        << "the walls stand still";
}

TEST_F(PauseThroughDriverTest, ResumeRemovesThePopupAndTheRunGoesOnWithoutTheTapBesideIt) {
    const engine::Value& resumed = line(kResumed);
    EXPECT_FALSE(at(resumed, "run.ui.isPausePopupOpen").asBool());
    EXPECT_FALSE(at(resumed, "run.ui.isGamePaused").asBool());
    EXPECT_EQ(pauseEventsSent(resumed, "Resume"), 1u);
    EXPECT_TRUE(line(kPopupTreeAfterResume).isNull()) << "the popup is gone";
    EXPECT_GT(at(resumed, "run.wallSpeed").asFloat(), 0.0f);

    const engine::Value& again = line(kRunningAgain);
    EXPECT_GT(at(again, "run.gameManager.score").asInt(), at(resumed, "run.gameManager.score").asInt());
    EXPECT_GT(at(again, "run.gameManager.screenCount").asInt(),
              at(resumed, "run.gameManager.screenCount").asInt());
    EXPECT_TRUE(at(again, "run.hero.isOnWall").asBool());
    EXPECT_TRUE(at(again, "run.hero.isOnLeftSide").asBool()) << "the tap beside the buttons made no leap";
}

TEST_F(PauseThroughDriverTest, BackPausesAndTheReturnFromTheBackgroundAddsNoSecondPopup) {
    const engine::Value& byBack = line(kPausedByBack);
    EXPECT_TRUE(at(byBack, "run.ui.isPausePopupOpen").asBool());
    EXPECT_EQ(pauseEventsSent(byBack, "Paused"), 1u);

    const engine::Value& returned = line(kReturned);
    EXPECT_TRUE(at(returned, "animating").asBool());
    EXPECT_TRUE(at(returned, "run.ui.isPausePopupOpen").asBool());
    EXPECT_EQ(pauseEventsSent(returned, "Paused"), 0u);
    EXPECT_EQ(pausePopupsIn(line(kReturnedTree)), 1u);
    EXPECT_EQ(at(returned, "run.gameManager.score").asInt(), at(byBack, "run.gameManager.score").asInt());
}

TEST_F(PauseThroughDriverTest, ReplayFromThePopupStartsANewRunWithARestartEventAndNoRunEnd) {
    const engine::Value& replayed = line(kReplayed);
    EXPECT_EQ(at(replayed, "scene").asString(), "QZGameScene");
    EXPECT_EQ(at(replayed, "settings.Run_Number").asInt(), 2);
    EXPECT_EQ(pauseEventsSent(replayed, "Restart"), 1u);
    EXPECT_EQ(eventsSent(replayed, {"=Action:Tap_Retry="}), 0u);
    EXPECT_EQ(eventsSent(replayed, {"=Run_Number:1=", "=Action:Run_Starts=Attempt type:New"}), 1u);
    EXPECT_TRUE(line(kPopupTreeAfterReplay).isNull());
    EXPECT_FALSE(at(replayed, "run.ui.isPausePopupOpen").asBool());
    EXPECT_FALSE(at(replayed, "run.ui.isGamePaused").asBool());
    EXPECT_EQ(at(replayed, "run.gameManager.score").asInt(), 0);
    EXPECT_TRUE(at(replayed, "settings.noOfGamePlayed").isNull()) << "no game over was shown";
}

TEST(PauseHomeThroughDriverTest, HomeFromThePopupLeadsHomeWithAHomeEventAndNoRunEnd) {
    DriverProgram driver;
    DriverResult result =
        driver.run({"--seed", "3", "--data", driver.dataFolderWithPatterns("player", "CL_HR")},
                   kPastTheTutorialIntoARun + "seconds 1\n" + tapAt(kRunPauseButton) + "seconds 1\n" +
                       tapAt(kPauseHome) + "frames 1\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 1u);
    const engine::Value& home = result.lines[0];
    EXPECT_EQ(at(home, "scene").asString(), "QZHomeScene");
    EXPECT_EQ(pauseEventsSent(home, "Paused"), 1u);
    EXPECT_EQ(pauseEventsSent(home, "Home"), 1u);
    EXPECT_EQ(eventsSent(home, {"=Action:Tap_Home="}), 0u);
    EXPECT_EQ(at(home, "registry.previousSceneName").asString(), "Game_Scene");
    EXPECT_FALSE(at(home, "registry.isGameSceneShowing").asBool());
}

// The hero leaps onto the wall of an ad board and dies on it; in the second before the revive
// popup, neither the pause button nor Back opens the pause popup.
TEST(PauseHomeThroughDriverTest, ADeadHeroGetsNoPausePopup) {
    DriverProgram driver;
    DriverResult result =
        driver.run({"--seed", "1", "--data", driver.dataFolderWithPatterns("player", "OS_AB")},
                   kPastTheTutorialIntoARun + "seconds 0.5\n" + tapAt(kRunAnywhere) + "seconds 3.7\nstate\n" +
                       tapAt(kRunPauseButton) + "back\nstate\nseconds 1\nstate\ntree\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    const engine::Value& dead = result.lines[0];
    EXPECT_TRUE(at(dead, "run.hero.isCharacterDead").asBool());
    EXPECT_FALSE(at(dead, "run.ui.isGamePaused").asBool()) << "no popup yet";

    const engine::Value& asked = result.lines[1];
    EXPECT_FALSE(at(asked, "run.ui.isPausePopupOpen").asBool());
    EXPECT_FALSE(at(asked, "run.ui.isGamePaused").asBool());
    EXPECT_EQ(pauseEventsSent(asked, "Paused"), 0u);

    EXPECT_TRUE(at(result.lines[2], "run.ui.isRevivePopupOpen").asBool()) << "the death goes its way";
    EXPECT_FALSE(at(result.lines[2], "run.ui.isPausePopupOpen").asBool());
    EXPECT_TRUE(nodesWith(result.lines[3], "text", "PAUSED").empty());
}

}  // namespace
