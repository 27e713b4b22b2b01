// Going to the background and returning: the frame loop, the session events, the loading
// screen's abandon events, the music setting and the revive-video mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/QZApplication.h"
#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/Clock.h"
#include "engine/services/SettingsStore.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZUIManager.h"
#include "tests/app/AppFixture.h"

using engine::Director;

namespace {

// The attribute text of an event whose pairs all have empty values: a colon ends each key and "="
// separates the pairs.
constexpr const char* kHeadPairs = "Date:=Time:=app_version:=user_id:=Session_id:";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class LifecycleTest : public JavaEventsFixture {
protected:
    void SetUp() override {
        JavaEventsFixture::SetUp();
        app = std::make_unique<QZApplication>();
        ASSERT_TRUE(engine::Application::launch());
        // Discards the launch's own events, so each test's first takeEvents() returns only what
        // the test caused.
        takeEvents();
    }

    QZMainDataManager& registry() { return *QZMainDataManager::sharedManager(); }

    // Whether the run shows its pause popup; resumes it, so that the next case starts from a
    // running game.
    static bool pausePopupShownThenResumed() {
        QZGameManager* game = QZGameManager::current();
        // Covers both no run at all and a run without the popup, so the caller can use it in any
        // state.
        if (game == nullptr || !game->uiManager->isPausePopupOpen) return false;
        // The flag alone is not enough: the backdrop must really hang in the scene.
        EXPECT_NE(QZGameScene::current()->getChildByTag(QZUIManager::kPopupBackdropTag), nullptr);
        game->uiManager->onClickOfResumeBtn();
        return true;
    }

    std::unique_ptr<QZApplication> app;  // made once the fixture's clock stands
};

struct ShowingCase {
    bool splash;
    bool game;
    bool home;
    const char* page;
};

// The flags are tested in this order; the first that is set names the page.
const ShowingCase kPages[] = {
    {true, true, true, "SplashScreen"},
    {false, true, true, "GamePlayScreen"},
    {false, false, true, "HomeScreen"},
    {false, false, false, "UIScreens"},
};

TEST_F(LifecycleTest, TheBackgroundStopsTheLoopAndEndsTheSessionWithItsLengthAndPage) {
    // Grows over the rounds to 42, 84, 126 and 168, because the reported length counts from the
    // start of the application and a return does not restart it.
    long sessionTime = 0;
    for (const ShowingCase& showing : kPages) {
        SCOPED_TRACE(showing.page);
        registry().isSplashScreenShowing = showing.splash;
        registry().isGameSceneShowing = showing.game;
        registry().isHomeSceneShowing = showing.home;
        engine::Clock::advance(42.0);
        sessionTime += 42;
        app->applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        std::vector<SentEvent> events = takeEvents();
        // Stops the test before front() is used on an empty list.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().name, "Game_End_Session");
        // The closing "=" belongs to the match; without it a length of 42 would also be found in
        // 420.
        EXPECT_TRUE(
            contains(events.front().attributes, "=Session_Time:" + std::to_string(sessionTime) + "="));
        EXPECT_TRUE(contains(events.front().attributes,
                             std::string("=Previous_page_of_user_before_exit:") + showing.page + "="));
        app->applicationWillEnterForeground();
        takeEvents();
    }
}

// A session that starts just before the clock passes 2^31 seconds (in 2038) still reports its
// own length when it ends after it.
TEST_F(LifecycleTest, ASessionAcrossThe32BitClockLimitReportsItsLength) {
    // The old application is dropped first and the new one is made after the clock is set, since
    // the session's start is taken at construction. The limit is 2147483648: the session starts 48
    // seconds before it and ends 52 seconds after it.
    app.reset();
    engine::Clock::setManualTime(2147483600.0);
    app = std::make_unique<QZApplication>();
    takeEvents();
    engine::Clock::advance(100.0);
    app->applicationDidEnterBackground();
    std::vector<SentEvent> events = takeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "Game_End_Session");
    EXPECT_TRUE(contains(events.front().attributes, "=Session_Time:100=")) << events.front().attributes;
    app->applicationWillEnterForeground();
}

TEST_F(LifecycleTest, TheLaunchTimeIsTakenOnceAtConstruction) {
    // The clock has not moved since SetUp(), so the stamp is exactly the fixture's start; after
    // ten minutes and a round trip it must still be the same.
    EXPECT_EQ(app->getLaunchTime(), engine::Clock::stampOf(kStartClock));
    engine::Clock::advance(600.0);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(app->getLaunchTime(), engine::Clock::stampOf(kStartClock));
}

TEST_F(LifecycleTest, LeavingTheLoadingScreenIsReportedEveryTimeAndTheFirstTimeOnce) {
    registry().isGameSceneShowing = false;
    registry().isSplashScreenShowing = true;
    app->applicationDidEnterBackground();
    // The setting reads true until the loading screen is first left, and false from then on.
    EXPECT_FALSE(settings::isSplashScreenAbandnedFirstTime.get());
    std::vector<SentEvent> first = takeEvents();
    // The order matters to the checks below, which pick the plain event and the first-time event
    // by position.
    EXPECT_EQ(namesOf(first), (std::vector<std::string>{"Game_End_Session", "plain:Splash_Screen_Abandon",
                                                        "Firstlaunch_Splash_Screen_Abandon"}));
    EXPECT_EQ(first[1].attributes, "NULL, NULL");
    EXPECT_EQ(first[2].attributes, kHeadPairs);

    app->applicationWillEnterForeground();
    takeEvents();
    app->applicationDidEnterBackground();
    // The same departure again, now without the first-time event, because the stored setting was
    // used up.
    EXPECT_EQ(namesOf(takeEvents()),
              (std::vector<std::string>{"Game_End_Session", "plain:Splash_Screen_Abandon"}));
}

