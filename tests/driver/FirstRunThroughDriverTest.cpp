// A fresh installation's first run played through the driver program to its end and the
// replay, as a player goes: the tutorial's texts freeze the run until a tap they allow, the
// first landing is praised, the tutorial ends and is stored as ended with its two closing
// texts, the hero dies, the revive popup offers to keep going,
// giving up shows the game over with the run's hearts stored once, and Replay starts run 2.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/content/FileUtils.h"
#include "tests/driver/DriverProgram.h"

namespace {

using Step = FirstRunStep;

// Each step of the first run prints a state line and then the scene's tree; after them come
// the game over (its state, its tree, the revive popup looked for) and the replay.
constexpr std::size_t kLinesPerStep = 2;
enum Line : std::size_t {
    kGameOver = (static_cast<std::size_t>(Step::RevivePopup) + 1) * kLinesPerStep,
    kGameOverTree,
    kRevivePopupTreeAfterGivingUp,
    kReplay,
    kLineCount,
};

// Builds the input for the whole session. Every printing command adds one entry to result.lines,
// so adding, dropping or moving one here means changing kLinesPerStep or Line as well.
std::string script() {
    std::string text;
    // The step's own text has to end its last line, because "state" is appended directly to it.
    for (const std::string& step : kFirstRunSteps) text += step + "state\ntree\n";
    // The four prints fill kGameOver, kGameOverTree, kRevivePopupTreeAfterGivingUp and kReplay in
    // that order. The second of waiting comes before the game over is read, and one frame passes
    // before the replay is.
    return text + tapAt(kReviveGiveUp) + "seconds 1\nstate\ntree\ntree 102\n" + tapAt(kGameOverReplay) +
           "frames 1\nstate\n";
}

// The text the data file gives tutorial entry `name`.
std::string tutorialText(const char* name) {
    // The expected words come from the data file instead of being spelled out here, so rewording
    // an entry needs no change in the tests.
    engine::ValueMap texts = engine::FileUtils::shared().getValueMapFromFile(
        BRONTAIL_BINARY_DIR "/assets/Plist/tutorialDetails.plist");
    return texts[name].asValueMap()["tutorialText"].asString();
}

// GoogleTest builds a new fixture for every test, so each one plays the whole script again and
// then only reads the recorded lines.
class FirstRunThroughDriverTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running. The accessors below rely on that,
    // as they index result.lines without checking bounds.
    void SetUp() override {
        // The seed picks the heart rows' layouts: with this one the hero runs through a few.
        result = driver.run({"--seed", "1", "--clock", "1700000000", "--data",
                             driver.dataFolderWithPatterns("player", kFirstRunDeathSlots)},
                            script());
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(kLineCount)) << result.out;
    }
    const engine::Value& after(Step step) const {
        return result.lines[static_cast<std::size_t>(step) * kLinesPerStep];
    }
    const engine::Value& treeAfter(Step step) const {
        return result.lines[static_cast<std::size_t>(step) * kLinesPerStep + 1];
    }

    DriverProgram driver;
    DriverResult result;
};

// Compares the state while each text is up with the state after its tap: overlay, pause and wall
// speed have to change together. The tap that comes too early is checked separately below.
TEST_F(FirstRunThroughDriverTest, EachTutorialTextFreezesTheRunUntilATapASecondLater) {
    struct Text {
        Step shown;
        Step dismissed;
        const char* entry;
    };
    // The last column is the key in the data file, which need not resemble the step's name: the
    // monkey's text is stored under "Paparazzi2".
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
    // The flag is already off while the first text is still up, so it is cleared at the start of
    // the run and not at the tutorial's end.
    EXPECT_FALSE(at(after(Step::RunStartText), "settings.ShouldDisplayTutorial").asBool())
        << "the run consumed the flag";

    // The hero still being on the left wall shows that the early tap was swallowed entirely,
    // neither closing the text nor passing through as a jump.
    const engine::Value& early = after(Step::EarlyTap);
    EXPECT_TRUE(at(early, "run.tutorial.overlayVisible").asBool()) << "a tap within 1.0 s does nothing";
    EXPECT_TRUE(at(early, "run.ui.isGamePaused").asBool());
    EXPECT_TRUE(at(early, "run.hero.isOnWall").asBool()) << "nor does the hero leap";
    EXPECT_TRUE(at(early, "run.hero.isOnLeftSide").asBool());

    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"=Action:Run_Starts=Revive_type:NULL="}), 1u);
    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"=Action:TapScreentojump="}), 1u);
    // The start event of an ordinary run carries "Attempt type:", as the replay test below
    // expects; here the tutorial's own start event takes its place.
    EXPECT_EQ(eventsSent(after(Step::RunStartText), {"Attempt type:"}), 0u) << "no Run_start in the tutorial";
    EXPECT_EQ(eventsSent(after(Step::AdBoardText), {"=Action:AvoidAdBoard="}), 1u);
    // The stored progress has moved on while the text is still showing; by the end of the tutorial
    // it reaches 12.
    EXPECT_EQ(at(after(Step::AdBoardText), "settings.TutorialNum").asInt(), 2);
    EXPECT_EQ(eventsSent(after(Step::MonkeyText), {"=Action:AvoidMonkey="}), 1u);
}

