// The engine's log lines into liblog: one tag, each line's level, the engine tag in the text.
// Compiled against Debian's android-liblog-dev header; this program stands in for liblog's
// __android_log_write and records what it was given.
#include <gtest/gtest.h>

#ifdef BRONTAIL_HAVE_ANDROID_LOG
#include <android/log.h>

#include <string>
#include <vector>

#include "android/AndroidLog.h"
#include "engine/base/Log.h"

namespace {

struct Written {
    int priority;
    std::string tag;
    std::string text;
};

// The list is a function-local static, so it is built on first use and shared by the C function
// below and every test in this file.
std::vector<Written>& written() {
    static std::vector<Written> lines;
    return lines;
}

}  // namespace

// C linkage gives this definition the plain symbol name that liblog exports, so the sink's calls
// link to it. Both strings are copied, so a record stays readable after the caller's buffer is
// gone.
extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    written().push_back({prio, tag, text});
    return 1;
}

namespace {

class AndroidLogTest : public testing::Test {
protected:
    void SetUp() override {
        // The list outlives each test, so lines left by an earlier one would upset the counts.
        written().clear();
        engine::Log::setEchoToStderr(true);  // the test programs start silenced (TestMain)
        android_glue::installAndroidLog();
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        engine::Log::setEchoToStderr(false);
    }
};

TEST_F(AndroidLogTest, EveryLineGoesToLiblogUnderOneTagAtItsLevel) {
    struct Case {
        engine::LogLevel level;
        int priority;
    };
    const Case cases[] = {{engine::LogLevel::Debug, ANDROID_LOG_DEBUG},
                          {engine::LogLevel::Info, ANDROID_LOG_INFO},
                          {engine::LogLevel::Warning, ANDROID_LOG_WARN},
                          {engine::LogLevel::Error, ANDROID_LOG_ERROR}};
    for (const Case& c : cases) engine::Log::write(c.level, "glue", "line %d", c.priority);
    // Stops the test on a wrong count, since the loop below indexes both arrays together.
    ASSERT_EQ(written().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(written()[i].priority, cases[i].priority);
        EXPECT_EQ(written()[i].tag, "Brontail");
        EXPECT_EQ(written()[i].text, "glue: line " + std::to_string(cases[i].priority));
    }
    EXPECT_TRUE(engine::Log::contains("line 3")) << "the recorder still keeps every line";
}

// Covers two separate reasons for silence: first the sink is installed with the echo off, then the
// echo is on with no sink. One check at the end serves both.
TEST_F(AndroidLogTest, SilencedLinesAndAnUninstalledSinkWriteNothingThere) {
    engine::Log::setEchoToStderr(false);
    engine::Log::error("expected");
    engine::Log::setEchoToStderr(true);
    engine::Log::setSink(nullptr);
    engine::Log::info("to stderr");  // expected on the test's stderr
    EXPECT_TRUE(written().empty());
}

TEST_F(AndroidLogTest, ALongLineIsCutNotOverrun) {
    std::string longText(5000, 'x');
    engine::Log::info("%s", longText.c_str());
    ASSERT_EQ(written().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(written()[0].text.rfind("engine: xxx", 0), 0u);
    EXPECT_LT(written()[0].text.size(), 4096u);
}

}  // namespace

#else

TEST(AndroidLogTest, SkippedWithoutDebiansLiblogHeader) {
    GTEST_SKIP() << "android-liblog-dev is not installed (scripts/setup-android-check.sh installs it)";
}

#endif
