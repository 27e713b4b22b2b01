// Skeletons on screen: a playing skeleton changes what is drawn from frame to frame, a frozen
// one does not, and the viewer's keys step through animations, pause, step and show bones.
#include <gtest/gtest.h>

#include <string>

#include "desktop/SkeletonViewerScene.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using engine::KeyCode;
using engine::PngImage;

// The shipped brick: a 270 x 370 panel spinning once every 0.5 s.
const std::string kBrick = std::string(BRONTAIL_BINARY_DIR) + "/assets/SpineAnimation/obstacles/Brick/Brick";

// Counts the pixels that differ by more than a tolerance of 16, so slight rounding in the drawing
// is not taken for a change. The bounds come from `a` alone, so `b` must be at least as large; the
// tests here compare captures of one window.
int pixelsThatDiffer(const engine::PngImage& a, const engine::PngImage& b) {
    int differ = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x)
            if (!desktoptest::near(a.pixel(x, y), b.pixel(x, y), 16)) ++differ;
    }
    return differ;
}

class SkeletonDrawingTest : public desktoptest::WindowFixture {
protected:
    // The skeleton cache is shared by the whole process. Emptying it here, before the window
    // fixture goes, keeps one test's loaded skeletons from reaching the next.
    void TearDown() override {
        engine::skeleton::SkeletonDataCache::shared().clear();
        WindowFixture::TearDown();
    }
};

TEST_F(SkeletonDrawingTest, APlayingSkeletonChangesThePixelsAndAFrozenOneDoesNot) {
    // At scale 0.3 the 270 x 370 panel covers 81 x 111 design points, so even while spinning it
    // stays clear of the corner pixel checked below.
    engine::SkeletonAnimation* brick =
        engine::SkeletonAnimation::createWithJsonFile(kBrick + ".json", kBrick + ".atlas", 0.3f);
    ASSERT_FALSE(brick->isEmpty());
    ASSERT_TRUE(brick->setAnimation(0, "animation", true));
    brick->setPosition(100, 160);  // the root, at the brick's centre: pixel (50, 80)
    scene()->addChild(brick);
    drawFrame();
    engine::PngImage first = capture();
    EXPECT_FALSE(desktoptest::near(first.pixel(50, 80), {0, 0, 0, 255})) << "the brick's texture shows";
    EXPECT_TRUE(desktoptest::near(first.pixel(2, 2), {0, 0, 0, 255}));
    for (int i = 0; i < 7; ++i) drawFrame();  // an eighth of a turn and more
    engine::PngImage turned = capture();
    EXPECT_GT(pixelsThatDiffer(first, turned), 200);

    brick->setTimeScale(0.0f);  // as a paused run freezes it
    // One frame is drawn between the freeze and the reference capture, so both images compared
    // below show the pose at time scale 0.
    drawFrame();
    engine::PngImage frozen = capture();
    for (int i = 0; i < 5; ++i) drawFrame();
    EXPECT_EQ(pixelsThatDiffer(frozen, capture()), 0);
}

TEST_F(SkeletonDrawingTest, TheViewersKeysStepThroughAnimationsPauseStepAndShowBones) {
    desktop::SkeletonViewerSettings settings;
    settings.skeletonFile = std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/skeleton/data/events.json";
    settings.atlasFile = std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/skeleton/data/older.atlas";
    settings.animation = "walk";
    desktop::SkeletonViewerScene* viewer = desktop::SkeletonViewerScene::create(settings);
    ASSERT_NE(viewer, nullptr);
    scene()->addChild(viewer);
    EXPECT_EQ(viewer->getPlaying(), "walk");
    viewer->press(KeyCode::Right);
    EXPECT_EQ(viewer->getPlaying(), "turn");
    viewer->press(KeyCode::Right);
    EXPECT_EQ(viewer->getPlaying(), "walk") << "wraps around";
    // With two animations, Left from the first wraps backwards to the last.
    viewer->press(KeyCode::Left);
    EXPECT_EQ(viewer->getPlaying(), "turn");

    viewer->press(KeyCode::Space);
    ASSERT_TRUE(viewer->isPaused());
    const float paused = viewer->getSkeleton()->getAnimationTime(0);
    drawFrame();
    EXPECT_FLOAT_EQ(viewer->getSkeleton()->getAnimationTime(0), paused);
    // No frame is drawn between this press and the check, so the step has to take effect within
    // `press` itself.
    viewer->press(KeyCode::Enter);
    EXPECT_NEAR(viewer->getSkeleton()->getAnimationTime(0),
                paused + desktop::SkeletonViewerScene::kStepSeconds, 1e-5);

    // The step moved the pose, so it is drawn before the reference capture. The viewer stays
    // paused, which leaves the overlay's marks as the only expected difference in the next one.
    drawFrame();
    engine::PngImage without = capture();
    viewer->press(KeyCode::Up);
    viewer->press(KeyCode::Down);
    EXPECT_TRUE(viewer->getOverlay()->showsBones());
    EXPECT_TRUE(viewer->getOverlay()->showsBounds());
    drawFrame();
    EXPECT_GT(pixelsThatDiffer(without, capture()), 0) << "the bone marks show";
}

}  // namespace
