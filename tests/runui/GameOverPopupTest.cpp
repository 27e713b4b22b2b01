// The game over: banking the run once, its labels, the resting share and leaderboard buttons,
// and where replay, home and the upgrade button lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/QZHomeScene.h"
#include "menus/QZShopScene.h"
#include "run/QZCHaracterManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZCollectibleManager.h"

namespace {

// Drives a run from the hero's death through the revive popup to the game over, then checks what
// was stored, shown, logged and which scene follows. A test starts from a fresh run whose
// collision tick is stopped, so the hero dies only when `die()` says so. From there
// `onClickSkipBtn()` or a tap on give up opens the game over. Button handlers are mostly called
// directly; events are read back from the log and scene changes from the director after a step.
class GameOverPopupTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
    }
    // Marks the hero dead by hand and starts the delayed popup, then advances 0.05 past the delay
    // so the revive popup is already open on return. The game over still needs the skip or give up
    // button.
    void die() {
        QZGameScene::current()->characterManager->isCharacterDead = true;
        QZGameScene::current()->CallReviveFunctionAfterDelay();
        advance(QZGameScene::kDeathToPopupDelay + 0.05);
    }
    // The analytics events sent since the log was cleared that carry `text`.
    static int eventsWith(const std::string& text) {
        // Counts matching lines, not occurrences, and sees everything since the last clear, so
        // tests clear the log right before the click they measure.
        int found = 0;
        for (const std::string& line : logLines("analytics", engine::LogLevel::Debug))
            if (line.find(text) != std::string::npos) ++found;
        return found;
    }
    template <class T>
    bool running() const {
        // A run scene is a layer inside a plain scene, so the running scene itself is tried first
        // and then its first child.
        engine::Scene* scene = director()->getRunningScene();
        if (dynamic_cast<T*>(static_cast<engine::Node*>(scene))) return true;
        return !scene->getChildren().empty() && dynamic_cast<T*>(scene->getChildren().front());
    }
};

TEST_F(GameOverPopupTest, CreditsTheRunsHeartsOnceAfterAReviveCreditedSome) {
    settings::availableDiamonds.set(100);
    game()->collectibleManager->heartsCollected = 10;
    die();  // the revive popup credits the first 10
    EXPECT_EQ(settings::availableDiamonds.get(), 110);
    // `heartsCollected` is the run's total, not an increment: 10 of the 15 are already banked, so
    // only 5 are added and 110 becomes 115, not 125.
    game()->collectibleManager->heartsCollected = 15;
    ui()->onClickSkipBtn();
    EXPECT_TRUE(ui()->isGameOverShown);
    EXPECT_TRUE(ui()->isGamePaused);
    EXPECT_EQ(settings::availableDiamonds.get(), 115);
    EXPECT_EQ(ui()->popupRunHeartsLabel->getString(), "15");
    EXPECT_EQ(ui()->popupTotalHeartsLabel->getString(), "115");
    EXPECT_EQ(settings::noOfGamePlayed.get(), 1);
}

TEST_F(GameOverPopupTest, ShowsTheRunsScoreAndTheStoredHighScoreBelowWhichItStayed) {
    settings::highScore.set(900);
    game()->score = 321;
    die();
    ui()->onClickSkipBtn();
    EXPECT_EQ(ui()->popupScoreLabel->getString(), "321");
    EXPECT_EQ(ui()->popupHighScoreLabel->getString(), "900");
    EXPECT_EQ(settings::highScore.get(), 900);
}

TEST_F(GameOverPopupTest, TheLeaderboardAndShareButtonsRestForTheGuard) {
    die();
    ui()->onClickSkipBtn();
    engine::Log::clear();
    ui()->onClickLbButon();
    // One click on the leaderboard rests all three buttons together, while replay stays usable.
    for (engine::MenuItemSprite* item :
         {ui()->leaderboardItem, ui()->facebookShareItem, ui()->googlePlusShareItem})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(ui()->replayItem->isEnabled());
    EXPECT_EQ(eventsWith("Tap_Leaderboard"), 1);
    advance(0.35);
    for (engine::MenuItemSprite* item :
         {ui()->leaderboardItem, ui()->facebookShareItem, ui()->googlePlusShareItem})
        EXPECT_TRUE(item->isEnabled());
}

