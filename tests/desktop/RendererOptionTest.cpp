// --renderer: which renderer draws the window.
#include <gtest/gtest.h>

#include "desktop/DesktopOptions.h"

namespace {

using desktop::DesktopOptions;

// Parses each argument list and checks whether it is accepted, then either the chosen renderer or
// that the error names the option. SDL is the default, the last of several --renderer options
// wins, and the value is case-sensitive.
TEST(RendererOption, ChoosesSdlOrGlesAndRefusesAnythingElse) {
    const struct {
        std::vector<std::string> arguments;
        bool accepted;
        bool gles;
    } cases[] = {{{}, true, false},
                 {{"--renderer", "sdl"}, true, false},
                 {{"--renderer", "gles"}, true, true},
                 {{"--renderer", "gles", "--renderer", "sdl"}, true, false},
                 {{"--renderer", "GLES"}, false, false},
                 {{"--renderer", ""}, false, false},
                 {{"--renderer"}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Fresh for each case, so a gles chosen by one list cannot leak into the next.
        DesktopOptions options;
        std::string error;
        ASSERT_EQ(DesktopOptions::parse(c.arguments, options, &error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(options.gles, c.gles);
        } else {
            EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
        }
    }
}

}  // namespace