// The praise follows the first landing only; the tutorial's end shows "get up", then "rise",
// each a sprite on the run scene over the middle of the screen, and brings the hero down from
// the tutorial's raised z-order to just above the walls' objects.
TEST_F(FirstRunThroughDriverTest, TheFirstLandingIsPraisedAndTheTutorialsEndShowsItsTwoTexts) {
    // Each text is expected in two consecutive samples, once shown and once about to end. A step
    // that is missing from this map must show none of the three sprites.
    const std::map<Step, const char*> shown = {
        {Step::PraiseShown, "GoodJobTxt.png"}, {Step::PraiseEnding, "GoodJobTxt.png"},
        {Step::TutorialOver, "GetUpTxt.png"},  {Step::GetUpEnding, "GetUpTxt.png"},
        {Step::RiseShown, "RiseTxt.png"},      {Step::RiseEnding, "RiseTxt.png"},
    };
    // Goes through every step, not only the mapped ones, so a text that appears early or lingers
    // too long is caught too.
    for (std::size_t index = 0; index <= static_cast<std::size_t>(Step::RevivePopup); ++index) {
        const Step step = static_cast<Step>(index);
        SCOPED_TRACE("step " + std::to_string(index));
        const engine::ValueVector& layers = at(treeAfter(step), "children").asValueVector();
        // Fatal on purpose, since front() on an empty list would be undefined.
        ASSERT_EQ(layers.size(), 1u);
        const engine::Value& run = layers.front();
        ASSERT_EQ(at(run, "class").asString(), "QZGameScene");
        auto text = shown.find(step);
        for (const char* frame : {"GoodJobTxt.png", "GetUpTxt.png", "RiseTxt.png"}) {
            const bool expected = text != shown.end() && std::string(text->second) == frame;
            // The search covers the whole tree and the count must be exact, so a second copy of an
            // expected text fails just like a missing one.
            std::vector<const engine::Value*> sprites = nodesWith(treeAfter(step), "frame", frame);
            ASSERT_EQ(sprites.size(), expected ? 1u : 0u) << frame;
            if (!expected) continue;
            // nodesWith gives pointers into the recorded tree, so equal pointers mean the very
            // same node was found under the run scene.
            EXPECT_EQ(nodesWith(run, "frame", frame).front(), sprites.front()) << "on the run scene";
            EXPECT_FLOAT_EQ(at(*sprites.front(), "world.x").asFloat(), 384.0f);
            // 0.7 * 1212 is 848.4, which has no exact float form; EXPECT_FLOAT_EQ allows for the
            // rounding.
            EXPECT_FLOAT_EQ(at(*sprites.front(), "world.y").asFloat(), 0.7f * 1212.0f);
            EXPECT_EQ(at(*sprites.front(), "zOrder").asInt(), 0);
            EXPECT_TRUE(at(*sprites.front(), "visible").asBool());
        }
    }
    // The hero starts on the left wall, so the first leap lands him on the right one and the
    // second brings him back to the left.
    EXPECT_FALSE(at(after(Step::TextDismissed), "run.hero.isOnWall").asBool()) << "the first leap";
    EXPECT_TRUE(at(after(Step::FirstLanding), "run.hero.isOnWall").asBool());
    EXPECT_FALSE(at(after(Step::FirstLanding), "run.hero.isOnLeftSide").asBool());
    EXPECT_TRUE(at(after(Step::SecondLanding), "run.hero.isOnWall").asBool());
    EXPECT_TRUE(at(after(Step::SecondLanding), "run.hero.isOnLeftSide").asBool());

    // at(0) throws when no hero is in the tree, which GoogleTest reports as a failure.
    auto heroZOrder = [&](Step step) {
        return at(*nodesWith(treeAfter(step), "class", "QZCharacterSprite").at(0), "zOrder").asInt();
    };
    // The overlay is already gone at this step, but the tutorial is still active, so the raised
    // order has to last until the tutorial itself ends.
    EXPECT_GT(heroZOrder(Step::MonkeyDismissed), 11) << "raised over the tutorial's overlay";
    EXPECT_EQ(heroZOrder(Step::TutorialOver), 11);
    EXPECT_EQ(heroZOrder(Step::RiseGone), 11);
}

