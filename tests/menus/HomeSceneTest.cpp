// The home scene: its tap events, the games-services guard, the free-hearts video, the
// permission popup, the exit popup and the Back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/ui/Label.h"
#include "menus/QZHomeScene.h"
#include "menus/QZSettingScene.h"
#include "menus/QZShopScene.h"
#include "run/QZGameScene.h"
#include "tests/menus/MenuFixture.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// These two name the Java methods whose boolean answers the tests set through
// `JavaDoubles::answerBoolean`.
constexpr const char* kVideoAvailable = "TolmekMediationSDK.isVideoAvailable";
constexpr const char* kPermissionDenied = "AppActivity.onPermissionDenied";

// Opens the home scene in a known state and filters what it sent. Events and bridge calls pile up
// until they are taken, so the helpers that open the scene also empty both, and a test then sees
// only what its own actions caused.
class HomeSceneTest : public MenuFixture {
protected:
    // The home scene entered on an installation that already saw its permission popup.
    QZHomeScene* openHome() {
        settings::shouldDisplayPermissionPopup.set(false);
        return openHomeAsIs();
    }
    // Leaves the permission setting as it stands, so on a fresh installation the popup opens and
    // the buttons are disabled. Tests that tap buttons use `openHome` instead.
    QZHomeScene* openHomeAsIs() {
        show(QZHomeScene::createScene());
        step(70);  // the buttons slide in
        takeEvents();
        takeBridgeCalls();
        return running<QZHomeScene>();
    }
    // Takes every waiting event and drops those with other names, so a second call finds only what
    // was sent since. A test that needs two names from one batch has to call `takeEvents` itself.
    static std::vector<SentEvent> eventsNamed(const std::string& name) {
        std::vector<SentEvent> found;
        for (const SentEvent& event : takeEvents())
            if (event.name == name) found.push_back(event);
        return found;
    }
    // Compares the whole call text, arguments included, so a call made with other arguments is not
    // counted.
    static long countOf(const std::vector<std::string>& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    }
};

TEST_F(HomeSceneTest, EveryEntrySendsOneAdsEventWithNullFieldsAndMarksTheScene) {
    // Shows the scene directly because `openHome` would throw away the entry events this test is
    // about.
    show(QZHomeScene::createScene());
    std::vector<SentEvent> ads;
    for (const SentEvent& event : takeEvents())
        if (event.name == "Ads") ads.push_back(event);
    ASSERT_EQ(ads.size(), 1u);
    for (const char* key : {"Ad type", "Video type", "Action", "Ad crash", "Ad location"})
        EXPECT_TRUE(hasPair(ads[0], key, "null")) << key << " in " << ads[0].attributes;
    EXPECT_TRUE(QZMainDataManager::sharedManager()->isHomeSceneShowing);
    EXPECT_FALSE(settings::gameFromGamePlay.get());
    // Showing an empty scene makes the home scene leave, which has to clear the mark.
    show(engine::Scene::create());
    EXPECT_FALSE(QZMainDataManager::sharedManager()->isHomeSceneShowing);
}

// The first counted tap of the installation goes out as "First_Homescreen" whichever scene
// it comes from; the next home tap is a "Homescreen".
struct FirstTapCase {
    const char* where;
    // Receives the fixture, though the rows below need only its static helpers. It runs with the
    // home scene open, and two of the rows move on to another scene first.
    std::function<void(MenuFixture&)> firstTap;
    const char* action;
    const char* subAction;
};

