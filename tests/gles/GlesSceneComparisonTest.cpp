// The GL ES renderer's image of each scene of a played session against the SDL renderer's
// image of the same draw list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "desktop/DesktopWindow.h"
#include "desktop/DrawListRenderer.h"
#include "desktop/Screenshot.h"
#include "engine/render/FrameMapping.h"
#include "engine/scene/Director.h"
#include "gles/GlesFrameOf.h"
#include "gles/GlesRenderer.h"
#include "tests/driver/DriverProgram.h"
#include "tests/gles/EglOffscreen.h"
#include "tests/gles/ImageDifference.h"
#include "tests/support/FreshGameState.h"
#include "tools/driver/DriverSession.h"
#include "tools/driver/NodeReport.h"

namespace {

namespace fs = std::filesystem;
using engine::PngImage;

// The design size: sprites are drawn unscaled, as the art was made. (At half size SDL's
// software renderer places scaled sprites up to a pixel above where GL's pixel-centre sampling
// does, which the shift allowance below covers only in part.)
constexpr int kOutputWidth = 768;
constexpr int kOutputHeight = 1212;

// The renderers do not rasterise alike: SDL's software renderer and llvmpipe sample
// linear-filtered texels at slightly different places and follow different rules for a
// triangle's edge pixels, and glyphs come from one texture each on one side and from an atlas
// on the other. Those differences are large on a pixel but lie along edges, within a pixel's
// shift (ImageDifference discounts that), so what is left is a fraction of a percent of the
// pixels and a small mean. Each scene's limits are about 1.5 to 2.5 times what the two
// renderers measured on it (kept in the table).
constexpr int kPixelThreshold = 48;  // a channel difference (of 255) that counts as differing

struct SceneStep {
    const char* name;
    std::string script;  // continues from the previous step
    const char* sceneClass;
    double maxMeanDifference;  // per channel, of 255; measured: home 1.70, shop 3.18, run 1.09, popup 0.90
    double maxDifferingShare;  // measured: home 0.28 %, shop 0.37 %, run 0.017 %, popup 0.23 %
};

const std::vector<SceneStep>& sceneSteps() {
    static const std::vector<SceneStep> steps{
        // The splash, the first launch's permission popup closed, the entrance effects over.
        {"home",
         "set IsTutorialEnded true\nset ShouldDisplayTutorial false\nseconds 2.1\nback\nseconds 1.5\n",
         "QZHomeScene", 3.0, 0.005},
        {"shop", tapAt(kHomeShop) + "seconds 1\n", "QZShopScene", 4.5, 0.006},
        // Back home, Play, a second of running and a leap in flight.
        {"run", "back\nseconds 1\ntap 384 300\nframes 60\n" + tapAt(kRunAnywhere) + "frames 12\n",
         "QZGameScene", 2.0, 0.0004},
        {"pause-popup", tapAt(kRunPauseButton) + "seconds 1\n", "QZGameScene", 1.5, 0.004},
    };
    return steps;
}

std::string assetsFolder() {
    const char* assets = std::getenv("BRONTAIL_ASSETS");
    return assets ? assets : BRONTAIL_BINARY_DIR "/assets";
}

class GlesSceneComparisonTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        desktop::WindowSettings settings;
        settings.frame = engine::Size(kOutputWidth, kOutputHeight);
        settings.hidden = true;
        settings.softwareRenderer = true;
        std::string error;
        _window = desktop::DesktopWindow::open(settings, &error);
        ASSERT_NE(_window, nullptr) << error;
        _offscreen = glestest::EglOffscreen::create(kOutputWidth, kOutputHeight, &error);
        ASSERT_NE(_offscreen, nullptr) << error;
    }
    void TearDown() override {
        _window.reset();
        SDL_Quit();
    }

    std::unique_ptr<desktop::DesktopWindow> _window;
    std::unique_ptr<glestest::EglOffscreen> _offscreen;
};

TEST_F(GlesSceneComparisonTest, EverySceneOfASessionLooksAsOnTheDesktopRenderer) {
    testsupport::resetGameSingletons();
    std::ostringstream json;
    driver::DriverSession session(json);
    driver::DriverOptions options;
    options.seed = 7;
    options.clock = 1767225600;  // 2026-01-01
    options.assetsFolder = assetsFolder();
    std::string error;
    ASSERT_TRUE(session.boot(options, error)) << error;
    engine::Director* director = engine::Director::getInstance();
    director->setDrawingEnabled(true);

    desktop::DrawListRenderer sdl(_window->getRenderer());
    gles::GlesRenderer gl;
    const fs::path diffs = fs::path(BRONTAIL_BINARY_DIR) / "gles-diffs";
    for (const SceneStep& step : sceneSteps()) {
        SCOPED_TRACE(step.name);
        std::istringstream script(step.script);
        std::ostringstream errors;
        ASSERT_EQ(session.runScript(script, errors), 0) << errors.str();
        ASSERT_EQ(driver::sceneClassName(*director->getRunningScene()), step.sceneClass);
        const engine::DrawList& list = director->getDrawList();
        ASSERT_FALSE(list.commands().empty());
        const engine::FrameMapping mapping = engine::FrameMapping::fromResolution(
            director->getDesignResolution(), engine::Size(kOutputWidth, kOutputHeight));

        sdl.render(list, mapping);
        engine::PngImage expected;
        ASSERT_TRUE(desktop::Screenshot::capture(_window->getRenderer(), expected, &error)) << error;
        ASSERT_TRUE(gl.render(list, gles::glesFrameOf(mapping)));
        const engine::PngImage actual = _offscreen->capture();

        const auto difference = glestest::ImageDifference::between(expected, actual, kPixelThreshold);
        std::printf(
            "%s: mean difference %.3f of 255 a channel, %.3f%% of pixels past %d beyond a shift, %d draw "
            "calls\n",
            step.name, difference.meanAbsolute, difference.differingShare * 100.0, kPixelThreshold,
            gl.getDrawCalls());
        const bool alike = difference.meanAbsolute <= step.maxMeanDifference &&
                           difference.differingShare <= step.maxDifferingShare;
        if (!alike || std::getenv("BRONTAIL_GLES_KEEP_IMAGES")) {
            fs::create_directories(diffs);
            const std::string stem = (diffs / step.name).string();
            expected.write(stem + "-sdl.png", nullptr);
            actual.write(stem + "-gles.png", nullptr);
            difference.diff.write(stem + "-diff.png", nullptr);
        }
        EXPECT_TRUE(alike) << "mean " << difference.meanAbsolute << " (at most " << step.maxMeanDifference
                           << "), share " << difference.differingShare << " (at most "
                           << step.maxDifferingShare << "); the images are in " << diffs;
    }
}

}  // namespace
