// A fresh installation's first run played through the driver program to its end and the
// replay, as a player goes: the tutorial's texts freeze the run until a tap they allow, the
// tutorial ends and is stored as ended, the hero dies, the revive popup offers to keep going,
// giving up shows the game over with the run's hearts stored once, and Replay starts run 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/content/FileUtils.h"
#include "tests/driver/DriverProgram.h"

namespace {

using Step = FirstRunStep;

// The moments after the first run's steps: the revive popup's tree, the game over, the replay.
enum Line : std::size_t {
    kRevivePopupTree = static_cast<std::size_t>(Step::RevivePopup) + 1,
    kGameOver,
    kGameOverTree,
    kRevivePopupTreeAfterGivingUp,
    kReplay,
    kLineCount,
};

std::string script() {
    std::string text;
    for (const std::string& step : kFirstRunSteps) text += step + "state\n";
    return text + "tree 102\n" + tapAt(kReviveGiveUp) + "seconds 1\nstate\ntree\ntree 102\n" +
           tapAt(kGameOverReplay) + "frames 1\nstate\n";
}

// The text the data file gives tutorial entry `name`.
std::string tutorialText(const char* name) {
    engine::ValueMap texts = engine::FileUtils::shared().getValueMapFromFile(
        BRONTAIL_BINARY_DIR "/assets/Plist/tutorialDetails.plist");
    return texts[name].asValueMap()["tutorialText"].asString();
}

class FirstRunThroughDriverTest : public testing::Test {
protected:
    void SetUp() override {
        // The seed picks the heart rows' layouts: with this one the hero runs through a few.
        result = driver.run({"--seed", "1", "--clock", "1700000000", "--data",
                             driver.dataFolderWithPatterns("player", kFirstRunDeathSlots)},
                            script());
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(kLineCount)) << result.out;
    }
    const engine::Value& after(Step step) const { return result.lines[static_cast<std::size_t>(step)]; }

    DriverProgram driver;
    DriverResult result;
};

TEST_F(FirstRunThroughDriverTest, EachTutorialTextFreezesTheRunUntilATapASecondLater) {
    struct Text {
        Step shown;
        Step dismissed;
        const char* entry;
    };
    const Text texts[] = {{Step::RunStartText, Step::TextDismissed, "Run"},
                          {Step::AdBoardText, Step::AdBoardDismissed, "AdBoard"},
                          {Step::MonkeyText, Step::MonkeyDismissed, "Paparazzi2"}};
    for (const Text& text : texts) {
        SCOPED_TRACE(text.entry);
        const engine::Value& shown = after(text.shown);
        EXPECT_TRUE(at(shown, "run.tutorial.overlayVisible").asBool());
        EXPECT_EQ(at(shown, "run.tutorial.text").asString(), tutorialText(text.entry));
        EXPECT_TRUE(at(shown, "run.ui.isGamePaused").asBool());
        EXPECT_FLOAT_EQ(at(shown, "run.wallSpeed").asFloat(), 0.0f) << "the walls stand still";
        const engine::Value& dismissed = after(text.dismissed);
        EXPECT_FALSE(at(dismissed, "run.tutorial.overlayVisible").asBool());
        EXPECT_FALSE(at(dismissed, "run.ui.isGamePaused").asBool());
        EXPECT_GT(at(dismissed, "run.wallSpeed").asFloat(), 0.0f);
    }
    EXPECT_FALSE(at(after(Step::RunStartText), "settings.ShouldDisplayTutorial").asBool())
        << "the run consumed the flag";

    const engine::Value& early = after(Step::EarlyTap);
    EXPECT_TRUE(at(early, "run.tutorial.overlayVisible").asBool()) << "a tap within 1.0 s does nothing";
    EXPECT_TRUE(at(early, "run.ui.isGamePaused").asBool());
    EXPECT_TRUE(at(early, "run.hero.isOnWall").asBool()) << "nor does the hero leap";
    EXPECT_TRUE(at(early, "run.hero.isOnLeftSide").asBool());

    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"=Action:Run_Starts=Revive_type:NULL="}), 1u);
    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"=Action:TapScreentojump="}), 1u);
    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"Attempt type:"}), 0u) << "no Run_start in the tutorial";
    EXPECT_EQ(eventsSent(after(Step::AdBoardText), {"=Action:AvoidAdBoard="}), 1u);
    EXPECT_EQ(at(after(Step::AdBoardText), "settings.TutorialNum").asInt(), 2);
    EXPECT_EQ(eventsSent(after(Step::MonkeyText), {"=Action:AvoidMonkey="}), 1u);
}

