// Without a Java VM every bridge operation takes its no-environment path: it does nothing and
// gives its default. These tests start no VM (run alone they stay fully leak-checked); when
// the process already runs one for other tests, they hide it from the bridge and check that
// nothing reached the Java side.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/JavaVMHolder.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvent.h"
#include "platform/QZAnalyticsEvents.h"
#include "tests/platform/ScopedSettingsFile.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// An operation without a result, as a case whose result text is empty.
template <typename Operation>
std::function<std::string()> act(Operation operation) {
    return [operation] {
        operation();
        return std::string();
    };
}

class NoJavaVMTest : public testing::Test {
protected:
    void SetUp() override {
        if (TestJavaVM::existing()) JavaDoubles::reset();
        engine::jni::setJavaVM(nullptr);
        engine::Log::clear();
    }
    void TearDown() override {
        if (!TestJavaVM::existing()) return;
        engine::jni::setJavaVM(TestJavaVM::existing());
        EXPECT_TRUE(JavaDoubles::takeCalls().empty()) << "a call reached the Java side without a VM";
    }

    ScopedSettingsFile settingsFile;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
};

TEST_F(NoJavaVMTest, EveryOperationGivesItsDefault) {
    struct Case {
        const char* operation;
        std::function<std::string()> call;  // the operation's result as text, "" for none
        std::string defaultResult;
    };
    const Case cases[] = {
        {"unlockAchievement", act([&] { bridge->unlockAchievement(3); }), ""},
        {"showDialog", act([&] { bridge->showDialog(); }), ""},
        {"accessDevicePermision", act([&] { bridge->accessDevicePermision(); }), ""},
        {"isAnyDeniedPermissionAvailable",
         [&] { return std::to_string(bridge->isAnyDeniedPermissionAvailable()); }, "0"},
        {"UpdateLeaderBoardScore", act([&] { bridge->UpdateLeaderBoardScore(10); }), ""},
        {"showAchievement", act([&] { bridge->showAchievement(); }), ""},
        {"showLeaderBoard", act([&] { bridge->showLeaderBoard(); }), ""},
        {"doGooglePlusShareWithMessage", act([&] { bridge->doGooglePlusShareWithMessage("hi"); }), ""},
        {"showVideo", act([&] { bridge->showVideo(); }), ""},
        {"isVideoAvailable", [&] { return std::to_string(bridge->isVideoAvailable()); }, "0"},
        {"isConnetToNetwork", [&] { return std::to_string(bridge->isConnetToNetwork()); }, "0"},
        {"logEventOne", act([&] { bridge->logEventOne("a", "b", "c"); }), ""},
        {"TDMapLogEvent", act([&] { bridge->TDMapLogEvent("a", "b"); }), ""},
        {"getCurDate", [&] { return bridge->getCurDate(); }, ""},
        {"getCurTime", [&] { return bridge->getCurTime(); }, ""},
        {"getAppVersion", [&] { return bridge->getAppVersion(); }, ""},
        {"getSessionID", [&] { return bridge->getSessionID(); }, ""},
        {"getUserID", [&] { return bridge->getUserID(); }, ""},
        {"getLifeTimeSessionNumber", [&] { return std::to_string(bridge->getLifeTimeSessionNumber()); }, "0"},
        {"getInstallationSouce", [&] { return bridge->getInstallationSouce(); }, ""},
        {"getAdNetwork", [&] { return bridge->getAdNetwork(); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.defaultResult) << c.operation;
    // No lookup happened, so no lookup line was written.
    EXPECT_FALSE(engine::Log::contains("find static method id"));
}

TEST_F(NoJavaVMTest, AnEventStillCarriesEveryPairWithEmptyBridgeValues) {
    EXPECT_EQ(QZAnalyticsEvent().attributes(), "Date:=Time:=app_version:=user_id:=Session_id:");
    EXPECT_EQ(QZAnalyticsEvents::sendGameStartSession(),
              "Date:=Time:=app_version:=user_id:=Session_id:"
              "=Lifetime_Session_Number:0=Lifetime_Day:NULL=Currency:0=User_Status:Offline");
    EXPECT_TRUE(engine::Log::contains(
        "TD EVENTS------> Date:=Time:=app_version:=user_id:=Session_id:=Lifetime_Session_Number:0"));
}

}  // namespace