TEST_F(HomeSceneTest, TheInstallationsFirstTapIsReportedOnceWhereverItHappens) {
    const FirstTapCase cases[] = {
        {"home free hearts", [](MenuFixture&) { running<QZHomeScene>()->onClickFreeheartsBtn(); },
         "Tap_Freehearts", "NULL"},
        {"home leaderboard", [](MenuFixture&) { running<QZHomeScene>()->onClikLeaderBoardBtn(); },
         "Tap_Leaderboard", "NULL"},
        {"shop upgrade page", [](MenuFixture&) { show(QZShopScene::createScene()); }, "Tap_Store",
         "Tap_PowerUpButton"},
        {"settings music switch",
         [](MenuFixture&) {
             show(QZSettingScene::createScene());
             step(40);  // the switch columns widen in
             // Two switches are changed in this row, yet a single first event is expected: the
             // first change uses up the installation's first tap, and the second must not send it
             // again.
             running<QZSettingScene>()->musicStatusChange();
             tapOn(running<QZSettingScene>()->soundButton());
         },
         "Tap_Settings", "Tap_GameVolume"},
    };
    for (const FirstTapCase& row : cases) {
        SCOPED_TRACE(row.where);
        // Sets the fixture up again for each row, because the first-tap setting is spent by the
        // row before and would leave the next row with no first event.
        MenuFixture::SetUp();  // a new installation
        openHome();
        row.firstTap(*this);
        std::vector<SentEvent> first = eventsNamed("First_Homescreen");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(hasPair(first[0], "Action", row.action)) << first[0].attributes;
        EXPECT_TRUE(hasPair(first[0], "Sub_Action", row.subAction)) << first[0].attributes;
        EXPECT_FALSE(settings::First_Homescreen.get());

        // Opening home again also discards leftover events, so the counts below belong to the
        // achievement tap alone.
        QZHomeScene* home = openHome();
        home->onClikAchievementBtn();
        std::vector<SentEvent> events = takeEvents();
        EXPECT_EQ(
            std::count_if(events.begin(), events.end(), [](auto& e) { return e.name == "First_Homescreen"; }),
            0);
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.name == "Homescreen"; }),
                  1);
    }
}

TEST_F(HomeSceneTest, PlayWithinHalfASecondOfTheLeaderboardStartsNoRun) {
    QZHomeScene* home = openHome();
    tapOn(home->leaderboardButton());
    // Taken once into a local because both checks below read the same batch; a second take would
    // come back without these calls.
    std::vector<std::string> calls = JavaDoubles::takeCalls();
    EXPECT_EQ(countOf(calls, "AppActivity.showLeaderBoard()"), 1);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
        // `rfind` with position 0 tests for a prefix. The attribute text is matched exactly as it
        // is sent, odd spelling included.
        return call.rfind("TolmekAnalytics.TDMapLogEvent(Leaderboard, ", 0) == 0 &&
               call.find("DeafaultRunenddisplay") != std::string::npos;
    }));
    // 0.3 s after the leaderboard tap is inside the half-second guard; the second advance brings
    // the total to at least 0.6 s, which is outside it.
    advance(0.3);
    tapOn(home->playButton());
    step();
    EXPECT_EQ(running<QZGameScene>(), nullptr);
    // The same pointer shows that the tap was ignored, not that the home scene was left and
    // entered anew.
    EXPECT_EQ(running<QZHomeScene>(), home);

    advance(0.3);  // the guard is over
    tapOn(home->playButton());
    step();
    EXPECT_NE(running<QZGameScene>(), nullptr);
}

TEST_F(HomeSceneTest, AFinishedVideoThenItsCloseGrantsAHundredHeartsOnce) {
    // Starting from 5 instead of 0 shows that the reward is added to the balance: 5 + 100 = 105,
    // and a second grant would give 205.
    settings::availableDiamonds.set(5);
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    QZHomeScene* home = openHome();
    tapOn(home->freeHeartsButton());
    EXPECT_TRUE(home->isFreeHeartsVideoPending());
    EXPECT_EQ(countOf(takeBridgeCalls(), "TolmekMediationSDK.showVideo()"), 1);
    // Discards the events sent by the tap, so the single "Ads" event counted below comes from the
    // video's end.
    takeEvents();

    JavaDoubles::simulate("simulateVideoWatched");  // finish, then close
    JavaDoubles::simulate("simulateVideoWatched");  // repeated before the reward shows
    step(5);
    EXPECT_EQ(settings::availableDiamonds.get(), 105);
    EXPECT_TRUE(home->isCongratsPopupOpen());
    EXPECT_NE(home->getChildByTag(QZHomeScene::kCongratsPopupTag), nullptr);
    std::vector<SentEvent> ads = eventsNamed("Ads");
    ASSERT_EQ(ads.size(), 1u) << "the close after a finish sends nothing";
    EXPECT_TRUE(hasPair(ads[0], "Action", "Completed"));
    EXPECT_TRUE(hasPair(ads[0], "Ad location", "Freehearts"));

    // The earlier repeat came before the reward was paid; this one comes after it. Neither may pay
    // again, so the balance stays at 105.
    JavaDoubles::simulate("simulateVideoWatched");  // no video awaited any more
    step(5);
    EXPECT_EQ(settings::availableDiamonds.get(), 105);
}

