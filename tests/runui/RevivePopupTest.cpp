// The revive flow: offers and prices per death, paying, the 0.5 s guard, the not-enough-hearts
// popup, giving up, the Back key and the rewarded-video notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"
#include "platform/TolmekMediationSDK.h"
#include "run/QZCHaracterManager.h"
#include "run/QZScoreManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZCollectibleManager.h"

namespace {

// Plays deaths and revives on a live run: a test sets the stored hearts, lets die() open the
// popup, calls the click handlers or posts the video notifications directly, then reads the
// interface's flags, the settings and the backdrop. expectRunning() holds the state that a revive
// by hearts and one by video share. The stored hearts must be set before the pay tap. The price
// follows the number of offers made in the run, so a test that needs the first price starts a new
// run.
class RevivePopupTest : public RunSceneFixture {
protected:
    // A quiet run: no obstacle kills the hero unless a test does.
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        // A stray death would open another offer and raise the price the tests count on.
        stopCollisions();
    }
    // The hero dies and the 1.0 s to the popup pass.
    void die() {
        // The flag is set by hand because collisions are off. The call below opens the popup
        // without it, but expectRunning() needs a dead hero to see that a revive clears the flag.
        QZGameScene::current()->characterManager->isCharacterDead = true;
        QZGameScene::current()->CallReviveFunctionAfterDelay();
        // The extra 0.05 s carries the clock past the delay, so the popup is already open when
        // this returns.
        advance(QZGameScene::kDeathToPopupDelay + 0.05);
    }
    static bool backdropShows() {
        // Both revive popups hang under this tag, so true means one of them is up, not which.
        return QZGameScene::current()->getChildByTag(QZUIManager::kPopupBackdropTag) != nullptr;
    }
    // Every label's text and every sprite's frame under `node`.
    static void collect(const engine::Node* node, std::vector<std::string>& texts,
                        std::vector<const engine::SpriteFrame*>& frames) {
        // With no popup up, the backdrop lookup gives null; the lists then stay empty and the
        // caller's expectations fail instead of the test crashing.
        if (node == nullptr) return;
        if (auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(label->getString());
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(node))
            frames.push_back(sprite->getSpriteFrame());
        for (const engine::Node* child : node->getChildren()) collect(child, texts, frames);
    }
    // Reads a flag, so it gives 1 while the game over is shown and cannot tell one request from
    // several.
    static int gameOversAsked() { return ui()->isGameOverShown ? 1 : 0; }
    static void pressBack() { QZGameScene::current()->onKeyReleased(engine::KeyCode::Back, nullptr); }
    // Tests check the result right after this call without stepping a frame, so they rely on the
    // observers running inside it.
    static void post(const char* notification) {
        engine::NotificationCenter::shared().postNotification(notification);
    }
    // Checked without advancing the clock: a revive has to take full effect within the click or
    // the notification that causes it.
    static void expectRunning() {
        EXPECT_FALSE(ui()->isRevivePopupOpen);
        EXPECT_FALSE(ui()->isGamePaused);
        EXPECT_FALSE(backdropShows());
        EXPECT_FALSE(QZGameScene::current()->characterManager->isCharacterDead);
        EXPECT_TRUE(ui()->pauseButton->isEnabled());
    }
};

TEST(RevivePrices, RiseWithEachOfferAndStayAtTheLast) {
    struct Case {
        int count, price;
    };
    // Offers count from 1. Count 6 lies past the five prices and count 0 before them, and both get
    // the last price, 1000.
    for (Case c :
         {Case{1, 50}, Case{2, 100}, Case{3, 200}, Case{4, 500}, Case{5, 1000}, Case{6, 1000}, Case{0, 1000}})
        EXPECT_EQ(QZUIManager::revivePriceFor(c.count), c.price) << "count " << c.count;
}

