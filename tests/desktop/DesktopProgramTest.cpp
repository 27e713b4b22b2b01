// The built brontail-desktop, run as a player would on SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PngImage.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using desktoptest::lastHash;
using desktoptest::ProgramResult;
using desktoptest::runProgram;

// The player program in a data folder of `files`.
ProgramResult runDesktop(const testsupport::TempDir& files, std::vector<std::string> arguments) {
    // The data folder goes in front of the test's own arguments and lies inside the temporary
    // folder, so tests with their own TempDir share no saved settings.
    arguments.insert(arguments.begin(), {"--data", files.file("data")});
    return runProgram(files, BRONTAIL_DESKTOP_PROGRAM, arguments);
}

TEST(DesktopProgramTest, ALandscapeWindowShowsTheWholeLoadingScreenBetweenBlackBorders) {
    testsupport::TempDir files;
    ProgramResult run =
        runDesktop(files, {"--frame", "900x600", "--frames", "30", "--screenshot", files.file("shot.png")});
    ASSERT_EQ(run.exitStatus, 0) << files.read("stderr.txt");
    engine::PngImage shot;
    std::string error;
    ASSERT_TRUE(engine::PngImage::read(files.file("shot.png"), shot, &error)) << error;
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
    // Fixed fragments are looked for instead of the whole report, since the timings in it differ
    // from run to run.
    EXPECT_NE(run.out.find("frame stats: 5 frames presented"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("interval (ms): median"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("process CPU time (ms per frame)"), std::string::npos) << run.out;
}

TEST(DesktopProgramTest, ADriverRecordingReplaysInTheWindowToTheSameHashAndIsRecordedAgain) {
    testsupport::TempDir files;
    // Into a run, two leaps, a trip to the background and a setting stored on the way.
    const std::string session =
        "set availableDiamonds 300\nseconds 2.1\nback\ntap 384 300\nframes 60\ntap 384 606\nseconds 1\n"
        "background\nseconds 1\nforeground\ntap 384 606\nseconds 1.5\nhash\n";
    files.write("session.txt", session);
    ProgramResult driven = runProgram(
        files, BRONTAIL_DRIVER_PROGRAM,
        {"--seed", "11", "--script", files.file("session.txt"), "--record", files.file("recorded.txt")});
    // Each runProgram() call rewrites stderr.txt, so the message shown on failure belongs to the
    // run just made.
    ASSERT_EQ(driven.exitStatus, 0) << files.read("stderr.txt");
    std::string original = lastHash(driven.out);
    // lastHash() returns an empty string when no hash was printed, and two empty strings would
    // compare equal further down. The length check rules that out.
    ASSERT_EQ(original.size(), 16u) << driven.out;

    // The added hash prints the state once the recording has played, and quit then ends the run.
    // The 100000 frames below are an outer bound, far beyond the session's few seconds.
    files.write("replay.txt", files.read("recorded.txt") + "hash\nquit\n");
    ProgramResult replayed = runDesktop(files, {"--replay", files.file("replay.txt"), "--record",
                                                files.file("again.txt"), "--frames", "100000"});
    ASSERT_EQ(replayed.exitStatus, 0) << files.read("stderr.txt");
    EXPECT_EQ(lastHash(replayed.out), original) << "the window plays the recording to the same state";

    files.write("again-hash.txt", files.read("again.txt") + "hash\n");
    // No --seed is given this time, so the window's recording alone has to lead the driver to the
    // state first reached with seed 11.
    ProgramResult again =
        runProgram(files, BRONTAIL_DRIVER_PROGRAM, {"--script", files.file("again-hash.txt")});
    ASSERT_EQ(again.exitStatus, 0) << files.read("stderr.txt");
    EXPECT_EQ(lastHash(again.out), original)
        << "the window's recording plays back headless to the same state";
}

TEST(DesktopProgramTest, ABadReplayIsRefusedBeforeAnythingRuns) {
    testsupport::TempDir files;
    // The first line is valid and the second lacks a coordinate. Were commands run as they are
    // read, ten frames would pass before the error; the missing settings file checks that no such
    // start was made.
    files.write("bad.txt", "frames 10\ntap 1\n");
    ProgramResult run = runDesktop(files, {"--replay", files.file("bad.txt"), "--frames", "5"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(files.read("stderr.txt").find("bad.txt: line 2: tap takes two coordinates"), std::string::npos)
        << files.read("stderr.txt");
    EXPECT_FALSE(files.exists("data/settings.plist")) << "nothing of the player's data was touched";
}

// Quiet by default: the game's debug trace only with --verbose (its warnings and errors
// always). --help names every option, the skeleton viewer's among them.
TEST(DesktopProgramTest, TheLogIsQuietUnlessVerboseAndHelpNamesEveryOption) {
    testsupport::TempDir files;
    ProgramResult quiet = runDesktop(files, {"--frames", "150"});
    ASSERT_EQ(quiet.exitStatus, 0) << files.read("stderr.txt");
    EXPECT_EQ(files.read("stderr.txt"), "");
    ProgramResult verbose = runDesktop(files, {"--frames", "150", "--verbose"});
    ASSERT_EQ(verbose.exitStatus, 0) << files.read("stderr.txt");
    const std::string log = files.read("stderr.txt");
    EXPECT_TRUE(log.rfind("D/", 0) == 0 || log.find("\nD/") != std::string::npos) << "debug lines: " << log;

    ProgramResult help = runProgram(files, BRONTAIL_DESKTOP_PROGRAM, {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* option :
         {"--frame WxH", "--assets", "--data", "--seed", "--frames", "--screenshot", "--frame-stats",
          "--offline", "--deny-permissions", "--record", "--replay", "--renderer", "--verbose",
          "--skeleton FILE.json", "--atlas", "--animation", "--bones", "--bounds"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Settings that cannot be saved (a folder standing where the store writes its file) are an
// error line and a failing status, without --verbose.
TEST(DesktopProgramTest, SettingsThatCannotBeSavedFailTheProgram) {
    testsupport::TempDir files;
    files.write("data/settings.plist.tmp/held", "");
    ProgramResult run = runDesktop(files, {"--frames", "150"});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string said = files.read("stderr.txt");
    EXPECT_NE(said.find("E/engine: settings "), std::string::npos) << said;
    EXPECT_NE(said.find("change(s) to the settings were not saved to "), std::string::npos) << said;
}

// The skeleton viewer names a skeleton file that is missing or broken as such (its atlas,
// named after it, is missing too) and fails.
TEST(DesktopProgramTest, TheSkeletonViewerNamesAMissingOrBrokenSkeletonFile) {
    testsupport::TempDir files;
    files.write("broken.json", "{\"skeleton\": ");
    struct Case {
        const char* file;
        const char* said;
    };
    for (Case c :
         {Case{"absent.json", "missing file \""}, Case{"broken.json", "malformed skeleton file \""}}) {
        SCOPED_TRACE(c.file);
        ProgramResult run =
            runProgram(files, BRONTAIL_DESKTOP_PROGRAM, {"--skeleton", files.file(c.file), "--frames", "2"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(files.read("stderr.txt"),
                  "brontail-desktop: " + std::string(c.said) + files.file(c.file) + "\"" +
                      (c.file[0] == 'b' ? ": unexpected end at offset 13" : "") + "\n");
    }
}

}  // namespace
