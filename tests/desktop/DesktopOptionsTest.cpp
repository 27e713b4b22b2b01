/*
 * Feeds argument lists to DesktopOptions::parse and checks the defaults, the values read and the
 * message given when a line is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/DesktopOptions.h"

namespace {

using desktop::DesktopOptions;

TEST(DesktopOptions, WithoutArgumentsThePhoneFrameAndAnEndlessRun) {
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(DesktopOptions::parse({}, options, &error)) << error;
    EXPECT_EQ(options.frame, engine::Size(432, 683));
    // Zero stands for no limit. It exists only as the default: "--frames 0" on the command line is
    // refused.
    EXPECT_EQ(options.frames, 0);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.offline) << "a phone online, permissions granted";
    EXPECT_FALSE(options.denyPermissions);
}

// The seed is 2^64 - 1, the largest that fits; the refused lines below include the next number up.
// The screenshot is accepted because a frame count comes with it.
TEST(DesktopOptions, EveryOptionIsRead) {
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(DesktopOptions::parse(
        {"--frame", "360x640", "--assets", "/a", "--data", "/d", "--seed", "18446744073709551615", "--frames",
         "30", "--screenshot", "s.png", "--offline", "--deny-permissions", "--verbose"},
        options, &error))
        << error;
    EXPECT_EQ(options.frame, engine::Size(360, 640));
    EXPECT_EQ(options.assetsFolder, "/a");
    EXPECT_EQ(options.dataFolder, "/d");
    EXPECT_EQ(options.seed, UINT64_MAX);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshotPath, "s.png");
    EXPECT_TRUE(options.offline);
    EXPECT_TRUE(options.denyPermissions);
    EXPECT_TRUE(options.verbose);
}

// `mentions` is text the error must contain, usually the option at fault. A screenshot without a
// frame count is the exception: the message has to name the missing --frames.
TEST(DesktopOptions, BadLinesAreRefusedNamingTheFault) {
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{"--frame", "360"}, "--frame"},
        {{"--frame", "0x640"}, "--frame"},
        {{"--frame", "9000x640"}, "--frame"},
        {{"--frame", "360x-640"}, "--frame"},
        {{"--frame", "360x640x2"}, "--frame"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "1000001"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--frames"}, "needs a value"},
        {{"--assets", ""}, "--assets"},
        {{"--screenshot", "s.png"}, "--frames"},
        {{"--fullscreen"}, "--fullscreen"},
    };
    // Options and error are new for each case, so a message left by an earlier line can't satisfy
    // a later check.
    for (const auto& c : cases) {
        DesktopOptions options;
        std::string error;
        EXPECT_FALSE(DesktopOptions::parse(c.arguments, options, &error)) << c.arguments[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
