// The scripted Java side played through the driver program: `java` answers reach the game,
// the game's calls into Java are listed under "java", and a rewarded video plays end to end
// (a revive, the home's free hearts, the shop's free first level). Also: YES on the home's
// exit popup ends the driver at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tests/driver/DriverProgram.h"

namespace {

// The "Class.method" of every call a state line lists under "java", in order.
std::vector<std::string> javaMethods(const engine::Value& state) {
    std::vector<std::string> methods;
    for (const engine::Value& call : at(state, "java").asValueVector())
        methods.push_back(at(call, "method").asString());
    return methods;
}

// The calls of a state line other than the analytics events.
std::vector<std::string> javaMethodsBesideAnalytics(const engine::Value& state) {
    std::vector<std::string> methods;
    for (const std::string& method : javaMethods(state))
        if (method.rfind("TolmekAnalytics.", 0) != 0) methods.push_back(method);
    return methods;
}

const std::string kVideoOn = "java isVideoAvailable true\n";
// The home scene with its entrance over and the first launch's permission popup closed.
const std::string kOnTheHome = "seconds 2.1\nback\nseconds 2\n";
// The video as the phone plays it: its screen sends the app away and back, then the results.
const std::string kVideoWatched = "background\nforeground\nvideo-finished\nvideo-closed\n";

class JavaSideThroughDriverTest : public testing::Test {
protected:
    // A run past the tutorial whose hero meets an ad board on his wall and dies; the revive
    // popup is up when the script's own lines start.
    DriverResult deathThen(const std::string& answers, const std::string& rest) {
        return driver.run({"--seed", "1", "--data", driver.dataFolderWithPatterns("player", "OS_AB")},
                          answers + kPastTheTutorialIntoARun + "seconds 0.5\n" + tapAt(kRunAnywhere) +
                              "seconds 4.7\nstate\n" + rest);
    }

