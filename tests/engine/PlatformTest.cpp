/*
 * Checks that requests to the platform are recorded and passed to replaceable handlers. Handlers
 * and the call list are static, shared by the tests, so the fixture clears the list before a test
 * and takes the handlers out afterwards.
 */
#include <gtest/gtest.h>

#include "engine/services/Platform.h"

namespace {

using engine::Platform;

class PlatformTest : public testing::Test {
protected:
    void SetUp() override { Platform::clearCalls(); }
    void TearDown() override {
        // The handlers refer to locals of the test that has just returned, so they must not stay
        // installed for the next one.
        Platform::setMessageBoxHandler({});
        Platform::setOpenURLHandler({});
        Platform::setQuitHandler({});
    }
};

TEST_F(PlatformTest, CallsAreRecordedAndHandedToTheHandlers) {
    std::string shown;
    Platform::setMessageBoxHandler(
        [&](const std::string& message, const std::string& title) { shown = title + ": " + message; });
    // rfind with position 0 matches at the start of the string only. The handler's answer becomes
    // the result of openURL.
    Platform::setOpenURLHandler([](const std::string& url) { return url.rfind("https://", 0) == 0; });
    int quits = 0;
    Platform::setQuitHandler([&] { ++quits; });

    Platform::messageBox("No Internet Connection!", "Make sure your device is connected to the internet.");
    EXPECT_TRUE(Platform::openURL("https://example.org/app"));
    EXPECT_FALSE(Platform::openURL("nonsense"));
    Platform::quit();

    EXPECT_EQ(shown, "Make sure your device is connected to the internet.: No Internet Connection!");
    EXPECT_EQ(quits, 1);
    // The fatal check protects the indexing below. The refused URL is recorded too, as entry 2,
    // which makes quit entry 3.
    ASSERT_EQ(Platform::calls().size(), 4u);
    EXPECT_EQ(Platform::calls()[0].name, "messageBox");
    EXPECT_EQ(Platform::calls()[0].first, "No Internet Connection!");
    EXPECT_EQ(Platform::calls()[1].first, "https://example.org/app");
    EXPECT_EQ(Platform::calls()[3].name, "quit");
}

TEST_F(PlatformTest, WithoutHandlersNothingClaimsToHaveOpened) {
    Platform::messageBox("m", "t");
    // With no handler the request is still recorded, but the result is false.
    EXPECT_FALSE(Platform::openURL("https://example.org"));
    Platform::quit();
    EXPECT_EQ(Platform::calls().size(), 3u);
}

TEST_F(PlatformTest, AQuitHandlerMayReplaceItself) {
    int first = 0, second = 0;
    Platform::setQuitHandler([&] {
        // The handler is replaced while it is running, so the first quit counts in first and the
        // second quit goes to the new handler.
        ++first;
        Platform::setQuitHandler([&] { ++second; });
    });
    Platform::quit();
    Platform::quit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
