// The pause popup: what opening it suspends and shows, when it is refused, resuming, and the
// global z-orders the run's popups take while the tutorial's overlay covers the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "tests/run/RunSceneFixture.h"
#include "tests/runui/NoticeQueries.h"

namespace {

// The first label in `root`'s subtree showing `text`, or null.
engine::Label* findLabel(engine::Node* root, const std::string& text) {
    // The search is depth first and tests a node before its children, so when two labels show the
    // same text the one met first in child order wins. A node that is no label fails the cast and
    // is only walked through. `root` itself must not be null, as its children are read without a
    // check.
    if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return label;
    for (engine::Node* child : root->getChildren())
        if (engine::Label* found = findLabel(child, text)) return found;
    return nullptr;
}

// Each test begins in a started run with collisions stopped, so the pause popup is the only thing
// a test has to account for.
class PausePopupTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
    }
    // The popup hangs from the scene under this one tag, so null means that no popup is on screen.
    // Tests that go on to read the backdrop assert on it first or have just opened a popup.
    static engine::Node* backdrop() {
        return QZGameScene::current()->getChildByTag(QZUIManager::kPopupBackdropTag);
    }
    // The actions of the "Game_Pause" events sent since the log was cleared (the only event
    // whose blank "Lifetime_Day" comes right before its action).
    static std::vector<std::string> pauseEvents() {
        // A line ending in "Lifetime_Day: =Action:Paused" gives "Paused". Everything after the
        // marker is kept, so this works only while the action is the last thing on the line.
        const std::string marker = "Lifetime_Day: =Action:";
        std::vector<std::string> actions;
        for (const std::string& line : logLines("analytics", engine::LogLevel::Debug))
            if (std::size_t at = line.find(marker); at != std::string::npos)
                actions.push_back(line.substr(at + marker.size()));
        return actions;
    }
    // Counts the taps since the last clearCalls(), so a test that wants an exact number has to
    // clear the calls first.
    static std::size_t tapSounds() {
        std::size_t taps = 0;
        for (const engine::AudioCall& call : audio().calls())
            if (call.name == "playEffect" && call.file.name == QZSoundManager::kButtonTap) ++taps;
        return taps;
    }
};

