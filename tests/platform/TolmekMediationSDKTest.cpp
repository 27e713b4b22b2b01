// The native callbacks, called for real: a static method of the Java double calls the native
// method, which the VM found by its exported JNI name in this (statically linked) program.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SettingsStore.h"
#include "platform/JavaPackage.h"
#include "platform/TolmekMediationSDK.h"
#include "tests/platform/JavaBridgeFixture.h"

namespace {

using Calls = std::vector<std::string>;

// JNI's name for a native method, mangled here from the package path on its own.
std::string jniName(const std::string& javaClass, const std::string& method) {
    // For onVideoPlayed this yields Java_com_brontail_game_TolmekMediationSDK_onVideoPlayed. An
    // underscore already in the path becomes _1, so it cannot be mistaken for a separator. The
    // method name is added as it is, which is enough for the names below, as none has an
    // underscore.
    std::string name = "Java_";
    for (char c : std::string(JavaPackage::path()) + "/" + javaClass) {
        if (c == '/')
            name += '_';
        else if (c == '_')
            name += "_1";
        else
            name += c;
    }
    return name + "_" + method;
}

// Needs no VM: it compares the names a VM would look for with the symbols this program exports.
TEST(TolmekMediationSDKNamesTest, NativeMethodsAreExportedUnderThePackagesJniNames) {
    struct Case {
        const char* method;
        void* function;
    };
    // The addresses come from the macro and the names from jniName, two separate routes that must
    // meet at the same function.
    const Case cases[] = {
        {"onVideoPlayed", reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed))},
        {"onVideoClosed", reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed))},
        {"onDeactivateState",
         reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onDeactivateState))},
        {"onGooglePopUpOpen",
         reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpOpen))},
        {"onGooglePopUpClosed",
         reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpClosed))},
        {"onGoogleSignInComplete",
         reinterpret_cast<void*>(&BRONTAIL_JNI_NAME(TolmekMediationSDK, onGoogleSignInComplete))},
    };
    // Pinned as text, because jniName builds on this path and would follow a change to it
    // unnoticed.
    EXPECT_STREQ(JavaPackage::path(), "com/brontail/game");
    for (const Case& c : cases) {
        std::string name = jniName("TolmekMediationSDK", c.method);
        EXPECT_EQ(dlsym(RTLD_DEFAULT, name.c_str()), c.function) << name;
    }
    // The load hook of a statically linked JNI library carries the library's name as a suffix,
    // here brontail.
    EXPECT_NE(dlsym(RTLD_DEFAULT, "JNI_OnLoad_brontail"), nullptr);
}

// Records the two video notifications in the order they arrive, and scripts one-letter answers so
// that events open with a short, known head.
class TolmekMediationSDKTest : public JavaBridgeFixture {
protected:
    void SetUp() override {
        JavaBridgeFixture::SetUp();
        for (const char* name :
             {TolmekMediationSDK::kVideoFinishNotification, TolmekMediationSDK::kVideoCloseNotification}) {
            // The fixture's address is the key by which TearDown removes both observers. The name
            // is captured by value, since the loop variable is gone when a notification arrives.
            engine::NotificationCenter::shared().addObserver(
                this,
                [this, name](engine::Ref* object) {
                    posted.push_back(name);
                    EXPECT_EQ(object, nullptr);
                },
                name);
        }
        JavaDoubles::answerText("TolmekAnalytics.getCurrentDate", "D");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentTime", "T");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentAppVersion", "V");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentUserID", "U");
        JavaDoubles::answerText("TolmekAnalytics.getCurrentSessionID", "S");
    }
    void TearDown() override {
        // The callbacks write into this fixture, so they must be removed before it is destroyed; a
        // later notification would otherwise reach a dead object.
        engine::NotificationCenter::shared().removeAllObservers(this);
        JavaBridgeFixture::TearDown();
    }

    std::vector<std::string> posted;
};

