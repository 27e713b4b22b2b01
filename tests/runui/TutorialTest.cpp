// The first-run tutorial: a fresh installation's run opens with text 0 over a frozen run; a tap
// within 1.0 s of a text does nothing, the first one after it dismisses the text and resumes
// the run; the ad board and monkey texts come from the data file; a run without the tutorial
// has no overlay.
#include <gtest/gtest.h>

#include <string>

#include "app/QZSettingsCatalogue.h"
#include "engine/content/FileUtils.h"
#include "engine/ui/Label.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZWallManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZTutorialLayer.h"
#include "tests/run/RunSceneFixture.h"

namespace {

constexpr engine::Vec2 kTapPoint{384, 600};

class TutorialTest : public RunSceneFixture {
protected:
    // A run of a fresh installation: the tutorial is due.
    QZGameScene* startTutorialRun() {
        settings::ShouldDisplayTutorial.set(true);
        QZGameScene* run = startRun();
        stopCollisions();
        return run;
    }
    static QZTutorailManager* tutorial() { return game()->tutorialManager; }
    static QZTutorialLayer* overlay() { return tutorial()->tutorialLayer; }
    static QZCharacterSprite* hero() { return QZGameScene::current()->characterManager->character; }
    static std::string shownText() { return overlay()->tutorialTextLabel->getString(); }
    // The text the shipped data file holds under `name`.
    static std::string fileText(const std::string& name) {
        engine::ValueMap root =
            engine::FileUtils::shared().getValueMapFromFile(QZTutorailManager::kDetailsFile);
        return root.at(name).asValueMap().at(QZTutorailManager::kTextKey).asString();
    }
    static bool runFrozen() { return ui()->isGamePaused && game()->wallManager->wallSpeed == 0.0f; }
};

TEST_F(TutorialTest, AFreshInstallationsRunOpensWithTextZeroOverAFrozenRun) {
    QZGameScene* run = startTutorialRun();
    EXPECT_TRUE(tutorial()->isTutorialActive);
    EXPECT_TRUE(tutorial()->isTutorialStartedThisRun);
    EXPECT_FALSE(settings::ShouldDisplayTutorial.get()) << "the run consumes the flag";
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getParent(), run);
    EXPECT_EQ(overlay()->getLocalZOrder(), QZTutorailManager::kLayerZOrder);
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_EQ(shownText(), fileText("Run"));
    EXPECT_FALSE(shownText().empty());
    EXPECT_TRUE(runFrozen());
    EXPECT_FALSE(tutorial()->isTextDismissable);
}

TEST_F(TutorialTest, WithoutTheTutorialDueTheRunHasNoOverlayAndIsNotFrozen) {
    QZGameScene* run = startRun();
    EXPECT_FALSE(tutorial()->isTutorialActive);
    EXPECT_FALSE(tutorial()->isTutorialStartedThisRun);
    EXPECT_EQ(overlay(), nullptr);
    for (engine::Node* child : run->getChildren()) EXPECT_EQ(dynamic_cast<QZTutorialLayer*>(child), nullptr);
    EXPECT_FALSE(ui()->isGamePaused);
    EXPECT_TRUE(tutorial()->tutorialDetails.empty()) << "no file is read";
}

struct TapCase {
    const char* what;
    double after;  // seconds after the text showed
    bool dismissed;
};

const TapCase kTaps[] = {
    {"at once", 0.0, false},
    {"just before one second", 0.9, false},
    {"just after one second", 1.1, true},
    {"much later", 5.0, true},
};

TEST_F(TutorialTest, ATapDismissesTheTextOnlyOnceOneSecondHasPassed) {
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(c.what);
        startTutorialRun();
        advance(c.after);
        tap(kTapPoint);
        EXPECT_EQ(overlay()->isVisible(), !c.dismissed);
        EXPECT_EQ(runFrozen(), !c.dismissed);
        EXPECT_FALSE(tutorial()->isTextDismissable) << "dismissing clears it; before 1.0 s it was never set";
        EXPECT_EQ(hero()->getLocalZOrder(), QZTutorialLayer::kHeroZOrderOverOverlay)
            << "the overlay lifts the hero on every touch";
        leaveRun();
    }
}

TEST_F(TutorialTest, AnEarlyTapLeavesTheTextAndALaterTapStillDismissesIt) {
    startTutorialRun();
    advance(0.5);
    tap(kTapPoint);
    ASSERT_TRUE(overlay()->isVisible());
    advance(0.6);
    EXPECT_TRUE(tutorial()->isTextDismissable);
    tap(kTapPoint);
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_FALSE(runFrozen());
    EXPECT_GT(game()->wallManager->wallSpeed, 0.0f);
}

struct TextCase {
    int index;
    const char* name;
};

const TextCase kTexts[] = {{2, "AdBoard"}, {4, "Paparazzi2"}};

// The ad board and monkey texts come later in the run: each shows its own text, freezes the
// run again and makes the step ready one second later.
TEST_F(TutorialTest, TheAdBoardAndMonkeyTextsFreezeTheRunUntilATapAfterOneSecond) {
    startTutorialRun();
    advance(1.1);
    tap(kTapPoint);
    ASSERT_FALSE(runFrozen());
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        tutorial()->isTutorialStepReady = false;  // as placing the tutorial monkey does
        tutorial()->getTheTutorialTextDetailsFromTheDict(c.index, QZTutorailManager::kTextKey);
        EXPECT_TRUE(overlay()->isVisible());
        EXPECT_EQ(shownText(), fileText(c.name));
        EXPECT_TRUE(runFrozen());
        advance(0.5);
        EXPECT_FALSE(tutorial()->isTutorialStepReady);
        tap(kTapPoint);
        EXPECT_TRUE(overlay()->isVisible());
        advance(0.6);
        EXPECT_TRUE(tutorial()->isTutorialStepReady);
        tap(kTapPoint);
        EXPECT_FALSE(overlay()->isVisible());
        EXPECT_FALSE(runFrozen());
        advance(0.5);  // the hero lands from the dismissing tap's leap
    }
}

TEST_F(TutorialTest, AMissingTextShowsEmptyAndStillFreezesTheRun) {
    startTutorialRun();
    advance(1.1);
    tap(kTapPoint);
    tutorial()->getTheTutorialTextDetailsFromTheDict(20, QZTutorailManager::kTextKey);  // no such name
    EXPECT_EQ(shownText(), "");
    EXPECT_TRUE(runFrozen());
    tutorial()->getTheTutorialTextDetailsFromTheDict(0, "noSuchKey");
    EXPECT_EQ(shownText(), "");
    EXPECT_FALSE(logLines(QZGameManager::kLogTag, engine::LogLevel::Error).empty());
}

TEST(TutorialNamesTest, IndicesNameTheDataFilesKeysAndOthersAreEmpty) {
    const std::pair<int, const char*> names[] = {
        {0, "Run"},    {1, "Coridor"},        {2, "AdBoard"},        {4, "Paparazzi2"},
        {7, "Monkey"}, {12, "ShieldPowerup"}, {15, "EndOfTutorial"}, {-1, ""},
        {16, ""}};
    for (const auto& [index, name] : names)
        EXPECT_EQ(QZTutorailManager::getTheTutorailName(index), name) << index;
}

}  // namespace
