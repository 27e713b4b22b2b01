// The desktop's drawing map and the director's own fit (which the Android glue maps a phone's
// touches through) agree at one pixel per window unit: a touch lands on the same design point
// on both platforms, on cropped and on letterboxed screens.
#include <gtest/gtest.h>

#include "engine/render/FrameMapping.h"
#include "engine/scene/DesignResolution.h"

namespace {

using engine::Size;
using engine::Vec2;

TEST(SurfaceMappingAgreementTest, ThePixelsOfEveryScreenShapeMeanTheSameDesignPointsOnBothPlatforms) {
    const Size screens[] = {{720, 1280}, {1080, 2340}, {768, 1212}, {432, 683}, {1280, 720}, {683, 683}};
    const Vec2 pixels[] = {{0, 0}, {10, 20}, {359.5f, 640.25f}, {700, 1000}, {5, 1270}};
    for (const Size& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        engine::DesignResolution fit;
        ASSERT_TRUE(fit.configure(screen, {768, 1212}, engine::ResolutionPolicy::NO_BORDER));
        engine::FrameMapping mapping = engine::FrameMapping::fromResolution(fit);
        for (const Vec2& pixel : pixels) {
            Vec2 desktopPoint = mapping.pixelToDesign(pixel);
            Vec2 gluePoint = fit.frameToDesign(pixel);
            EXPECT_NEAR(desktopPoint.x, gluePoint.x, 0.01f) << pixel.x << "," << pixel.y;
            EXPECT_NEAR(desktopPoint.y, gluePoint.y, 0.01f) << pixel.x << "," << pixel.y;
        }
    }
}

}  // namespace
