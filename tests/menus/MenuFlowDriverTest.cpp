// The menus end to end through the headless driver, as a player would reach them: taps at
// the buttons' places on the 768 × 1212 screen, the Back key, the clock running, and the way
// back from a run's game over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/DriverProgram.h"

namespace {

// Gives one scene name per result line, in order. The scripts below print such a line with each
// "state" command, so the expected lists read as the route through the menus.
std::vector<std::string> scenesOf(const DriverResult& result) {
    std::vector<std::string> scenes;
    for (const engine::Value& line : result.lines) scenes.push_back(at(line, "scene").asString());
    return scenes;
}

// Where the buttons sit once their entrance slides have ended (design points).
constexpr const char* kHomePlay = "384 300";
// The store and settings buttons mirror each other about the middle of the 768 wide screen: 120
// from the left edge, and 648, which is 120 from the right edge. A layout change that moves a
// button must be followed here, since the driver taps places and not nodes.
constexpr const char* kHomeStore = "120 168";
constexpr const char* kHomeSettings = "648 168";
constexpr const char* kShopFirstBuy = "182 280";  // the wingy heart's buy button
constexpr const char* kShopArrow = "384 218";
constexpr const char* kSettingsCredits = "384 590";
constexpr const char* kSettingsStory = "384 480";

// The four states fall at 0 s, at 1.9 s while the splash still shows, at 2.1 s on the home scene,
// and after the Play tap. The Back before that tap is sent while the permission popup is open, and
// the tap after it reaches Play.
TEST(MenuFlowDriverTest, AFreshInstallGoesFromTheSplashToTheHomeAndIntoARun) {
    DriverProgram driver;
    std::string script =
        "state\nseconds 1.9\nstate\nseconds 0.2\nstate\nback\n" + tapAt(kHomePlay) + "frames 1\nstate\n";
    DriverResult result = driver.run({}, script);
    // Stops the test if the driver failed, because the checks below index into its result lines.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(scenesOf(result),
              (std::vector<std::string>{"QZLoadingScreen", "QZLoadingScreen", "QZHomeScene", "QZGameScene"}));
    EXPECT_TRUE(at(result.lines[0], "registry.isSplashScreenShowing").asBool());
    // The stored first-launch flag is already false in the very first state, while the splash is
    // still showing: it is spent when the splash opens and not when it ends.
    EXPECT_FALSE(at(result.lines[0], "settings.isSplashScreenForFirstTime").asBool());
    EXPECT_TRUE(at(result.lines[2], "registry.isHomeSceneShowing").asBool());
    EXPECT_TRUE(at(result.lines[2], "menu.home.permissionPopupOpen").asBool())
        << "the first launch explains them";
    EXPECT_FALSE(at(result.lines[2], "registry.isSplashScreenShowing").asBool());
    // Both permission flags are already cleared while the popup is still open, so closing it is
    // not what spends them.
    EXPECT_FALSE(at(result.lines[2], "registry.shouldCheckPermissions").asBool());
    EXPECT_FALSE(at(result.lines[2], "settings.shouldDisplayPermissionPopup").asBool());
    EXPECT_TRUE(at(result.lines[3], "registry.isGameSceneShowing").asBool());
    EXPECT_EQ(at(result.lines[3], "settings.Run_Number").asInt(), 1);
    EXPECT_FALSE(at(result.lines[3], "settings.First_Homescreen").asBool()) << "Play was the first tap";
}