TEST_F(RevivePopupTest, FivePaidRevivesCostTheTableThenTheSixthDeathEndsTheRun) {
    const int prices[] = {50, 100, 200, 500, 1000};
    // 50 + 100 + 200 + 500 + 1000 = 1850, so the fifth payment empties the store exactly.
    settings::availableDiamonds.set(1850);
    int left = 1850;
    for (int price : prices) {
        die();
        ASSERT_TRUE(ui()->isRevivePopupOpen);
        ASSERT_TRUE(backdropShows());
        EXPECT_TRUE(ui()->isGamePaused);
        EXPECT_FALSE(ui()->pauseButton->isEnabled());
        EXPECT_EQ(ui()->reviveCost, price);
        ui()->onClickOfReviveBtn();
        left -= price;
        EXPECT_EQ(settings::availableDiamonds.get(), left);
        expectRunning();
        advance(QZUIManager::kKeepGoingGuard + 0.05);
    }
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(settings::revivedTwice.get());
    engine::Log::clear();
    // The empty store is not what ends the run here: with too few hearts the popup still opens, as
    // other tests show. After five revives no offer is made at all.
    die();
    EXPECT_FALSE(ui()->isRevivePopupOpen);
    EXPECT_FALSE(backdropShows());
    EXPECT_EQ(gameOversAsked(), 1);
}

TEST_F(RevivePopupTest, ThePopupWaitsOneSecondAfterTheDeath) {
    // Only the delayed call is made, without marking the hero dead. The checks fall 0.1 s before
    // the delay ends and 0.05 s after it.
    QZGameScene::current()->CallReviveFunctionAfterDelay();
    advance(QZGameScene::kDeathToPopupDelay - 0.1);
    EXPECT_FALSE(ui()->isRevivePopupOpen);
    advance(0.15);
    EXPECT_TRUE(ui()->isRevivePopupOpen);
    // The count rises when the offer opens, before anything is paid.
    EXPECT_EQ(ui()->reviveCount, 1);
}

TEST_F(RevivePopupTest, ExactlyTheCostRevivesAndLeavesNothing) {
    // The boundary case: a store equal to the price is enough, while 49 is refused in a later
    // test.
    settings::availableDiamonds.set(50);
    die();
    ui()->onClickOfReviveBtn();
    EXPECT_EQ(settings::availableDiamonds.get(), 0);
    expectRunning();
    EXPECT_FALSE(settings::revivedTwice.get()) << "only the second revive sets it";
}

TEST_F(RevivePopupTest, TwoTapsWithinTheGuardPayOnce) {
    settings::availableDiamonds.set(500);
    die();
    ui()->onClickOfReviveBtn();
    ui()->onClickOfReviveBtn();  // within 0.5 s
    // One price of 50 is gone from 500; a second payment would leave less than 450.
    EXPECT_EQ(settings::availableDiamonds.get(), 450);
    // The guard outlasts the popup it protects and ends by time alone.
    EXPECT_TRUE(ui()->isKeepGoingInputBlocked);
    advance(QZUIManager::kKeepGoingGuard + 0.05);
    EXPECT_FALSE(ui()->isKeepGoingInputBlocked);
}

TEST_F(RevivePopupTest, TooFewHeartsOpenTheNotEnoughPopupWhichOnlyGivesUp) {
    settings::availableDiamonds.set(49);
    die();
    ui()->onClickOfReviveBtn();
    EXPECT_EQ(settings::availableDiamonds.get(), 49);
    EXPECT_FALSE(ui()->isRevivePopupOpen);
    EXPECT_TRUE(ui()->isNotEnoughHeartsPopupOpen);
    EXPECT_TRUE(backdropShows());
    EXPECT_TRUE(ui()->isGamePaused);
    EXPECT_EQ(ui()->reviveItem, nullptr);
    engine::Log::clear();
    // Called straight after the pay tap with no time passing, so giving up does not wait for the
    // guard.
    ui()->onClickSkipBtn();
    EXPECT_FALSE(ui()->isNotEnoughHeartsPopupOpen);
    EXPECT_FALSE(backdropShows());
    EXPECT_EQ(gameOversAsked(), 1);
}