TEST_F(HomeSceneTest, ACloseAloneGrantsNothingAndSendsClosed) {
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    QZHomeScene* home = openHome();
    home->onClickFreeheartsBtn();
    takeEvents();
    JavaDoubles::simulate("simulateVideoAbandoned");
    step(5);
    // Zero is the balance of the fixture's new installation; this test sets none itself.
    EXPECT_EQ(settings::availableDiamonds.get(), 0);
    EXPECT_FALSE(home->isCongratsPopupOpen());
    std::vector<SentEvent> ads = eventsNamed("Ads");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_TRUE(hasPair(ads[0], "Action", "No"));
    EXPECT_TRUE(hasPair(ads[0], "Ad crash", "Closed"));
}

TEST_F(HomeSceneTest, NoVideoShowsTheDialogAndLeavesTheButtonsOn) {
    // No answer is set for the video query, so the double's default has to mean that no video is
    // available.
    QZHomeScene* home = openHome();
    home->onClickFreeheartsBtn();
    EXPECT_EQ(countOf(takeBridgeCalls(), "AppActivity.showAlert()"), 1);
    EXPECT_FALSE(home->isFreeHeartsVideoPending());
    EXPECT_TRUE(home->playButton()->isEnabled());
}

// The popup shows on the installation's first launch, later only while a permission is
// denied, and never twice in one launch.
struct PermissionCase {
    const char* what;
    bool firstLaunch;
    bool denied;
    bool shown;
};

TEST_F(HomeSceneTest, ThePermissionPopupShowsOnTheFirstLaunchOrWhileDeniedOncePerLaunch) {
    const PermissionCase cases[] = {
        {"first launch, nothing denied", true, false, true},
        {"later launch, nothing denied", false, false, false},
        {"later launch, a permission denied", false, true, true},
    };
    for (const PermissionCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Besides the settings, this has to reset the once-per-launch memory: the first row shows
        // the popup, and without a new launch the third row could not show it.
        MenuFixture::SetUp();  // a new installation
        settings::shouldDisplayPermissionPopup.set(row.firstLaunch);
        JavaDoubles::answerBoolean(kPermissionDenied, row.denied);
        QZHomeScene* home = openHomeAsIs();
        EXPECT_EQ(home->isPermissionPopupOpen(), row.shown);
        EXPECT_EQ(home->getChildByTag(QZHomeScene::kPermissionPopupTag) != nullptr, row.shown);
        EXPECT_EQ(home->playButton()->isEnabled(), !row.shown);
        // Checked for every row: opening home spends the first-launch setting whether or not the
        // popup showed.
        EXPECT_FALSE(settings::shouldDisplayPermissionPopup.get());

        // The denied answer of the third row is still in force here, so it is the once-per-launch
        // rule that keeps the popup away.
        home = openHomeAsIs();  // back home in the same launch
        EXPECT_FALSE(home->isPermissionPopupOpen());
    }
}

TEST_F(HomeSceneTest, BackOnThePermissionPopupRequestsThePermissionsOnce) {
    QZHomeScene* home = openHomeAsIs();
    ASSERT_TRUE(home->isPermissionPopupOpen());
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(countOf(takeBridgeCalls(), "AppActivity.accessPermission()"), 1);
    EXPECT_FALSE(home->isPermissionPopupOpen());
    EXPECT_EQ(home->getChildByTag(QZHomeScene::kPermissionPopupTag), nullptr);
    // Calls the button's handler with the popup already closed; it must neither ask for the
    // permissions again nor disable the buttons.
    home->onlickDisplayAccessPermissionBtn();
    EXPECT_EQ(countOf(takeBridgeCalls(), "AppActivity.accessPermission()"), 0);
    EXPECT_TRUE(home->playButton()->isEnabled());
}

