// RunBridgeFixture: a run scene fixture whose bridge reaches the Java test doubles in the
// process's test VM, so the tests read what the run asked of the Java side.
#pragma once

#include <string>
#include <vector>

#include "engine/services/JavaVMHolder.h"
#include "tests/platform/TestJavaVM.h"
#include "tests/run/RunSceneFixture.h"

class RunBridgeFixture : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        JavaVM* vm = TestJavaVM::shared();
        ASSERT_NE(vm, nullptr);
        engine::jni::setJavaVM(vm);
        JavaDoubles::reset();
        TestJavaVM::takeOutput();
    }
    void TearDown() override {
        RunSceneFixture::TearDown();
        JavaDoubles::reset();
        EXPECT_EQ(TestJavaVM::takeOutput(), "") << "the VM's JNI checks complained";
    }

    // The achievements reported since the last take, in order.
    static std::vector<int> takeAchievements() {
        const std::string prefix = "AppActivity.unlockAchievement(";
        std::vector<int> ids;
        for (const std::string& call : takeCalls(prefix))
            ids.push_back(std::stoi(call.substr(prefix.size())));
        return ids;
    }
    // The analytics events sent since the last take, as "name, attributes".
    static std::vector<std::string> takeEvents() {
        const std::string prefix = "TolmekAnalytics.TDMapLogEvent(";
        std::vector<std::string> events;
        for (const std::string& call : takeCalls(prefix))
            events.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
        return events;
    }

private:
    // Takes every recorded call; keeps those starting with `prefix`. Other calls are dropped.
    static std::vector<std::string> takeCalls(const std::string& prefix) {
        std::vector<std::string> kept;
        for (std::string& call : JavaDoubles::takeCalls())
            if (call.rfind(prefix, 0) == 0) kept.push_back(std::move(call));
        return kept;
    }
};