// Brackets the moment of the ending between two neighbouring samples: still active after the
// monkey's text is dismissed, over and stored at TutorialOver.
TEST_F(FirstRunThroughDriverTest, TheTutorialEndsAndIsStoredAsEndedBeforeTheDeath) {
    const engine::Value& monkeyDismissed = after(Step::MonkeyDismissed);
    EXPECT_TRUE(at(monkeyDismissed, "run.tutorial.isTutorialActive").asBool());
    // Null means the key was never written, which is stricter than reading it as false.
    EXPECT_TRUE(at(monkeyDismissed, "settings.IsTutorialEnded").isNull());
    const engine::Value& over = after(Step::TutorialOver);
    EXPECT_FALSE(at(over, "run.tutorial.isTutorialActive").asBool());
    EXPECT_TRUE(at(over, "settings.IsTutorialEnded").asBool());
    EXPECT_EQ(at(over, "settings.TutorialNum").asInt(), 12);
    EXPECT_FALSE(at(over, "run.hero.isCharacterDead").asBool()) << "the hero dodged the tutorial's obstacles";
    EXPECT_FALSE(at(over, "run.tutorial.overlayVisible").asBool());
}

// Compares the state at the revive popup with the one after giving up, to tell what the death
// itself stores from what the game over adds.
TEST_F(FirstRunThroughDriverTest, DeathOffersToKeepGoingAndGivingUpShowsTheGameOverWithHeartsStoredOnce) {
    const engine::Value& revive = after(Step::RevivePopup);
    EXPECT_TRUE(at(revive, "run.hero.isCharacterDead").asBool());
    EXPECT_EQ(at(revive, "registry.obstacleTypeOfDeath").asString(), "adBoard");
    EXPECT_TRUE(at(revive, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_FALSE(at(revive, "run.ui.isGameOverShown").asBool());
    // The count is already 1 while the popup is merely open, before the player has chosen
    // anything.
    EXPECT_EQ(at(revive, "run.ui.reviveCount").asInt(), 1);
    EXPECT_TRUE(showsText(treeAfter(Step::RevivePopup), "Keep going"));
    EXPECT_EQ(eventsSent(revive, {"=Run_Number:1=", "=Action:Runend="}), 1u) << "the tutorial is over";
    // The amount depends on the hearts met on the way, so it is read from the run and not fixed
    // here. A fresh installation starts with no hearts, which is why the balance must equal it.
    const int runHearts = at(revive, "run.ui.creditedRunHearts").asInt();
    EXPECT_GT(runHearts, 0) << "the heart row was on the hero's wall";
    EXPECT_EQ(at(revive, "settings.availableDiamonds").asInt(), runHearts);
    // Games played is still unwritten at the popup and becomes 1 only with the game over.
    EXPECT_TRUE(at(revive, "settings.noOfGamePlayed").isNull());

    const engine::Value& gameOver = result.lines[kGameOver];
    EXPECT_TRUE(at(gameOver, "run.ui.isGameOverShown").asBool());
    EXPECT_FALSE(at(gameOver, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_TRUE(showsText(result.lines[kGameOverTree], "GAME OVER"));
    EXPECT_TRUE(result.lines[kRevivePopupTreeAfterGivingUp].isNull()) << "the revive popup is gone";
    // With 5 hearts collected, the balance would be 5 at the popup and must still be 5 here;
    // crediting again would make it 10.
    EXPECT_EQ(at(gameOver, "settings.availableDiamonds").asInt(), runHearts) << "credited once";
    EXPECT_EQ(at(gameOver, "run.ui.newlyCreditedHearts").asInt(), 0);
    EXPECT_EQ(at(gameOver, "settings.noOfGamePlayed").asInt(), 1);
    // No earlier score exists on a fresh installation, so the score at the death must become the
    // high score.
    EXPECT_EQ(at(gameOver, "settings.highScore").asInt(), at(revive, "run.gameManager.score").asInt());
}

// Checks both sides of a replay: the run's own state starts over, while the settings carry on from
// the game over.
TEST_F(FirstRunThroughDriverTest, ReplayStartsRunTwoWithoutTheTutorial) {
    const engine::Value& replay = result.lines[kReplay];
    EXPECT_EQ(at(replay, "scene").asString(), "QZGameScene");
    // The stored number is already 2, although the retry and start events checked next were sent
    // while it was still 1.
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
    // Starting again must neither credit the finished run's hearts once more nor lose them.
    EXPECT_EQ(at(replay, "settings.availableDiamonds").asInt(),
              at(result.lines[kGameOver], "settings.availableDiamonds").asInt());
}

}  // namespace