// The not-enough-hearts popup says why: the hearts the player has against the price, under an
// empty heart, with where hearts come from; at the second death the price has risen.
TEST_F(RevivePopupTest, TheNotEnoughPopupShowsTheHeartsHeldAndThePrice) {
    struct Case {
        int deathsPaid;  // revives bought before the death that finds too few hearts
        int held;
        const char* price;
    };
    // In the second case the store starts at 1 * 50 + 80 = 130. The first revive takes 50 and
    // leaves 80, which is short of the second price, 100.
    for (Case c : {Case{0, 37, "50"}, Case{1, 80, "100"}}) {
        SCOPED_TRACE("revives paid: " + std::to_string(c.deathsPaid));
        // Each case gets a fresh fixture, so its first offer costs 50 again.
        RunSceneFixture::TearDown();
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
        // Holds for at most one paid revive, since the second would cost 100 rather than 50.
        settings::availableDiamonds.set(c.deathsPaid * 50 + c.held);
        for (int paid = 0; paid < c.deathsPaid; ++paid) {
            die();
            ui()->onClickOfReviveBtn();
            advance(QZUIManager::kKeepGoingGuard + 0.05);
        }
        die();
        ui()->onClickOfReviveBtn();
        ASSERT_TRUE(ui()->isNotEnoughHeartsPopupOpen);
        std::vector<std::string> texts;
        std::vector<const engine::SpriteFrame*> frames;
        // Only the nodes under the backdrop are searched, so a label elsewhere in the scene
        // showing the same number cannot satisfy the checks.
        collect(QZGameScene::current()->getChildByTag(QZUIManager::kPopupBackdropTag), texts, frames);
        auto shows = [&texts](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        EXPECT_TRUE(shows("YOU HAVE"));
        EXPECT_TRUE(shows(std::to_string(c.held)));
        EXPECT_TRUE(shows("REVIVE COSTS"));
        EXPECT_TRUE(shows(c.price));
        const engine::SpriteFrame* emptyHeart =
            engine::SpriteFrameCache::shared().getSpriteFrameByName("NotEnoughHeartsIcon.png");
        // Checked first so that the search below looks for a real frame and not for null.
        ASSERT_NE(emptyHeart, nullptr);
        EXPECT_NE(std::find(frames.begin(), frames.end(), emptyHeart), frames.end());
        EXPECT_EQ(settings::availableDiamonds.get(), c.held) << "nothing is taken";
    }
}

// Back gives up from either revive popup, guard or not, and is ignored while a video is asked.
TEST_F(RevivePopupTest, BackGivesUpFromEitherPopupButNotWhileAVideoIsAsked) {
    struct Case {
        const char* name;
        int hearts;
        bool payFirst;  // the pay tap: revive or the not-enough popup
    };
    for (Case c : {Case{"revive popup", 1000, false}, Case{"not enough hearts", 0, true}}) {
        SCOPED_TRACE(c.name);
        settings::availableDiamonds.set(c.hearts);
        startRun();
        stopCollisions();
        die();
        // With 0 hearts the pay tap swaps the revive popup for the not-enough one, which is how
        // the second case reaches it.
        if (c.payFirst) ui()->onClickOfReviveBtn();
        ui()->isVideoRequestPending = true;
        engine::Log::clear();
        pressBack();
        EXPECT_EQ(gameOversAsked(), 0);
        EXPECT_TRUE(backdropShows());
        ui()->isVideoRequestPending = false;
        pressBack();
        EXPECT_EQ(gameOversAsked(), 1);
        EXPECT_FALSE(ui()->isRevivePopupOpen);
        EXPECT_FALSE(ui()->isNotEnoughHeartsPopupOpen);
        EXPECT_FALSE(backdropShows());
        // Giving up costs nothing, whichever popup it is done from.
        EXPECT_EQ(settings::availableDiamonds.get(), c.hearts);
    }
}

// Without a video the Java side's alert shows and the buttons answer at once.
TEST_F(RevivePopupTest, NoVideoLeavesThePopupUsable) {
    settings::availableDiamonds.set(100);
    die();
    ui()->onClickWatchAdBtn();
    EXPECT_FALSE(ui()->isKeepGoingInputBlocked);
    EXPECT_FALSE(ui()->isVideoRequestPending);
    EXPECT_FALSE(ui()->isWaitingForReviveVideo);
    EXPECT_FALSE(settings::watchingAdForRevive.get());
    EXPECT_TRUE(ui()->isRevivePopupOpen);
    // No time passes after the failed request, so this payment shows that no guard was left
    // behind.
    ui()->onClickOfReviveBtn();
    EXPECT_EQ(settings::availableDiamonds.get(), 50);
    expectRunning();
}

// This program has no Java side, so a started video is the state the watch-ad tap leaves when
// the bridge reports one: a revive video awaited.
TEST_F(RevivePopupTest, AClosedVideoLeavesThePopupAndPayingStillRevives) {
    settings::availableDiamonds.set(100);
    die();
    ui()->isWaitingForReviveVideo = true;
    post(TolmekMediationSDK::kVideoCloseNotification);
    EXPECT_TRUE(ui()->isRevivePopupOpen);
    EXPECT_TRUE(backdropShows());
    ui()->onClickOfReviveBtn();
    EXPECT_EQ(settings::availableDiamonds.get(), 50);
    expectRunning();
    // Hearts paid for this revive, so the mark of a revive by video stays unset.
    EXPECT_FALSE(settings::revivedByWatchAd.get());
}

// A video closed without its reward, then the popup closed another way: a reward arriving after
// that revives nothing, whichever way the popup went.
TEST_F(RevivePopupTest, ALateRewardAfterThePopupClosedIsIgnored) {
    struct Case {
        const char* how;
        int hearts;
        bool revived;  // by the hearts paid
    };
    for (Case c : {Case{"paid with hearts", 100, true}, Case{"too few hearts", 10, false}}) {
        SCOPED_TRACE(c.how);
        startRun();
        stopCollisions();
        settings::availableDiamonds.set(c.hearts);
        // Cleared for each case, so that the check after the late reward cannot see an earlier
        // value.
        settings::revivedByWatchAd.set(false);
        die();
        ui()->isWaitingForReviveVideo = true;
        post(TolmekMediationSDK::kVideoCloseNotification);
        ui()->onClickOfReviveBtn();
        // Both outcomes of the pay tap end the wait, so the reward posted below finds nothing
        // awaited.
        EXPECT_FALSE(ui()->isWaitingForReviveVideo);
        EXPECT_EQ(ui()->isNotEnoughHeartsPopupOpen, !c.revived);
        // Read after the pay tap: 100 - 50 = 50 in the first case, an untouched 10 in the second.
        // The late reward must change neither.
        const int hearts = settings::availableDiamonds.get();

        post(TolmekMediationSDK::kVideoFinishNotification);
        EXPECT_FALSE(settings::revivedByWatchAd.get());
        EXPECT_EQ(settings::availableDiamonds.get(), hearts);
        EXPECT_EQ(ui()->isGamePaused, !c.revived) << "a popup still holds the run, or it runs on";
        EXPECT_EQ(ui()->isNotEnoughHeartsPopupOpen, !c.revived);
        EXPECT_EQ(QZGameScene::current()->characterManager->isCharacterDead, !c.revived);
    }
}

TEST_F(RevivePopupTest, AnAwaitedRewardRevivesOnceAndAStrayOneIsIgnored) {
    // 7 hearts cannot buy the first revive at 50, so only the reward can bring the hero back.
    settings::availableDiamonds.set(7);
    die();
    ui()->isWaitingForReviveVideo = true;
    post(TolmekMediationSDK::kVideoFinishNotification);
    expectRunning();
    EXPECT_TRUE(settings::revivedByWatchAd.get());
    EXPECT_EQ(settings::availableDiamonds.get(), 7);

    // The wait is not set again: the first reward used it up, so the next one must leave this
    // popup open.
    die();
    post(TolmekMediationSDK::kVideoFinishNotification);  // a repeat: nothing awaited
    EXPECT_TRUE(ui()->isRevivePopupOpen);
    EXPECT_TRUE(backdropShows());
    // A revive by video does not restart the count, so the next death brings the second offer.
    EXPECT_EQ(ui()->reviveCount, 2);
}

TEST_F(RevivePopupTest, ARewardAfterGivingUpIsIgnored) {
    die();
    ui()->isWaitingForReviveVideo = true;
    // The reward is still awaited when the player gives up; acting on it later would set a
    // finished run going again.
    ui()->onClickSkipBtn();
    post(TolmekMediationSDK::kVideoFinishNotification);
    EXPECT_FALSE(settings::revivedByWatchAd.get());
    EXPECT_TRUE(ui()->isGamePaused);
    EXPECT_TRUE(QZGameScene::current()->characterManager->isCharacterDead);
}

TEST_F(RevivePopupTest, TheHeadersShowTheHighScoreAndTheTotalWithTheRunsHearts) {
    settings::highScore.set(1234);
    settings::availableDiamonds.set(40);
    // Set before the death, because the run's hearts are added to the store by the time the popup
    // shows: 40 + 12 = 52.
    game()->collectibleManager->heartsCollected = 12;
    die();
    EXPECT_EQ(ui()->popupHighScoreLabel->getString(), "1234");
    EXPECT_EQ(ui()->popupTotalHeartsLabel->getString(), "52");
    // The stored total has grown too, not just the label, so hearts picked up in this run can pay
    // for its revive.
    EXPECT_EQ(settings::availableDiamonds.get(), 52);
}

}  // namespace
