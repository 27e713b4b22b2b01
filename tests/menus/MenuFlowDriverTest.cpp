// The menus end to end through the headless driver, as a player would reach them: taps at
// the buttons' places on the 768 × 1212 screen, the Back key, the clock running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/DriverProgram.h"

namespace {

std::vector<std::string> scenesOf(const DriverResult& result) {
    std::vector<std::string> scenes;
    for (const engine::Value& line : result.lines) scenes.push_back(at(line, "scene").asString());
    return scenes;
}

// Where the buttons sit once their entrance slides have ended (design points).
constexpr const char* kHomePlay = "384 300";
constexpr const char* kHomeStore = "120 168";
constexpr const char* kHomeSettings = "648 168";
constexpr const char* kShopFirstBuy = "182 280";  // the wingy heart's buy button
constexpr const char* kShopArrow = "384 218";
constexpr const char* kSettingsCredits = "384 590";
constexpr const char* kSettingsStory = "384 480";

std::string tap(const char* where) { return std::string("tap ") + where + "\n"; }

TEST(MenuFlowDriverTest, AFreshInstallGoesFromTheSplashToTheHomeAndIntoARun) {
    DriverProgram driver;
    std::string script =
        "state\nseconds 1.9\nstate\nseconds 0.2\nstate\nback\n" + tap(kHomePlay) + "frames 1\nstate\n";
    DriverResult result = driver.run({}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(scenesOf(result),
              (std::vector<std::string>{"QZLoadingScreen", "QZLoadingScreen", "QZHomeScene", "QZGameScene"}));
    EXPECT_TRUE(at(result.lines[0], "registry.isSplashScreenShowing").asBool());
    EXPECT_FALSE(at(result.lines[0], "settings.isSplashScreenForFirstTime").asBool());
    EXPECT_TRUE(at(result.lines[2], "registry.isHomeSceneShowing").asBool());
    EXPECT_TRUE(at(result.lines[2], "menu.home.permissionPopupOpen").asBool())
        << "the first launch explains them";
    EXPECT_FALSE(at(result.lines[2], "registry.isSplashScreenShowing").asBool());
    EXPECT_FALSE(at(result.lines[2], "registry.shouldCheckPermissions").asBool());
    EXPECT_FALSE(at(result.lines[2], "settings.shouldDisplayPermissionPopup").asBool());
    EXPECT_TRUE(at(result.lines[3], "registry.isGameSceneShowing").asBool());
    EXPECT_EQ(at(result.lines[3], "settings.Run_Number").asInt(), 1);
    EXPECT_FALSE(at(result.lines[3], "settings.First_Homescreen").asBool()) << "Play was the first tap";
}

TEST(MenuFlowDriverTest, HomeShopPurchaseSettingsStoryCreditsAndBack) {
    DriverProgram driver;
    std::string script = "set availableDiamonds 1000\nseconds 2.1\nback\nseconds 1.2\n" + tap(kHomeStore) +
                         "seconds 1.2\n" + tap(kShopFirstBuy) + "frames 1\nstate\n" + tap(kShopArrow) +
                         "state\nback\nseconds 1.2\n" + tap(kHomeSettings) + "seconds 1.2\nstate\n" +
                         tap(kSettingsStory) + "frames 1\nstate\nseconds 14.7\nstate\nseconds 1.2\n" +
                         tap(kSettingsCredits) +
                         "frames 1\nstate\nback\nframes 1\nstate\nseconds 1.2\nback\nframes 1\nstate\n";
    DriverResult result = driver.run({}, script);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(scenesOf(result), (std::vector<std::string>{"QZShopScene", "QZShopScene", "QZSettingScene",
                                                          "QZStoryScene", "QZSettingScene", "QZCreditsScene",
                                                          "QZSettingScene", "QZHomeScene"}));
    const engine::Value& shop = result.lines[0];
    EXPECT_EQ(at(shop, "settings.NumOfJagguUpgrade").asInt(), 1);
    EXPECT_EQ(at(shop, "settings.availableDiamonds").asInt(), 700);
    EXPECT_EQ(at(shop, "registry.previousSceneName").asString(), "Home");
    EXPECT_EQ(at(shop, "menu.shop.wingyHeart.level").asInt(), 1);
    EXPECT_FALSE(at(shop, "menu.shop.wingyHeart.watchAdButton").asBool())
        << "only a level 0 offers the video";
    EXPECT_TRUE(at(shop, "menu.shop.wingyHeart.buyButton").asBool());
    EXPECT_TRUE(at(shop, "menu.shop.shield.watchAdButton").asBool());
    EXPECT_FALSE(at(shop, "menu.shop.arrowPointsLeft").asBool());
    EXPECT_TRUE(at(result.lines[1], "menu.shop.arrowPointsLeft").asBool())
        << "the arrow jumped to the right end";
    EXPECT_LT(at(result.lines[1], "menu.shop.scrollX").asFloat(), 0.0f);
    EXPECT_EQ(at(result.lines[2], "registry.previousSceneName").asString(), "Store_Scene");
}

}  // namespace