TEST_F(FirstRunThroughDriverTest, TheTutorialEndsAndIsStoredAsEndedBeforeTheDeath) {
    const engine::Value& monkeyDismissed = after(Step::MonkeyDismissed);
    EXPECT_TRUE(at(monkeyDismissed, "run.tutorial.isTutorialActive").asBool());
    EXPECT_TRUE(at(monkeyDismissed, "settings.IsTutorialEnded").isNull());
    const engine::Value& over = after(Step::TutorialOver);
    EXPECT_FALSE(at(over, "run.tutorial.isTutorialActive").asBool());
    EXPECT_TRUE(at(over, "settings.IsTutorialEnded").asBool());
    EXPECT_EQ(at(over, "settings.TutorialNum").asInt(), 12);
    EXPECT_FALSE(at(over, "run.hero.isCharacterDead").asBool()) << "the hero dodged the tutorial's obstacles";
    EXPECT_FALSE(at(over, "run.tutorial.overlayVisible").asBool());
}

TEST_F(FirstRunThroughDriverTest, DeathOffersToKeepGoingAndGivingUpShowsTheGameOverWithHeartsStoredOnce) {
    const engine::Value& revive = after(Step::RevivePopup);
    EXPECT_TRUE(at(revive, "run.hero.isCharacterDead").asBool());
    EXPECT_EQ(at(revive, "registry.obstacleTypeOfDeath").asString(), "adBoard");
    EXPECT_TRUE(at(revive, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_FALSE(at(revive, "run.ui.isGameOverShown").asBool());
    EXPECT_EQ(at(revive, "run.ui.reviveCount").asInt(), 1);
    EXPECT_TRUE(showsText(result.lines[kRevivePopupTree], "Keep going"));
    EXPECT_EQ(eventsSent(revive, {"=Run_Number:1=", "=Action:Runend="}), 1u) << "the tutorial is over";
    const int runHearts = at(revive, "run.ui.creditedRunHearts").asInt();
    EXPECT_GT(runHearts, 0) << "the heart row was on the hero's wall";
    EXPECT_EQ(at(revive, "settings.availableDiamonds").asInt(), runHearts);
    EXPECT_TRUE(at(revive, "settings.noOfGamePlayed").isNull());

    const engine::Value& gameOver = result.lines[kGameOver];
    EXPECT_TRUE(at(gameOver, "run.ui.isGameOverShown").asBool());
    EXPECT_FALSE(at(gameOver, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_TRUE(showsText(result.lines[kGameOverTree], "GAME OVER"));
    EXPECT_TRUE(result.lines[kRevivePopupTreeAfterGivingUp].isNull()) << "the revive popup is gone";
    EXPECT_EQ(at(gameOver, "settings.availableDiamonds").asInt(), runHearts) << "credited once";
    EXPECT_EQ(at(gameOver, "run.ui.newlyCreditedHearts").asInt(), 0);
    EXPECT_EQ(at(gameOver, "settings.noOfGamePlayed").asInt(), 1);
    EXPECT_EQ(at(gameOver, "settings.highScore").asInt(), at(revive, "run.gameManager.score").asInt());
}

TEST_F(FirstRunThroughDriverTest, ReplayStartsRunTwoWithoutTheTutorial) {
    const engine::Value& replay = result.lines[kReplay];
    EXPECT_EQ(at(replay, "scene").asString(), "QZGameScene");
    EXPECT_EQ(at(replay, "settings.Run_Number").asInt(), 2);
    EXPECT_EQ(eventsSent(replay, {"=Run_Number:1=", "=Action:Tap_Retry="}), 1u);
    EXPECT_EQ(eventsSent(replay, {"=Run_Number:1=", "=Action:Run_Starts=Attempt type:New"}), 1u)
        << "the run number before the new run's increment";
    EXPECT_EQ(eventsSent(replay, {"First_Run_Time:"}), 0u) << "no tutorial event any more";
    EXPECT_FALSE(at(replay, "run.tutorial.isTutorialActive").asBool());
    EXPECT_TRUE(at(replay, "run.tutorial.text").isNull()) << "no overlay in a run after the tutorial";
    EXPECT_EQ(at(replay, "run.gameManager.score").asInt(), 0);
    EXPECT_EQ(at(replay, "run.ui.reviveCount").asInt(), 0);
    EXPECT_FALSE(at(replay, "run.ui.isGameOverShown").asBool());
    EXPECT_FALSE(at(replay, "run.hero.isCharacterDead").asBool());
    EXPECT_EQ(at(replay, "settings.noOfGamePlayed").asInt(), 1);
    EXPECT_EQ(at(replay, "settings.availableDiamonds").asInt(),
              at(result.lines[kGameOver], "settings.availableDiamonds").asInt());
}

}  // namespace