TEST_F(PausePopupTest, OpeningSuspendsTheRunAndShowsTheScoresAsTheyWereAtThePause) {
    settings::highScore.set(4321);
    // The run needs a second to earn a score above zero. With a score of 0 the label could match
    // without ever having been filled from the run.
    advance(1.0);
    const long score = game()->score;
    ASSERT_GT(score, 0);
    // Both records are emptied just before the opening, so that the single "Paused" event and the
    // single tap sound below can come from nothing else.
    engine::Log::clear();
    audio().clearCalls();

    ui()->addingPausePopup();

    EXPECT_TRUE(ui()->isPausePopupOpen);
    EXPECT_TRUE(ui()->isGamePaused);
    EXPECT_FALSE(ui()->pauseButton->isEnabled());
    ASSERT_NE(backdrop(), nullptr);
    EXPECT_EQ(backdrop()->getLocalZOrder(), 100);
    EXPECT_EQ(ui()->popupHighScoreLabel->getString(), "4321");
    EXPECT_EQ(ui()->popupScoreLabel->getString(), std::to_string(score));
    // The search starts at the backdrop and not at the scene, so a label elsewhere in the run with
    // the same text cannot satisfy it.
    for (const char* text : {"HIGH SCORE", "SCORE", "PAUSED", "REPLAY", "HOME"})
        EXPECT_NE(findLabel(backdrop(), text), nullptr) << text;
    for (engine::MenuItemSprite* item : {ui()->resumeItem, ui()->pauseReplayItem, ui()->pauseHomeItem}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(pauseEvents(), std::vector<std::string>{"Paused"});
    EXPECT_EQ(tapSounds(), 1u);

    // Two seconds are far longer than the run needed to score, so an unchanged number shows that
    // the tick is held and not merely slow.
    advance(2.0);
    EXPECT_EQ(game()->score, score) << "the score tick rests while the popup shows";
    EXPECT_EQ(ui()->popupScoreLabel->getString(), std::to_string(score));
}

TEST_F(PausePopupTest, IsRefusedWhilePausedOrDeadAndNeverStacks) {
    struct Case {
        const char* what;
        bool paused, dead;
    };
    for (Case c :
         {Case{"already paused by another popup", true, false}, Case{"after the death", false, true}}) {
        SCOPED_TRACE(c.what);
        // A new run for each case drops the state the previous one left. The run started after the
        // loop depends on this too, as the popup has to open there although the last case marked
        // its hero dead.
        startRun();
        stopCollisions();
        // Only the flag is set and no popup is built, so a backdrop found afterwards could come
        // only from the call under test.
        ui()->isGamePaused = c.paused;
        QZGameScene::current()->characterManager->isCharacterDead = c.dead;
        engine::Log::clear();
        ui()->addingPausePopup();
        EXPECT_FALSE(ui()->isPausePopupOpen);
        EXPECT_EQ(backdrop(), nullptr);
        EXPECT_TRUE(pauseEvents().empty());
    }
    startRun();
    stopCollisions();
    ui()->addingPausePopup();
    ui()->addingPausePopup();
    // Going to the background or coming back also leads to the pause popup, so it must respect one
    // that is already open, just as a second direct call must.
    ui()->checkGameEnterBackgroundOrForeground();
    // Counting the tagged children matters here: backdrop() returns one node even if several were
    // stacked.
    EXPECT_EQ(notices::sceneChildrenTagged(QZUIManager::kPopupBackdropTag).size(), 1u);
}

TEST_F(PausePopupTest, ResumeRemovesThePopupAndTheRunGoesOn) {
    ui()->addingPausePopup();
    const long score = game()->score;
    // Cleared after the opening, so the list expected below holds "Resume" alone and not the
    // "Paused" before it.
    engine::Log::clear();
    ui()->onClickOfResumeBtn();
    EXPECT_FALSE(ui()->isPausePopupOpen);
    EXPECT_FALSE(ui()->isGamePaused);
    EXPECT_TRUE(ui()->pauseButton->isEnabled());
    EXPECT_EQ(backdrop(), nullptr);
    EXPECT_EQ(pauseEvents(), std::vector<std::string>{"Resume"});
    advance(1.0);
    // `score` was read while the run was paused, so a higher value can only have been earned after
    // the resume.
    EXPECT_GT(game()->score, score);
    ui()->addingPausePopup();
    EXPECT_TRUE(ui()->isPausePopupOpen) << "it opens again once resumed";
}

TEST_F(PausePopupTest, BackTwiceOpensThenResumes) {
    engine::Log::clear();
    // The same key does both jobs, and the popup's state decides which. The event list at the end
    // checks that each press did one thing, in this order.
    pressBack();
    EXPECT_TRUE(ui()->isPausePopupOpen);
    pressBack();
    EXPECT_FALSE(ui()->isPausePopupOpen);
    EXPECT_FALSE(ui()->isGamePaused);
    EXPECT_EQ(pauseEvents(), (std::vector<std::string>{"Paused", "Resume"}));
}

TEST_F(PausePopupTest, TheResumeButtonAnswersATapOnceItHasSettled) {
    ui()->addingPausePopup();
    advance(1.5);  // the panel's entrance
    engine::MenuItemSprite* resume = ui()->resumeItem;
    // The item sits inside the popup's panel, so its centre is worked out in its own coordinates
    // and then converted to the world coordinates that tap() is given.
    engine::Vec2 centre = resume->convertToWorldSpace(
        engine::Vec2(resume->getContentSize().width / 2, resume->getContentSize().height / 2));
    tap(centre);
    EXPECT_FALSE(ui()->isPausePopupOpen);
    EXPECT_EQ(backdrop(), nullptr);
}

TEST_F(PausePopupTest, ATapBesideItsButtonsDoesNotMakeTheHeroLeapOnResume) {
    advance(1.0);
    QZCharacterSprite* hero = QZGameScene::current()->characterManager->character;
    // The comparison at the end means something only if the hero starts on a wall, so the test
    // stops here otherwise.
    ASSERT_TRUE(hero->isOnWall);
    const bool side = hero->isOnLeftSide;
    ui()->addingPausePopup();
    advance(1.5);
    tap({20, 20});  // the backdrop's lower left corner, far from the buttons
    ui()->onClickOfResumeBtn();
    // A touch kept from the pause would have a second to show itself. The two checks cover both
    // outcomes: a hero still in the air, and one that has landed on the opposite side.
    advance(1.0);
    EXPECT_TRUE(hero->isOnWall);
    EXPECT_EQ(hero->isOnLeftSide, side);
}

TEST_F(PausePopupTest, HomeFromThePauseSendsThePauseEventNotTheRunEnd) {
    ui()->addingPausePopup();
    engine::Log::clear();
    ui()->onClickOfHomeBtn();
    EXPECT_EQ(pauseEvents(), std::vector<std::string>{"Home"});
    EXPECT_FALSE(ui()->isPausePopupOpen);
    // Leaving through Home must not also report the end of a run, so every analytics line since
    // the tap is searched for that other event's name.
    for (const std::string& line : logLines("analytics", engine::LogLevel::Debug))
        EXPECT_EQ(line.find("Tap_Home"), std::string::npos) << line;
}

// While the tutorial's overlay covers the run, each popup's nodes draw by global z-orders:
// 20 the backdrop, 21 the panels, 22 texts and buttons, 23 the buttons' icons and captions.
class PopupTutorialZOrderTest : public PausePopupTest {
protected:
    // A missing label fails the test but does not crash it: -1 is returned, which equals none of
    // the orders expected below.
    static float zOf(const std::string& text) {
        engine::Label* label = findLabel(QZGameScene::current(), text);
        EXPECT_NE(label, nullptr) << text;
        return label ? label->getGlobalZOrder() : -1.0f;
    }
    // Plays a death without an obstacle: the flag is set, the delayed revive is asked for, and the
    // delay plus 0.05 s passes so that the popup is open on return.
    void die() {
        QZGameScene::current()->characterManager->isCharacterDead = true;
        QZGameScene::current()->CallReviveFunctionAfterDelay();
        advance(QZGameScene::kDeathToPopupDelay + 0.05);
    }
};

TEST_F(PopupTutorialZOrderTest, ThePausePopupDrawsAboveTheOverlay) {
    // Set before the popup opens, so that its nodes are built with the overlay already active.
    game()->tutorialManager->isTutorialActive = true;
    ui()->addingPausePopup();
    EXPECT_EQ(backdrop()->getGlobalZOrder(), 20.0f);
    for (engine::Node* panel : backdrop()->getChildren()) EXPECT_EQ(panel->getGlobalZOrder(), 21.0f);
    for (const char* text : {"HIGH SCORE", "SCORE", "PAUSED"}) EXPECT_EQ(zOf(text), 22.0f) << text;
    EXPECT_EQ(ui()->popupScoreLabel->getGlobalZOrder(), 22.0f);
    for (engine::MenuItemSprite* item : {ui()->resumeItem, ui()->pauseReplayItem, ui()->pauseHomeItem}) {
        EXPECT_EQ(item->getGlobalZOrder(), 22.0f);
        // The image is a node with a global order of its own, so the item's value says nothing
        // about it and both are checked.
        EXPECT_EQ(item->getNormalImage()->getGlobalZOrder(), 22.0f);
    }
    for (const char* text : {"REPLAY", "HOME"}) EXPECT_EQ(zOf(text), 23.0f) << text;
}

TEST_F(PopupTutorialZOrderTest, TheReviveAndGameOverPopupsDrawAboveTheOverlay) {
    game()->tutorialManager->isTutorialActive = true;
    die();
    EXPECT_EQ(backdrop()->getGlobalZOrder(), 20.0f);
    EXPECT_EQ(zOf("Keep going"), 22.0f);
    EXPECT_EQ(zOf("OR"), 22.0f);
    EXPECT_EQ(zOf("HIGH SCORE"), 22.0f);
    EXPECT_EQ(zOf("TOTAL"), 22.0f);
    EXPECT_EQ(zOf("WATCH AD"), 23.0f);
    EXPECT_EQ(zOf("GIVE UP!"), 23.0f);
    EXPECT_EQ(ui()->giveUpItem->getGlobalZOrder(), 22.0f);

    // Giving up replaces the revive popup with the game-over popup, so one death covers both. From
    // here on the labels belong to the second popup.
    ui()->onClickSkipBtn();
    EXPECT_EQ(zOf("GAME OVER"), 22.0f);
    EXPECT_EQ(zOf("POWERUP UPGRADE"), 23.0f);
    EXPECT_EQ(zOf("COLLECTED"), 22.0f);
    EXPECT_EQ(ui()->replayItem->getGlobalZOrder(), 22.0f);
    // Sharing sits at the panels' level, one below the replay button's 22.
    EXPECT_EQ(ui()->facebookShareItem->getGlobalZOrder(), 21.0f);
    EXPECT_EQ(ui()->popupScoreLabel->getParent()->getGlobalZOrder(), 21.0f) << "the popup itself";
}

TEST_F(PopupTutorialZOrderTest, WithoutTheTutorialThePopupsKeepTheDrawingOrderOfTheirParents) {
    ui()->addingPausePopup();
    EXPECT_EQ(backdrop()->getGlobalZOrder(), 0.0f);
    EXPECT_EQ(zOf("PAUSED"), 0.0f);
    // The pause is lifted before the death, so the revive popup opens from a running game and its
    // order is checked without the overlay as well.
    ui()->onClickOfResumeBtn();
    die();
    EXPECT_EQ(zOf("GIVE UP!"), 0.0f);
}

}  // namespace
