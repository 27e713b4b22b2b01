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
    // Each run plays a fresh installation of its own.
    DriverResult deathThen(const std::string& answers, const std::string& rest,
                           const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments = {
            "--seed", "1", "--data",
            driver.dataFolderWithPatterns("player" + std::to_string(++runs), "OS_AB")};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return driver.run(arguments, answers + kPastTheTutorialIntoARun + "seconds 0.5\n" +
                                         tapAt(kRunAnywhere) + "seconds 4.7\nstate\n" + rest);
    }

    DriverProgram driver;
    int runs = 0;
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

// The same revive against a real Java VM: the answers go through the Java doubles, the calls
// are what they recorded, and the video's results come back through the native methods.
TEST_F(JavaSideThroughDriverTest, WithARealJavaVMTheReviveGoesTheSameWay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the VM's own SIGSEGV use needs ASAN_OPTIONS=handle_segv=0 (see the README)";
#endif
    const std::string rest = tapAt(kReviveWatchAd) + "state\n" + kVideoWatched + "frames 1\nstate\n";
    DriverResult scripted = deathThen(kVideoOn, rest);
    DriverResult real = deathThen(kVideoOn, rest, {"--jvm"});
    ASSERT_EQ(real.exitStatus, 0) << real.err;
    EXPECT_EQ(real.err, "") << "the VM had nothing to say about the JNI use";
    ASSERT_EQ(real.lines.size(), 3u);
    ASSERT_EQ(scripted.lines.size(), 3u);
    for (std::size_t i = 0; i < real.lines.size(); ++i) {
        EXPECT_EQ(javaMethods(real.lines[i]), javaMethods(scripted.lines[i])) << "line " << i;
        EXPECT_TRUE(at(real.lines[i], "run.ui") == at(scripted.lines[i], "run.ui")) << "line " << i;
    }
    EXPECT_FALSE(at(real.lines[2], "run.hero.isCharacterDead").asBool())
        << "revived through the real natives";
    EXPECT_EQ(eventsSent(real.lines[2], {"Revive type:Video"}), 1u);
    EXPECT_EQ(eventsSent(real.lines[0], {"app_version:1.0=", "User_Status:Offline"}), 1u)
        << "the doubles answer as a fresh offline phone too";
}

// The driver ends its VM before the process exits: nothing of the VM runs on while the JDK's
// library tears itself down. The audit module holds the exit just after that teardown, which
// turns the once-in-hundreds race of a VM left up (its JNI checker warning that the SIGSEGV
// handler changed) into a certainty.
TEST_F(JavaSideThroughDriverTest, WithARealJavaVMTheDriverEndsTheVMBeforeItExits) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the VM's own SIGSEGV use needs ASAN_OPTIONS=handle_segv=0 (see the README)";
#elif !defined(BRONTAIL_EXIT_HOLD_AUDIT)
    GTEST_SKIP() << "a build without the Java VM has no audit module";
#else
    driver.setEnvironment("LD_AUDIT", BRONTAIL_EXIT_HOLD_AUDIT);
    for (const char* ending : {"", "quit\n"}) {
        SCOPED_TRACE(ending);
        DriverResult result = driver.run({"--jvm", "--seed", "1"}, kOnTheHome + "state\n" + ending);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "") << "the VM had nothing to say on the way out";
        EXPECT_EQ(result.lines.size(), 1u);
    }
    DriverResult refused = driver.run({"--jvm"}, "seconds 1\njump\n");  // a bad line, the VM up
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.err, "brontail-driver: line 2: unknown command 'jump': jump\n");
#endif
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

// The free hearts of the home scene and of the shop: an abandoned video pays nothing, a
// watched one pays.
TEST_F(JavaSideThroughDriverTest, FreeHeartsComeWithTheFinishOnlyNotWithAClose) {
    struct Case {
        const char* where;
        std::string way;     // from the home scene to the button
        const char* button;  // the free hearts button there
    };
    for (const Case& c : {Case{"home", "", kHomeFreeHearts},
                          Case{"shop", tapAt(kHomeShop) + "seconds 2\n", kShopFreeHearts}}) {
        DriverResult result =
            driver.run({"--seed", "1"}, kVideoOn + kOnTheHome + "set availableDiamonds 10\n" + c.way +
                                            tapAt(c.button) + "video-closed\nseconds 1\nstate\n" +
                                            tapAt(c.button) + kVideoWatched + "seconds 1\nstate\n");
        ASSERT_EQ(result.exitStatus, 0) << c.where << ": " << result.err;
        ASSERT_EQ(result.lines.size(), 2u) << c.where;
        EXPECT_EQ(at(result.lines[0], "settings.availableDiamonds").asInt(), 10)
            << c.where << ": an abandoned video pays nothing";
        EXPECT_GT(at(result.lines[1], "settings.availableDiamonds").asInt(), 10) << c.where;
        EXPECT_EQ(javaMethodsBesideAnalytics(result.lines[1]),
                  std::vector<std::string>{"TolmekMediationSDK.showVideo"})
            << c.where;
    }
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

// The README tells what the built-in demo prints: three lines, all from the run, the last the
// pause popup that the return from the background opened.
TEST(DemoThroughDriverTest, PrintsThreeStatesOfTheRunEndingWithThePausePopup) {
    DriverProgram driver;
    DriverResult result = driver.run({"--seed", "7"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    for (const engine::Value& line : result.lines) EXPECT_EQ(at(line, "scene").asString(), "QZGameScene");
    EXPECT_FALSE(at(result.lines[1], "run.ui.isPausePopupOpen").asBool());
    EXPECT_TRUE(at(result.lines[2], "run.ui.isPausePopupOpen").asBool());
}

}  // namespace
