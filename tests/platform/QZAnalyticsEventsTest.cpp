/*
 * Sends analytics events through QZAnalyticsEvents and checks the exact text that comes out. The
 * fixture scripts the Java getters, the stored settings and a manual clock, so the values a sender
 * reads are known. An event with attributes then travels as one string that must come back as the
 * return value, reach the Java recorder and appear in the log. Events without attributes and
 * getters that answer null are checked apart from the large table. The choice of the page name
 * before exit needs none of this set-up and is tested on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Log.h"
#include "engine/services/Clock.h"
#include "platform/QZAnalyticsEvents.h"
#include "tests/platform/JavaBridgeFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Whole seconds; adding the double 88.6 keeps the fraction, whereas a float of this size moves in
// steps of 128 and could not hold the run time.
constexpr int32_t kRunStart = 1766480000;  // the run scene was entered 88.6 s before the event

// The five pairs that open the attribute strings below, in fixed order, with the texts scripted in
// SetUp. A value may hold colons itself, as the time does, so the string cannot be taken apart by
// splitting at colons.
const std::string kHead =
    "Date:2026-12-23=Time:09:55:18=app_version:1.4.2=user_id:player-17=Session_id:s-0042";

// The Java side and the store as a player's device might have them.
class QZAnalyticsEventsTest : public JavaBridgeFixture {
protected:
    // The base goes first, so that whatever it resets cannot wipe the answers and settings given
    // here. The text answers all differ, so a value put into the wrong pair changes the string and
    // fails the test.
    void SetUp() override {
        JavaBridgeFixture::SetUp();
        JavaDoubles::answerText("TolmekAnalytics.getCurrentDate", "2026-12-23");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentTime", "09:55:18");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentAppVersion", "1.4.2");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentUserID", "player-17");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentSessionID", "s-0042");
        JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 12);
        JavaDoubles::answerText("TolmekAnalytics.getADNetwork", "TolmekAds");
        JavaDoubles::answerText("TolmekAnalytics.getInstallationSrc", "com.android.vending");
        JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", true);
        // These feed Run_Number, Currency and High_Score. High_Score stays 1200 in the run events
        // although aRun scores 4321, because it comes from the store and not from the run.
        settings::Run_Number.set(5);
        settings::availableDiamonds.set(340);
        settings::highScore.set(1200);
        // The run events report whole elapsed seconds: 88.6 is expected as 88, so the fraction is
        // dropped, where rounding would give 89.
        engine::Clock::setManualTime(kRunStart + 88.6);
    }
    // The manual time belongs to the whole process; left in place it would hold the clock still
    // for a later test.
    void TearDown() override {
        engine::Clock::useSystemClock();
        JavaBridgeFixture::TearDown();
    }
};

// A run whose numbers can be told apart in the expected text: score 4321 becomes Distance_value,
// reviveCount 2 the revive number and newlyCreditedHearts 37 the collected hearts.
QZRunFacts aRun() {
    QZRunFacts run;
    run.score = 4321;
    run.reviveCount = 2;
    run.newlyCreditedHearts = 37;
    run.runStartTime = kRunStart;
    // Expected with six decimals: the nearest float lies slightly below 22.08, yet still prints as
    // 22.080000.
    run.gameSpeed = 22.08f;  // the speed cap, a float in the game manager
    run.patternNumber = 3;
    run.obstacleTypeOfDeath = "Laser Man";
    return run;
}

// Every event, sent as its callers send it: the attribute string reaches TDMapLogEvent whole.
TEST_F(QZAnalyticsEventsTest, EveryEventCarriesItsExactAttributeString) {
    // One event: the name Java must receive, the call that sends it and the pairs expected after
    // kHead. The call is kept as a function so that it runs in the loop below; a row's own change
    // to the doubles or settings then takes effect just before its event, not while the table is
    // built.
    struct Case {
        const char* name;
        std::function<std::string()> send;
        std::string pairsAfterHead;
    };
    using E = QZAnalyticsEvents;
    // An event has several rows where an input changes its text. Values go in without escaping:
    // "a=b" and "c:d" give =Action:a=b=Sub_Action:c:d. Fixed texts differ between events and are
    // part of the format: Lifetime_Day is NULL in Run_start but a single blank in Ads. The session
    // time 3000000000 lies above the 32-bit maximum 2147483647, so it must not be narrowed on its
    // way into the text.
    const Case cases[] = {
        {"Game_Start_sesion", [] { return E::sendGameStartSession(); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Currency:340=User_Status:Online"},
        {"Game_Start_sesion",
         [] {
             // Compared with the row before, this turns User_Status from Online to Offline and
             // changes nothing else.
             JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", false);
             return E::sendGameStartSession();
         },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Currency:340=User_Status:Offline"},
        {"Game_End_Session", [] { return E::sendGameEndSession(95, "HomeScreen"); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Currency:340=Session_Time:95"
         "=Previous_page_of_user_before_exit:HomeScreen=User_Status:Online=Ad_Impact:NULL"},
        {"Game_End_Session", [] { return E::sendGameEndSession(3000000000L, "UIScreens"); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Currency:340=Session_Time:3000000000"
         "=Previous_page_of_user_before_exit:UIScreens=User_Status:Online=Ad_Impact:NULL"},
        {"Firstlaunch_Splash_Screen_Abandon", [] { return E::sendFirstLaunchSplashScreenAbandon(); }, ""},
        {"Firstlaunch_Splash_Screen_Open", [] { return E::sendFirstLaunchSplashScreenOpen(); },
         "=Acquisition_Source:com.android.vending=Installation_Source:com.android.vending"},
        {"Firstlaunch_User", [] { return E::sendFirstLaunchUser(true); }, "=User_type:Online"},
        {"Firstlaunch_User", [] { return E::sendFirstLaunchUser(false); }, "=User_type:Offline"},
        {"First_google_play_services", [] { return E::sendFirstGooglePlayServices("PopUPShown"); },
         "=Action:PopUPShown"},
        {"First_Homescreen", [] { return E::sendFirstHomescreen("Tap_Store", "Tap_heartyHeart_WatchAdBtn"); },
         "=Action:Tap_Store=Sub_Action:Tap_heartyHeart_WatchAdBtn"},
        {"First_Homescreen", [] { return E::sendFirstHomescreen("a=b", "c:d"); },
         "=Action:a=b=Sub_Action:c:d"},
        {"Homescreen", [] { return E::sendHomescreen("Tap_Settings", "Sign_Out"); },
         "=Action:Tap_Settings=Sub_Action:Sign_Out"},
        {"Leaderboard", [] { return E::sendLeaderboard("DeafaultRunenddisplay", "Social", "Today"); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Run_Number:5=Currency:340"
         "=Action:DeafaultRunenddisplay=Type_of_LB:Social=period:Today"},
        {"Ads", [] { return E::sendAds("null", "null", "null", "null", "null"); },
         "=Lifetime_Session_Number:12=Lifetime_Day: =Run_Number:5=Currency:340=Ad type:null=Video type:null"
         "=Action:null=Ad crash:null=Ad Network:TolmekAds=Ad location:null"},
        {"Ads", [] { return E::sendAds("Video", "Reward", "Completed", "No", "Freehearts"); },
         "=Lifetime_Session_Number:12=Lifetime_Day: =Run_Number:5=Currency:340=Ad type:Video=Video "
         "type:Reward"
         "=Action:Completed=Ad crash:No=Ad Network:TolmekAds=Ad location:Freehearts"},
        {"Ads", [] { return E::sendAds("Video", "Reward", "No", "Compleated", "HeartyHeartUpgrade."); },
         "=Lifetime_Session_Number:12=Lifetime_Day: =Run_Number:5=Currency:340=Ad type:Video=Video "
         "type:Reward"
         "=Action:No=Ad crash:Compleated=Ad Network:TolmekAds=Ad location:HeartyHeartUpgrade."},
        {"Non_IAP", [] { return E::sendNonIAP("Buy", 250, "ShieldUpgrade", 250, "Game_Scene"); },
         "=FB_id: =Lifetime_Session_Number:12=Lifetime_Day: "
         "=Run_Number:5=Currency:340=Non_IAP_done_previous:No"
         "=Action:Buy=Currentupgrade_value:250=Upgrade_type:ShieldUpgrade=Upgrade_value:250"
         "=Previous_page_of_user:Game_Scene"},
        {"Non_IAP",
         [] {
             // The stored flag appears as Yes or No; the row before runs with it unset and expects
             // No.
             settings::Non_IAP_done_previous.set(true);
             return E::sendNonIAP("View", 0, "NULL", 0, "Home");
         },
         "=FB_id: =Lifetime_Session_Number:12=Lifetime_Day: "
         "=Run_Number:5=Currency:340=Non_IAP_done_previous:Yes"
         "=Action:View=Currentupgrade_value:0=Upgrade_type:NULL=Upgrade_value:0=Previous_page_of_user:Home"},
        {"Game_Pause", [] { return E::sendGamePause("Resume"); },
         "=Lifetime_Session_Number:12=Lifetime_Day: =Action:Resume"},
        {"First_Run", [] { return E::sendFirstRun("NULL", "Hearts", "150", "NULL", aRun()); },
         "=Action:NULL=Revive_type:Hearts=Revive_Number:2=Revive_value:150=Obstacle_type:NULL"
         "=Distance_value:4321=High_Score:1200=First_Run_Time:88=Hearts_Collected:37"},
        {"First_Run", [] { return E::sendFirstRun("NULL", "NULL", "NULL", "Monkey", aRun()); },
         "=Action:NULL=Revive_type:NULL=Revive_Number:2=Revive_value:NULL=Obstacle_type:Monkey"
         "=Distance_value:4321=High_Score:1200=First_Run_Time:88=Hearts_Collected:37"},
        {"Run_start", [] { return E::sendRunStart("5", "Velmaro", "Run_Starts", "Retry"); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Run_Number:5=Currency:340"
         "=Current character_piece:Velmaro=Action:Run_Starts=Attempt type:Retry"},
        {"Run_end_and_revive",
         [] { return E::sendRunEndAndRevive("5", "Revive", "Video", "Ad_network", aRun()); },
         "=Lifetime_Session_Number:12=Lifetime_Day:NULL=Run_Number:5=Currency:340=Action:Revive"
         "=Player_Speed:22.080000=Pattern_Number:3=Revive type:Video=Revive Number:2=Revive value:Ad_network"
         "=Obstacle_type:Laser Man=Distance_value:4321=High_Score:1200=Run_Time:88=Hearts_collected:37"
         "=Leaderboard_rank:NULL"},
    };
    // Each case starts with an empty log. Otherwise the log check could pass on an older line: the
    // splash screen abandon event sends kHead alone, which is how every other string in the table
    // begins.
    for (const Case& c : cases) {
        engine::Log::clear();
        std::string attributes = kHead + c.pairsAfterHead;
        EXPECT_EQ(c.send(), attributes) << c.name;
        // The getters' own calls are left out, so exactly one call must remain: the event is not
        // sent twice, nor by another method as well.
        EXPECT_EQ(takeCallsButGetters(),
                  Calls{"TolmekAnalytics.TDMapLogEvent(" + std::string(c.name) + ", " + attributes + ")"});
        EXPECT_TRUE(engine::Log::contains("TD EVENTS------> " + attributes)) << c.name;
        // Undoes what the rows with their own set-up changed, so the next row again sees a
        // connected player with no earlier purchase.
        JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", true);
        settings::Non_IAP_done_previous.set(false);
    }
}

// These two events have no attribute string: Java receives the event name and the text NULL for
// both parameters. The words "pop up closed" belong to the second event's name.
TEST_F(QZAnalyticsEventsTest, PlainEventsGoThroughLogEventOne) {
    QZAnalyticsEvents::sendSplashScreenAbandon();
    QZAnalyticsEvents::sendFirstGooglePopUpClosed();
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(takeCallsButGetters(),
              (Calls{"TolmekAnalytics.logEvent(Splash_Screen_Abandon, NULL, NULL)",
                     "TolmekAnalytics.logEvent(First_google_play_services pop up closed, "
                     "NULL, NULL)"}));
}

// A null text counts as empty, and the pair keeps its name and place: the string opens with
// Date:=Time: and has Ad Network:=Ad location: near its end. The same pairs are therefore present
// whether or not a getter answered.
TEST_F(QZAnalyticsEventsTest, AGetterWithoutAnAnswerLeavesItsPairEmpty) {
    JavaDoubles::answerNullText("TolmekAnalytics.getCurrentDate");
    JavaDoubles::answerNullText("TolmekAnalytics.getADNetwork");
    EXPECT_EQ(
        QZAnalyticsEvents::sendAds("Video", "Reward", "No", "Closed", "Saveme"),
        "Date:=Time:09:55:18=app_version:1.4.2=user_id:player-17=Session_id:s-0042"
        "=Lifetime_Session_Number:12=Lifetime_Day: =Run_Number:5=Currency:340=Ad type:Video=Video type:Reward"
        "=Action:No=Ad crash:Closed=Ad Network:=Ad location:Saveme");
}

// A plain TEST, since the page depends on the three flags alone and needs neither Java nor
// settings.
TEST(QZAnalyticsPageTest, ThePageBeforeExitFollowsTheShowingFlagsInOrder) {
    struct Case {
        bool splash, game, home;
        const char* page;
    };
    // The first three rows leave the later flags set, so they prove precedence too: with game and
    // home both true the page is GamePlayScreen. With no flag set the answer is UIScreens.
    const Case cases[] = {
        {true, true, true, "SplashScreen"},
        {false, true, true, "GamePlayScreen"},
        {false, false, true, "HomeScreen"},
        {false, false, false, "UIScreens"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QZAnalyticsEvents::pageBeforeExit(c.splash, c.game, c.home), c.page);
}

}  // namespace