// One fresh installation from its first run to the last menu: the run ends in the game over,
// whose Home button leads to the home scene; the hearts for the purchase are set there.
TEST(MenuFlowDriverTest, FirstRunToTheGameOverThenHomeShopPurchaseSettingsStoryCreditsAndBack) {
    DriverProgram driver;
    std::string script;
    // The shared steps play the first run to its death. They must print no state of their own,
    // since exactly ten lines are expected from the whole script.
    for (const std::string& step : kFirstRunSteps) script += step;
    // Declining the revive leads to the game over, and a second is allowed for it before the first
    // state is printed.
    script += tapAt(kReviveGiveUp) + "seconds 1\nstate\n" + tapAt(kGameOverHome) + "frames 1\nstate\n";
    // The waits of 1.2 s let a scene's buttons finish sliding in; a tap sent earlier would aim at
    // a place the button has not reached. The story gets no tap or key: after one frame and 14.7 s
    // it has returned to the settings by itself. The credits are left with Back, and a last Back
    // leads from the settings to the home scene.
    script += "set availableDiamonds 1000\nseconds 1.2\n" + tapAt(kHomeStore) + "seconds 1.2\n" +
              tapAt(kShopFirstBuy) + "frames 1\nstate\n" + tapAt(kShopArrow) + "state\nback\nseconds 1.2\n" +
              tapAt(kHomeSettings) + "seconds 1.2\nstate\n" + tapAt(kSettingsStory) +
              "frames 1\nstate\nseconds 14.7\nstate\nseconds 1.2\n" + tapAt(kSettingsCredits) +
              "frames 1\nstate\nback\nframes 1\nstate\nseconds 1.2\nback\nframes 1\nstate\n";
    // The fixed seed and the data folder with its own patterns make the run repeat exactly, so the
    // death comes where the scripted steps expect it.
    DriverResult result = driver.run(
        {"--seed", "1", "--data", driver.dataFolderWithPatterns("player", kFirstRunDeathSlots)}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(scenesOf(result),
              (std::vector<std::string>{"QZGameScene", "QZHomeScene", "QZShopScene", "QZShopScene",
                                        "QZSettingScene", "QZStoryScene", "QZSettingScene", "QZCreditsScene",
                                        "QZSettingScene", "QZHomeScene"}));
    // The scene comparison above lets the test go on after a mismatch, so the count is asserted
    // before single lines are indexed.
    ASSERT_EQ(result.lines.size(), 10u);

    const engine::Value& gameOver = result.lines[0];
    EXPECT_TRUE(at(gameOver, "run.ui.isGameOverShown").asBool());
    EXPECT_EQ(at(gameOver, "settings.noOfGamePlayed").asInt(), 1);
    const engine::Value& home = result.lines[1];
    EXPECT_EQ(at(home, "registry.previousSceneName").asString(), "Game_Scene");
    EXPECT_TRUE(at(home, "registry.isHomeSceneShowing").asBool());
    EXPECT_FALSE(at(home, "registry.isGameSceneShowing").asBool());
    EXPECT_FALSE(at(home, "settings.gameFromGamePlay").asBool());
    EXPECT_FALSE(at(home, "menu.home.permissionPopupOpen").asBool()) << "the first launch had it";
    // The "=" on both sides closes each pair, so run 1 is not confused with a run 10. One matching
    // event means that the Home tap was reported once for this run.
    EXPECT_EQ(eventsSent(home, {"=Run_Number:1=", "=Action:Tap_Home="}), 1u);

    const engine::Value& shop = result.lines[2];
    EXPECT_EQ(at(shop, "settings.NumOfJagguUpgrade").asInt(), 1);
    // 1000 hearts less the 300 of the wingy heart's first upgrade leave 700.
    EXPECT_EQ(at(shop, "settings.availableDiamonds").asInt(), 700);
    EXPECT_EQ(at(shop, "registry.previousSceneName").asString(), "Home");
    EXPECT_EQ(at(shop, "menu.shop.wingyHeart.level").asInt(), 1);
    EXPECT_FALSE(at(shop, "menu.shop.wingyHeart.watchAdButton").asBool())
        << "only a level 0 offers the video";
    EXPECT_TRUE(at(shop, "menu.shop.wingyHeart.buyButton").asBool());
    // The shield is still at level 0, so its video offer stays although the wingy heart's has
    // gone.
    EXPECT_TRUE(at(shop, "menu.shop.shield.watchAdButton").asBool());
    EXPECT_FALSE(at(shop, "menu.shop.arrowPointsLeft").asBool());
    EXPECT_TRUE(at(result.lines[3], "menu.shop.arrowPointsLeft").asBool())
        << "the arrow jumped to the right end";
    // Scrolling to the right end moves the content to the left, which makes its x negative.
    EXPECT_LT(at(result.lines[3], "menu.shop.scrollX").asFloat(), 0.0f);
    // The settings were opened from the home scene, yet the name is still the one left by the
    // shop. Passing through the home scene on the way did not replace it, whereas opening the shop
    // from there stored "Home".
    EXPECT_EQ(at(result.lines[4], "registry.previousSceneName").asString(), "Store_Scene");
}

}  // namespace
