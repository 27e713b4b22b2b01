// The launch: the loading screen first, its first-launch events once per installation, the
// home scene after 2.0 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QZApplication.h"
#include "app/QZLoadingScreen.h"
#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "menus/QZHomeScene.h"
#include "tests/menus/MenuFixture.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// Runs on the menu fixture unchanged, so a test starts with an empty scene running and a store in
// which the first-launch flags are still unspent.
class LoadingScreenTest : public MenuFixture {};

long countNamed(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

TEST_F(LoadingScreenTest, TheSplashShowsTwoSecondsThenTheHome) {
    // SetUp has already put an empty scene on the director. It is reset here so that the launch
    // itself has to bring up the first scene.
    director()->reset();
    QZApplication application;
    ASSERT_TRUE(engine::Application::launch());
    EXPECT_NE(running<QZLoadingScreen>(), nullptr);
    EXPECT_TRUE(QZMainDataManager::sharedManager()->isSplashScreenShowing);
    // 1.95 s stays just under the 2.0 s limit and the next 0.1 s ends at 2.05 s. At 60 frames a
    // second that leaves about three frames of margin on either side of the switch.
    advance(1.95);
    EXPECT_NE(running<QZLoadingScreen>(), nullptr);
    advance(0.1);
    EXPECT_NE(running<QZHomeScene>(), nullptr);
    EXPECT_FALSE(QZMainDataManager::sharedManager()->isSplashScreenShowing);
    EXPECT_TRUE(QZMainDataManager::sharedManager()->isHomeSceneShowing);
}

// Online or offline the user type follows the bridge; a second launch sends neither event.
TEST_F(LoadingScreenTest, TheFirstLaunchEventsGoOutOncePerInstallation) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        // A second SetUp inside the test gives each round its own fresh installation. Without it
        // the offline round would find the first-launch flag already spent and see no events.
        MenuFixture::SetUp();
        JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", online);
        // Set to true beforehand so that the false read further down proves the loading screen
        // cleared it.
        settings::gameFromGamePlay.set(true);
        show(QZLoadingScreen::createScene());
        // Taking the events also empties the record, so the take after the second launch holds
        // only what that launch sent.
        std::vector<SentEvent> events = takeEvents();
        std::vector<std::string> names = namesOf(events);
        EXPECT_EQ(countNamed(names, "Firstlaunch_Splash_Screen_Open"), 1);
        // This one is an ASSERT because the iterator found next is dereferenced, which needs the
        // event to be there.
        ASSERT_EQ(countNamed(names, "Firstlaunch_User"), 1);
        auto user =
            std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "Firstlaunch_User"; });
        EXPECT_TRUE(hasPair(*user, "User_type", online ? "Online" : "Offline")) << user->attributes;
        EXPECT_FALSE(settings::isSplashScreenForFirstTime.get());
        EXPECT_FALSE(settings::gameFromGamePlay.get());

        show(QZLoadingScreen::createScene());  // the next launch of the same installation
        names = namesOf(takeEvents());
        EXPECT_EQ(countNamed(names, "Firstlaunch_Splash_Screen_Open"), 0);
        EXPECT_EQ(countNamed(names, "Firstlaunch_User"), 0);
    }
}

// The network state is asked before the splash's first event is sent.
TEST_F(LoadingScreenTest, TheFirstLaunchReadsTheNetworkBeforeTheFirstEvent) {
    // Drops the calls recorded during SetUp, so the positions compared below count from the
    // creation of the loading screen.
    JavaDoubles::takeCalls();
    show(QZLoadingScreen::createScene());
    std::vector<std::string> calls = JavaDoubles::takeCalls();
    // Builds a predicate for "the call begins with head". A recorded call carries its arguments in
    // brackets after the method name, so comparing whole strings would not match.
    auto startsWith = [](const char* head) {
        return [head](const std::string& call) { return call.rfind(head, 0) == 0; };
    };
    auto network =
        std::find_if(calls.begin(), calls.end(), startsWith("BaseConnection.isConnectedToNetwork"));
    auto firstEvent = std::find_if(calls.begin(), calls.end(), startsWith("TolmekAnalytics."));
    ASSERT_NE(network, calls.end());
    ASSERT_NE(firstEvent, calls.end());
    // Both iterators point into the same list, so the smaller distance from its start is the
    // earlier call.
    EXPECT_LT(network - calls.begin(), firstEvent - calls.begin());
}

}  // namespace
