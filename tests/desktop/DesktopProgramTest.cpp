// The built brontail-desktop, run as a player would on SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/PngImage.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

struct ProgramResult {
    int exitStatus = -1;
    std::string out;
};

// Runs the program with `arguments` (no blanks in them) in a data folder of `files`.
ProgramResult runDesktop(const testsupport::TempDir& files, const std::vector<std::string>& arguments) {
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          std::string(BRONTAIL_DESKTOP_PROGRAM) + " --data " + files.file("data");
    for (const std::string& argument : arguments) command += " " + argument;
    command += " 2>" + files.file("stderr.txt");
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, got);
    int status = pclose(pipe);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(DesktopProgramTest, ALandscapeWindowShowsTheWholeLoadingScreenBetweenBlackBorders) {
    testsupport::TempDir files;
    ProgramResult run =
        runDesktop(files, {"--frame", "900x600", "--frames", "30", "--screenshot", files.file("shot.png")});
    ASSERT_EQ(run.exitStatus, 0) << files.read("stderr.txt");
    desktop::PngImage shot;
    std::string error;
    ASSERT_TRUE(desktop::PngImage::read(files.file("shot.png"), shot, &error)) << error;
    ASSERT_EQ(shot.getWidth(), 900);
    ASSERT_EQ(shot.getHeight(), 600);
    // 600 / 1212 of the 768-point width: 380 pixels from x = 260, the rest border.
    const engine::Color4B black{0, 0, 0, 255};
    const engine::Color4B background = shot.pixel(450, 5);
    EXPECT_FALSE(desktoptest::near(background, black, 16)) << "the loading screen's backdrop shows";
    for (int y : {0, 150, 300, 450, 599}) {
        SCOPED_TRACE(y);
        for (int x : {0, 120, 257, 642, 780, 899})
            EXPECT_TRUE(desktoptest::near(shot.pixel(x, y), black, 0)) << x;
        // From the design area's top row to its bottom row, edge to edge, the loading screen's
        // art (it has no black in it) and never the border.
        for (int x : {262, 450, 637}) EXPECT_FALSE(desktoptest::near(shot.pixel(x, y), black, 16)) << x;
    }
}

TEST(DesktopProgramTest, FrameStatsArePrintedAtTheEnd) {
    testsupport::TempDir files;
    ProgramResult run = runDesktop(files, {"--frames", "5", "--frame-stats"});
    ASSERT_EQ(run.exitStatus, 0) << files.read("stderr.txt");
    EXPECT_NE(run.out.find("frame stats: 5 frames presented"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("interval (ms): median"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("process CPU time (ms per frame)"), std::string::npos) << run.out;
}

}  // namespace