// Every text of a popup lies on its panel, each line under the one before.
void expectTextsOnThePanel(engine::Node* popup) {
    // Ends only this helper, not the calling test, which is why it must return void; the failure
    // is still recorded.
    ASSERT_NE(popup, nullptr);
    const engine::Size panel = popup->getContentSize();
    // Starts at the panel's top edge, so the first label is held to the panel and each later one
    // to the label before it. This relies on the children being listed from top to bottom.
    float previousBottom = panel.height;
    for (engine::Node* child : popup->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label == nullptr) continue;
        SCOPED_TRACE(label->getString());
        engine::Rect box = label->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), panel.width);
        EXPECT_GE(box.getMinY(), 0.0f);
        // One unit of overlap is allowed: if the line above ends at 200, this one may reach up to
        // 201.
        EXPECT_LE(box.getMaxY(), previousBottom + 1.0f);
        previousBottom = box.getMinY();
    }
}

TEST_F(HomeSceneTest, ThePopupsTextsStayOnTheirPanels) {
    QZHomeScene* home = openHomeAsIs();
    ASSERT_TRUE(home->isPermissionPopupOpen());
    expectTextsOnThePanel(home->getChildByTag(QZHomeScene::kPermissionPopupTag));
    // Closes the permission popup before the exit popup is opened, so each panel is measured with
    // only its own popup up.
    home->onlickDisplayAccessPermissionBtn();
    home->exitFromgamePopup();
    expectTextsOnThePanel(home->getChildByTag(QZHomeScene::kExitPopupTag));
}

// The Back key in each state of the home scene.
TEST_F(HomeSceneTest, BackClosesTheOpenPopupElseOpensTheExitPopup) {
    QZHomeScene* home = openHome();
    pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(home->isExitPopupOpen());
    EXPECT_NE(home->getChildByTag(QZHomeScene::kExitPopupTag), nullptr);
    EXPECT_FALSE(home->playButton()->isEnabled());
    pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(home->isExitPopupOpen());
    EXPECT_EQ(home->getChildByTag(QZHomeScene::kExitPopupTag), nullptr);
    EXPECT_TRUE(home->playButton()->isEnabled());

    // Opens the congrats popup directly, without a video, since only the Back key's choice matters
    // here.
    home->qzHome_congratsPopupForFreeHeartFromAd();
    pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(home->isCongratsPopupOpen());
    EXPECT_FALSE(home->isExitPopupOpen()) << "one rule per key";
    EXPECT_FALSE(director()->isEnded());
}

// Back in the 0.05 s between a watched video and its reward: the congrats popup is on its way,
// so Back opens no exit popup under it; the popup then shows alone and Back closes it.
TEST_F(HomeSceneTest, BackDuringTheRewardDelayStacksNoExitPopup) {
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    QZHomeScene* home = openHome();
    tapOn(home->freeHeartsButton());
    JavaDoubles::simulate("simulateVideoWatched");
    pressKey(engine::KeyCode::Back);  // one frame: inside the delay
    EXPECT_FALSE(home->isCongratsPopupOpen()) << "the reward is still to come";
    EXPECT_FALSE(home->isExitPopupOpen());
    // Enough frames to pass the delay. The reward must still arrive: the Back key pressed during
    // the wait does not cancel it.
    step(5);
    EXPECT_TRUE(home->isCongratsPopupOpen());
    EXPECT_FALSE(home->isExitPopupOpen());
    EXPECT_EQ(home->getChildByTag(QZHomeScene::kExitPopupTag), nullptr);
    pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(home->isCongratsPopupOpen());
    EXPECT_FALSE(home->isExitPopupOpen());
    EXPECT_TRUE(home->playButton()->isEnabled());
}

TEST_F(HomeSceneTest, YesOnTheExitPopupEndsTheApp) {
    QZHomeScene* home = openHome();
    home->exitFromgamePopup();
    step();
    engine::Node* popup = home->getChildByTag(QZHomeScene::kExitPopupTag);
    ASSERT_NE(popup, nullptr);
    // Calls the Yes handler directly; the lookup above has made sure that the popup is really up.
    home->oncliclExitFromGame();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(HomeSceneTest, StoreAndSettingsLeadToTheirScenes) {
    QZHomeScene* home = openHome();
    tapOn(home->storeButton());
    step();
    EXPECT_NE(running<QZShopScene>(), nullptr);
    EXPECT_EQ(QZMainDataManager::sharedManager()->previousSceneName, "Home");
    // The store tap replaced the home scene, so the old pointer must not be used any more and is
    // assigned afresh.
    home = openHome();
    tapOn(home->settingsButton());
    step();
    EXPECT_NE(running<QZSettingScene>(), nullptr);
}

}  // namespace