// The order counts: finish must arrive before close. Writing the names out also pins the text of
// the two constants the observers were registered with.
TEST_F(TolmekMediationSDKTest, AWatchedVideoPostsFinishThenClose) {
    JavaDoubles::simulate("simulateVideoWatched");
    EXPECT_EQ(posted, (Calls{"onVideoFinishCallBack", "onVideoCloseCallBack"}));
    EXPECT_TRUE(engine::Log::contains("onVideoPlayed"));
    EXPECT_TRUE(engine::Log::contains("onVideoClosed"));
}

TEST_F(TolmekMediationSDKTest, AnAbandonedVideoPostsOnlyClose) {
    JavaDoubles::simulate("simulateVideoAbandoned");
    EXPECT_EQ(posted, Calls{"onVideoCloseCallBack"});
}

TEST_F(TolmekMediationSDKTest, DeactivationOnlyWritesTwoLines) {
    JavaDoubles::simulate("simulateDeactivation");
    EXPECT_TRUE(posted.empty());
    // Takes the full list, getters included: the callback must not even ask Java for a value.
    EXPECT_TRUE(JavaDoubles::takeCalls().empty());
    EXPECT_TRUE(engine::SettingsStore::shared().values().empty());
    EXPECT_EQ(logLines("TolmekMediationSDK").size(), 2u);
}

// Each sign-in callback sends its events the first time in the installation only.
TEST_F(TolmekMediationSDKTest, SignInEventsGoOutOncePerInstallation) {
    const std::string head = "Date:D=Time:T=app_version:V=user_id:U=Session_id:S";
    // A moment to simulate, the stored flag that guards its events, and the calls expected while
    // that flag is still true.
    struct Case {
        const char* moment;
        const settings::BoolSetting* flag;
        Calls firstTime;
    };
    const Case cases[] = {
        {"simulateSignInPopUpOpened",
         &settings::onGooglePopUpShownFirstTime,
         {"TolmekAnalytics.TDMapLogEvent(First_google_play_services, " + head + "=Action:PopUPShown)"}},
        {"simulateSignInPopUpClosed",
         &settings::onGooglePopUpClosedFirstTime,
         {"TolmekAnalytics.logEvent(First_google_play_services pop up closed, NULL, NULL)",
          "TolmekAnalytics.TDMapLogEvent(First_google_play_services, " + head + "=Action:PopUPClosed)"}},
        {"simulateSignInCompleted",
         &settings::onGoogleSignInFirstTime,
         {"TolmekAnalytics.TDMapLogEvent(First_google_play_services, " + head + "=Action:Signincompleted)"}},
    };
    // A flag is true in a fresh store and means that the events are still to be sent. The first
    // moment sends them and clears the flag; the second finds it false and sends nothing. The take
    // in between empties the recorder, so the last check sees the second moment alone. Closing the
    // pop-up is the row with two events, the plain one before the one with attributes.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.flag->get()) << c.moment;
        JavaDoubles::simulate(c.moment);
        EXPECT_EQ(takeCallsButGetters(), c.firstTime) << c.moment;
        EXPECT_FALSE(c.flag->get()) << c.moment;
        JavaDoubles::simulate(c.moment);
        EXPECT_EQ(takeCallsButGetters(), Calls{}) << c.moment << " a second time";
    }
    // None of the sign-in moments may reach the observers of the video notifications.
    EXPECT_TRUE(posted.empty());
}

// The flag guards the event and not the log line: with it cleared beforehand, two completions
// still write two lines but send nothing.
TEST_F(TolmekMediationSDKTest, SignInCompletionIsLoggedEveryTime) {
    settings::onGoogleSignInFirstTime.set(false);
    JavaDoubles::simulate("simulateSignInCompleted");
    JavaDoubles::simulate("simulateSignInCompleted");
    EXPECT_EQ(logLines("TolmekMediationSDK"), (Calls{"onGoogleSignInComplete", "onGoogleSignInComplete"}));
    EXPECT_EQ(takeCallsButGetters(), Calls{});
}

}  // namespace
