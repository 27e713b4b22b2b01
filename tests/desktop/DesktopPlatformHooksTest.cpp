/*
 * Installs the platform hooks without a window and checks where message boxes, quit requests and
 * URLs end up. Calls go in through engine::Platform, and their results are read back from the log
 * and the director. Both outlive a single test, so the fixture clears them before it installs the
 * hooks.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopPlatformHooks.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Platform.h"

namespace {

using desktop::DesktopPlatformHooks;
using engine::Platform;

class DesktopPlatformHooksTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Log::clear();
        // The null window is what the message box test depends on: its texts are looked for in the
        // log.
        DesktopPlatformHooks::install(nullptr, false);
    }
    void TearDown() override {
        DesktopPlatformHooks::uninstall();
        engine::Director::getInstance()->reset();
    }
};

TEST_F(DesktopPlatformHooksTest, WithoutAWindowAMessageBoxGoesToTheLog) {
    Platform::messageBox("Make sure your device is connected to the internet.", "No Internet Connection!");
    EXPECT_TRUE(engine::Log::contains("No Internet Connection!"));
    EXPECT_TRUE(engine::Log::contains("Make sure your device is connected to the internet."));
}

TEST_F(DesktopPlatformHooksTest, QuitEndsTheFrameLoop) {
    Platform::quit();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(DesktopPlatformHooksTest, OnlyWellFormedURLsAreHandedOn) {
    // The rows ask for a scheme before the colon that does not begin with a dash, something after
    // the colon, and no blank or line break.
    const struct {
        const char* url;
        bool openable;
    } cases[] = {{"https://example.org/app?id=1", true},
                 {"mailto:someone@example.org", true},
                 {"market://details?id=com.example", true},
                 {"", false},
                 {"example.org", false},
                 {"://example.org", false},
                 {"https:", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--flag", false},
                 {"-x:payload", false},
                 {"ht tp://example.org", false}};
    for (const auto& c : cases) EXPECT_EQ(DesktopPlatformHooks::isOpenableURL(c.url), c.openable) << c.url;

    // A refused URL comes back as false and leaves its text in the log.
    EXPECT_FALSE(Platform::openURL("not a url"));
    EXPECT_TRUE(engine::Log::contains("not a url"));
}

}  // namespace