// Replay from the game over ends the run with "Tap_Retry"; from the pause popup it sends the
// pause event instead.
TEST_F(GameOverPopupTest, ReplaySendsTheRunEndFromTheGameOverAndThePauseEventFromThePause) {
    struct Case {
        bool fromPause;
        int retries, restarts;
    };
    for (Case c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        SCOPED_TRACE(c.fromPause ? "pause" : "game over");
        startRun();
        // The stop applies only to the live run, so it is repeated after every `startRun()`.
        stopCollisions();
        QZGameScene* old = QZGameScene::current();
        if (c.fromPause) {
            ui()->addingPausePopup();
            ASSERT_TRUE(ui()->isPausePopupOpen);
        } else {
            die();
            ui()->onClickSkipBtn();
        }
        engine::Log::clear();
        ui()->onClickOfReplayBtn();
        EXPECT_EQ(eventsWith("Tap_Retry"), c.retries);
        EXPECT_EQ(eventsWith("Restart"), c.restarts);
        step();
        // `old` is only compared, never dereferenced, because the step may have released that run.
        EXPECT_NE(QZGameScene::current(), old);
        EXPECT_TRUE(running<QZGameScene>());
    }
}

// A double tap on GIVE UP: the game over's replay button appears under the finger, and the
// second tap belongs to the gesture that opened it, so the game over stays; a later tap replays.
TEST_F(GameOverPopupTest, ADoubleTapOnGiveUpLeavesTheGameOverShowing) {
    die();
    ASSERT_NE(ui()->giveUpItem, nullptr);
    engine::MenuItem* giveUp = ui()->giveUpItem;
    // The centre of the give up button in world coordinates, kept so that every later tap lands on
    // the same point.
    const engine::Vec2 finger = giveUp->convertToWorldSpace(
        engine::Vec2(giveUp->getContentSize().width / 2, giveUp->getContentSize().height / 2));
    tap(finger);
    ASSERT_TRUE(ui()->isGameOverShown);
    QZGameScene* run = QZGameScene::current();
    engine::MenuItem* replay = ui()->replayItem;
    const engine::Vec2 low = replay->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 high = replay->convertToWorldSpace(
        engine::Vec2(replay->getContentSize().width, replay->getContentSize().height));
    // Without this overlap the early taps would miss replay, and the checks below would pass
    // without testing anything.
    ASSERT_TRUE(finger.x > low.x && finger.x < high.x && finger.y > low.y && finger.y < high.y)
        << "replay lies under the finger";
    // The waits add up: counting the extra step after each tap, the taps come at least 1, 7 and 28
    // frames after the game over opened.
    for (int frames : {1, 5, 20}) {
        step(frames);
        tap(finger);
        step();
        EXPECT_EQ(QZGameScene::current(), run) << frames << " frames after: still the game over";
        EXPECT_TRUE(ui()->isGameOverShown);
    }
    advance(0.5);
    tap(finger);
    step();
    EXPECT_NE(QZGameScene::current(), run) << "a tap of its own replays";
}

TEST_F(GameOverPopupTest, HomeAndUpgradeLeaveTheRunFromTheGameScene) {
    die();
    ui()->onClickSkipBtn();
    ui()->onClickOfHomeBtn();
    step();
    EXPECT_TRUE(running<QZHomeScene>());
    EXPECT_EQ(registry()->previousSceneName, "Game_Scene");

    // Cleared so that the second check cannot pass on the name left by the trip home.
    registry()->previousSceneName = "";
    startRun();
    stopCollisions();
    die();
    ui()->onClickSkipBtn();
    ui()->onclickPowerUpgreadeBtn();
    step();
    EXPECT_TRUE(running<QZShopScene>());
    EXPECT_EQ(registry()->previousSceneName, "Game_Scene");
}

}  // namespace