TEST_F(LifecycleTest, LeavingAnyOtherScreenSendsNoAbandonEvent) {
    registry().isSplashScreenShowing = false;
    app->applicationDidEnterBackground();
    EXPECT_EQ(namesOf(takeEvents()), (std::vector<std::string>{"Game_End_Session"}));
    // Leaving another screen must not use up the first time, or a later departure from the loading
    // screen would go unreported.
    EXPECT_TRUE(settings::isSplashScreenAbandnedFirstTime.get());
}

TEST_F(LifecycleTest, TheReturnRestartsTheLoopClearsTheReviveVideoMarkAndStartsASession) {
    for (bool watching : {true, false}) {
        SCOPED_TRACE(watching);
        app->applicationDidEnterBackground();
        // Set after the game went away, so the value is the one the return finds.
        settings::watchingAdForRevive.set(watching);
        takeEvents();
        app->applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        // The mark is written as false and not erased, so the key stays in the store.
        EXPECT_TRUE(engine::SettingsStore::shared().hasKey(settings::watchingAdForRevive.key));
        EXPECT_FALSE(settings::watchingAdForRevive.get());
        std::vector<std::string> names = namesOf(takeEvents());
        ASSERT_FALSE(names.empty());
        // Only the last event is fixed; others may come before the new session's start.
        EXPECT_EQ(names.back(), "Game_Start_sesion");
    }
}

struct ReturnCase {
    const char* what;
    bool gameFromGamePlay;
    bool watchingAdForRevive;
    bool isGameSceneShowing;
    bool pausePopupAsked;
};

// The first row meets all three conditions for a pause: a run was being played, no revive video
// was watched and the game scene is showing. Each later row breaks exactly one of them.
const ReturnCase kReturns[] = {
    {"during a run", true, false, true, true},
    {"from a revive video", true, true, true, false},
    {"on another screen with the stored flag left over", true, false, false, false},
    {"outside a run", false, false, true, false},
};

TEST_F(LifecycleTest, TheReturnPausesOnlyARunThatWasNotWatchingAReviveVideo) {
    registry();
    settings::ShouldDisplayTutorial.set(false);  // no tutorial text holds the run paused
    Director::getInstance()->replaceScene(QZGameScene::createScene());  // the launch shows the splash
    // A replaced scene takes over at the next frame, so one step is needed before the run is
    // current.
    Director::getInstance()->stepFrame();
    for (const ReturnCase& row : kReturns) {
        SCOPED_TRACE(row.what);
        app->applicationDidEnterBackground();
        // The flags are set between leaving and returning, so the return sees exactly this row
        // whatever the departure stored.
        settings::gameFromGamePlay.set(row.gameFromGamePlay);
        settings::watchingAdForRevive.set(row.watchingAdForRevive);
        registry().isGameSceneShowing = row.isGameSceneShowing;
        app->applicationWillEnterForeground();
        // Also closes the popup it finds; otherwise the next row would start with one already
        // open.
        EXPECT_EQ(pausePopupShownThenResumed(), row.pausePopupAsked);
        EXPECT_FALSE(settings::watchingAdForRevive.get());
    }
}

struct MusicCase {
    bool musicOn;  // "BGMusicMute": true means ON
    bool playingBefore;
    bool playingAfter;
    float volumeAfter;
};

// The setting wins over the player's state: where the two disagree both playing and volume change,
// and where they agree neither is touched.
const MusicCase kMusic[] = {
    {true, false, true, 1.0f},   // switched on but silent: resumed at full volume
    {false, true, false, 0.0f},  // switched off but playing: silenced and paused
    {true, true, true, 0.5f},    // as it should be: left alone
    {false, false, false, 0.5f},
};

TEST_F(LifecycleTest, TheReturnBringsTheMusicBackInLineWithItsSetting) {
    for (const MusicCase& music : kMusic) {
        SCOPED_TRACE(testing::Message() << "on " << music.musicOn << ", playing " << music.playingBefore);
        settings::BGMusicMute.set(music.musicOn);
        app->applicationDidEnterBackground();
        // Resuming first and pausing only if wanted gives a definite state, whatever the previous
        // row left.
        engine::AudioPlayer::resumeBackgroundMusic();
        if (!music.playingBefore) engine::AudioPlayer::pauseBackgroundMusic();
        // Half volume is neither of the values the return sets, so finding it afterwards proves
        // the volume was left alone.
        engine::AudioPlayer::setBackgroundMusicVolume(0.5f);
        app->applicationWillEnterForeground();
        EXPECT_EQ(engine::AudioPlayer::isBackgroundMusicPlaying(), music.playingAfter);
        EXPECT_FLOAT_EQ(engine::AudioPlayer::getBackgroundMusicVolume(), music.volumeAfter);
    }
}

}  // namespace
