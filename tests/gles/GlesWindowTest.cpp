// brontail-desktop --renderer gles: the player program drawing with the GL ES renderer in an
// OpenGL ES 2 context of its window (SDL's offscreen video driver on Mesa's EGL, so no display
// is needed), against the same run drawn by its default SDL renderer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/PngImage.h"
#include "tests/gles/ImageDifference.h"
#include "tests/support/TempDir.h"

namespace {

// The home scene after its entrance (the splash takes two seconds, then the home scene
// enters, with the permission popup of a first launch).
constexpr const char* kFrames = "300";
constexpr int kPixelThreshold = 48;
// Measured: mean 2.70 a channel, 0.79 % of the pixels past the threshold beyond a pixel's
// shift. The default window scales the design by 0.5625, and SDL's software renderer samples
// scaled sprites up to a pixel away from GL's pixel centres, so the mean is higher than in the
// scene table's unscaled frames; the limits keep about 1.5 times what was measured.
constexpr double kMaxMeanDifference = 4.0;
constexpr double kMaxDifferingShare = 0.012;

int runDesktop(const testsupport::TempDir& files, const std::string& renderer, const std::string& shot) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 " +
                                std::string(BRONTAIL_DESKTOP_PROGRAM) + " --data " + files.file(renderer) +
                                " --seed 7 --frames " + kFrames + " --renderer " + renderer +
                                " --screenshot " + shot + " >/dev/null 2>" +
                                files.file(renderer + "-stderr.txt");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GlesWindowTest, ThePlayerProgramDrawsWithTheGlesRendererAsWithTheSdlOne) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL unloads Mesa's libraries when the program quits, after which the leak checker sees
    // Mesa's start-up allocations (kept by design) with no library to name, so they cannot be
    // told from the program's own. The renderer itself is checked under the sanitizers by the
    // other tests of this program, in this process.
    GTEST_SKIP() << "the player program with Mesa loaded by SDL is not leak-checkable";
#endif
    testsupport::TempDir files;
    ASSERT_EQ(runDesktop(files, "sdl", files.file("sdl.png")), 0) << files.read("sdl-stderr.txt");
    ASSERT_EQ(runDesktop(files, "gles", files.file("gles.png")), 0) << files.read("gles-stderr.txt");
    engine::PngImage sdl, gles;
    std::string error;
    ASSERT_TRUE(engine::PngImage::read(files.file("sdl.png"), sdl, &error)) << error;
    ASSERT_TRUE(engine::PngImage::read(files.file("gles.png"), gles, &error)) << error;
    ASSERT_EQ(gles.getWidth(), 432);  // the default window
    ASSERT_EQ(gles.getHeight(), 683);
    const auto difference = glestest::ImageDifference::between(sdl, gles, kPixelThreshold);
    std::printf("window: mean difference %.3f, %.3f%% of pixels past %d beyond a shift\n",
                difference.meanAbsolute, difference.differingShare * 100.0, kPixelThreshold);
    EXPECT_LE(difference.meanAbsolute, kMaxMeanDifference);
    EXPECT_LE(difference.differingShare, kMaxDifferingShare);
}

}  // namespace