    DriverProgram driver;
};

TEST_F(JavaSideThroughDriverTest, AReviveByVideoLetsTheHeroRunOn) {
    DriverResult result = deathThen(
        kVideoOn, tapAt(kReviveWatchAd) + "state\n" + kVideoWatched + "frames 1\nstate\nseconds 1\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    const engine::Value& dead = result.lines[0];
    ASSERT_TRUE(at(dead, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_TRUE(at(dead, "run.hero.isCharacterDead").asBool());

    const engine::Value& asked = result.lines[1];
    EXPECT_EQ(javaMethodsBesideAnalytics(asked), std::vector<std::string>{"TolmekMediationSDK.showVideo"});
    EXPECT_TRUE(at(asked, "run.ui.isWaitingForReviveVideo").asBool());
    EXPECT_TRUE(at(asked, "settings.watchingAdForRevive").asBool());

    const engine::Value& revived = result.lines[2];
    EXPECT_FALSE(at(revived, "run.ui.isRevivePopupOpen").asBool());
    EXPECT_FALSE(at(revived, "run.ui.isWaitingForReviveVideo").asBool());
    EXPECT_FALSE(at(revived, "run.hero.isCharacterDead").asBool());
    EXPECT_FALSE(at(revived, "run.ui.isPausePopupOpen").asBool())
        << "the video's return opens no pause popup";
    EXPECT_FALSE(at(revived, "settings.watchingAdForRevive").asBool());
    EXPECT_EQ(eventsSent(revived, {"Revive type:Video"}), 1u);

    const engine::Value& runningOn = result.lines[3];
    EXPECT_FALSE(at(runningOn, "run.hero.isCharacterDead").asBool());
    EXPECT_GT(at(runningOn, "run.wallSpeed").asFloat(), 0.0f);
}

TEST_F(JavaSideThroughDriverTest, WithoutAVideoTheReviveShowsTheAlertAndALateResultGrantsNothing) {
    DriverResult result =
        deathThen("", tapAt(kReviveWatchAd) + "state\nvideo-finished\nvideo-closed\nframes 1\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(javaMethodsBesideAnalytics(result.lines[1]), std::vector<std::string>{"AppActivity.showAlert"});
    EXPECT_FALSE(at(result.lines[1], "run.ui.isWaitingForReviveVideo").asBool());
    EXPECT_TRUE(at(result.lines[2], "run.ui.isRevivePopupOpen").asBool());
    EXPECT_TRUE(at(result.lines[2], "run.hero.isCharacterDead").asBool());
}

TEST_F(JavaSideThroughDriverTest, TheShopsFreeFirstLevelComesWithTheVideosFinish) {
    DriverResult result =
        driver.run({"--seed", "1"}, kVideoOn + kOnTheHome + tapAt(kHomeShop) + "seconds 2\nstate\n" +
                                        tapAt(kShopWingyHeartWatchAd) +
                                        "state\nvideo-finished\nvideo-closed\n" + "frames 1\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    const engine::Value& shop = result.lines[0];
    ASSERT_EQ(at(shop, "scene").asString(), "QZShopScene");
    EXPECT_EQ(at(shop, "menu.shop.wingyHeart.level").asInt(), 0);
    ASSERT_TRUE(at(shop, "menu.shop.wingyHeart.watchAdButton").asBool());

    const engine::Value& asked = result.lines[1];
    EXPECT_EQ(javaMethodsBesideAnalytics(asked), std::vector<std::string>{"TolmekMediationSDK.showVideo"});
    EXPECT_TRUE(at(asked, "menu.shop.wingyHeart.videoPending").asBool());
    EXPECT_EQ(at(asked, "menu.shop.wingyHeart.level").asInt(), 0) << "nothing before the finish";

    const engine::Value& granted = result.lines[2];
    EXPECT_EQ(at(granted, "menu.shop.wingyHeart.level").asInt(), 1);
    EXPECT_FALSE(at(granted, "menu.shop.wingyHeart.videoPending").asBool());
    EXPECT_FALSE(at(granted, "menu.shop.wingyHeart.watchAdButton").asBool()) << "the free level is used";
    EXPECT_EQ(at(granted, "menu.shop.shield.level").asInt(), 0);
    EXPECT_TRUE(at(granted, "menu.shop.shield.watchAdButton").asBool());
    EXPECT_EQ(eventsSent(granted, {"Video type:Reward", "Compleated", "Ad location:WingyHeartUpgrade"}), 1u);
}

TEST_F(JavaSideThroughDriverTest, TheHomesFreeHeartsComeWithTheFinishOnlyNotWithAClose) {
    DriverResult result =
        driver.run({"--seed", "1"}, kVideoOn + kOnTheHome + "set availableDiamonds 10\n" +
                                        tapAt(kHomeFreeHearts) + "video-closed\nseconds 1\nstate\n" +
                                        tapAt(kHomeFreeHearts) + kVideoWatched + "seconds 1\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(at(result.lines[0], "settings.availableDiamonds").asInt(), 10)
        << "an abandoned video pays nothing";
    EXPECT_GT(at(result.lines[1], "settings.availableDiamonds").asInt(), 10);
    EXPECT_EQ(javaMethodsBesideAnalytics(result.lines[1]),
              std::vector<std::string>{"TolmekMediationSDK.showVideo"});
}

TEST_F(JavaSideThroughDriverTest, ScriptedAnswersReachTheGameAndTheDefaultsAreAFreshOfflinePhone) {
    DriverResult result =
        driver.run({"--seed", "1", "--clock", "1767225600"},  // 2026-01-01 00:00:00 UTC
                   "state\njava isConnetToNetwork true\njava getUserID \"player 7\"\njava getAppVersion 2.5\n"
                   "background\nforeground\nstate\n" +
                       kOnTheHome + tapAt(kHomeLeaderboard) + "state\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(
        eventsSent(result.lines[0], {"Date:2026-01-01=Time:00:00:00=app_version:1.0=user_id:=Session_id:=",
                                     "Lifetime_Session_Number:1=", "User_Status:Offline"}),
        1u)
        << "the launch's session start, answered by a fresh offline phone";
    EXPECT_EQ(eventsSent(result.lines[1], {"app_version:2.5=user_id:player 7=", "User_Status:Online"}), 2u)
        << "the session's end and its new start";
    std::vector<std::string> calls = javaMethodsBesideAnalytics(result.lines[2]);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AppActivity.showLeaderBoard"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AppActivity.accessPermission"), calls.end())
        << "Back on the permission popup asks for the permissions";
}

TEST_F(JavaSideThroughDriverTest, CallsAreListedOnceWithTheirArguments) {
    DriverResult result = driver.run({"--seed", "1"}, kOnTheHome + "state\nstate\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 2u);
    bool sawEvent = false;
    for (const engine::Value& call : at(result.lines[0], "java").asValueVector()) {
        if (at(call, "method").asString() != "TolmekAnalytics.TDMapLogEvent") continue;
        const engine::ValueVector& arguments = at(call, "arguments").asValueVector();
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[1].asString().rfind("Date:", 0), 0u) << "the name, then the attribute string";
        sawEvent = true;
    }
    EXPECT_TRUE(sawEvent);
    EXPECT_TRUE(at(result.lines[1], "java").asValueVector().empty()) << "each call is listed once";
}

TEST(ExitThroughDriverTest, YesOnTheHomesExitPopupEndsTheDriverAtOnce) {
    DriverProgram driver;
    DriverResult result = driver.run({"--seed", "1"}, kOnTheHome + "back\nseconds 1\nstate\n" +
                                                          tapAt(kHomeExitYes) + "state\nframes 10\nstate\n");
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.lines.size(), 1u) << "nothing is printed after the game ended";
    EXPECT_TRUE(at(result.lines[0], "menu.home.exitPopupOpen").asBool());
}

}  // namespace
