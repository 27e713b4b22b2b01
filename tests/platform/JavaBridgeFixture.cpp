/*
 * Gives the engine the shared VM and empties the state that tests have in common before each one,
 * then looks for leftovers afterwards.
 */
#include "tests/platform/JavaBridgeFixture.h"

#include "engine/base/Log.h"
#include "engine/services/JavaVMHolder.h"

void JavaBridgeFixture::SetUp() {
    JavaVM* vm = TestJavaVM::shared();
    ASSERT_NE(vm, nullptr);
    engine::jni::setJavaVM(vm);
    JavaDoubles::reset();
    TestJavaVM::takeOutput();
    engine::Log::clear();
}

void JavaBridgeFixture::TearDown() {
    if (JNIEnv* env = TestJavaVM::env()) {
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        // Cleared even when the check above fails, so neither the reset below nor the next test
        // starts with an exception pending.
        env->ExceptionClear();
    }
    JavaDoubles::reset();
    EXPECT_EQ(TestJavaVM::takeOutput(), "") << "the VM's JNI checks complained";
}

std::vector<std::string> JavaBridgeFixture::takeCallsButGetters() {
    std::vector<std::string> kept;
    for (std::string& call : JavaDoubles::takeCalls()) {
        // rfind at position 0 is a prefix test: "TolmekAnalytics.getCurrentDate()" is dropped,
        // "TolmekAnalytics.logEvent(...)" is kept.
        bool getter = call.rfind("TolmekAnalytics.get", 0) == 0 || call.rfind("BaseConnection.", 0) == 0;
        if (!getter) kept.push_back(std::move(call));
    }
    return kept;
}

std::vector<std::string> JavaBridgeFixture::logLines(const char* tag) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::lines())
        if (line.tag == tag) lines.push_back(line.text);
    return lines;
}
