/*
 * Checks the conversion between design points, where y runs up, and window pixels, where y runs
 * down. A DesignResolution is first configured with a frame size, a design size and a policy, and
 * a FrameMapping is then built from it. The table test checks single points in both directions;
 * the other tests hold the mapping against DesignResolution's own visible rect and frameToDesign.
 * Results are compared with a tolerance, since scales such as 683 / 1212 are not exact in float.
 */
#include <gtest/gtest.h>

#include "engine/render/FrameMapping.h"

namespace {

using engine::DesignResolution;
using engine::FrameMapping;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

// The design point and the pixel name the same spot, so one row serves both directions.
struct MappingCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size output;  // zero: the frame's own size
    Vec2 design_point;
    Vec2 pixel;  // y down from the window's top-left
};

// The game's 768×1212 design on a 432×683 window covers it with one scale (683 / 1212 is the
// larger ratio), so 1.5 design points of width fall off each side.
constexpr float kPhoneScale = 683.0f / 1212.0f;
// Frame width over scale is the design width that shows, about 766.59 of 768. Half of the
// remaining 1.41 is cut from each side, about 0.70.
constexpr float kPhoneCropX = (768.0f - 432.0f / kPhoneScale) / 2.0f;

// Half size has scale 0.5, so (40, 80) lands at x 20 and y 160 - 40 = 120. The wide frame takes
// the larger ratio, 2, which shows design y 50 to 150, so y 150 is the top row. Show all takes the
// smaller ratio, 1, and leaves 100 pixels on each side. Exact fit scales x by 2 and y by 1.
const MappingCase kCases[] = {
    {"same size: only y flips", {768, 1212}, {768, 1212}, ResolutionPolicy::NO_BORDER, {}, {0, 0}, {0, 1212}},
    {"same size, top-left", {768, 1212}, {768, 1212}, ResolutionPolicy::NO_BORDER, {}, {0, 1212}, {0, 0}},
    {"half size", {100, 160}, {200, 320}, ResolutionPolicy::NO_BORDER, {}, {40, 80}, {20, 120}},
    {"phone frame: visible origin at the bottom-left corner",
     {432, 683},
     {768, 1212},
     ResolutionPolicy::NO_BORDER,
     {},
     {kPhoneCropX, 0},
     {0, 683}},
    {"phone frame: design centre at window centre",
     {432, 683},
     {768, 1212},
     ResolutionPolicy::NO_BORDER,
     {},
     {384, 606},
     {216, 341.5f}},
    {"wide frame crops top and bottom",
     {400, 200},
     {200, 200},
     ResolutionPolicy::NO_BORDER,
     {},
     {0, 150},
     {0, 0}},
    {"show all leaves a border", {400, 200}, {200, 200}, ResolutionPolicy::SHOW_ALL, {}, {0, 0}, {100, 200}},
    {"exact fit stretches", {400, 200}, {200, 200}, ResolutionPolicy::EXACT_FIT, {}, {100, 50}, {200, 150}},
    {"double-density output",
     {100, 160},
     {200, 320},
     ResolutionPolicy::NO_BORDER,
     {200, 320},
     {40, 80},
     {40, 240}},
};

class FrameMappingCase : public testing::TestWithParam<MappingCase> {};

TEST_P(FrameMappingCase, MapsDesignPointsToPixelsAndBack) {
    const MappingCase& c = GetParam();
    DesignResolution fit;
    ASSERT_TRUE(fit.configure(c.frame, c.design, c.policy));
    engine::FrameMapping mapping = engine::FrameMapping::fromResolution(fit, c.output);

    Vec2 pixel = mapping.designToPixel(c.design_point);
    EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f);
    // Starts from the table's pixel, not the one computed above, so matching errors in the two
    // directions cannot cancel out.
    Vec2 back = mapping.pixelToDesign(c.pixel);
    EXPECT_NEAR(back.x, c.design_point.x, 1e-3f);
    EXPECT_NEAR(back.y, c.design_point.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameMappingCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MappingCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // the rows' own names contain spaces and punctuation.
                             return "case" + std::to_string(info.index);
                         });

TEST(FrameMapping, NoBorderShowsExactlyTheVisibleRect) {
    DesignResolution fit;
    ASSERT_TRUE(fit.configure({432, 683}, {768, 1212}, ResolutionPolicy::NO_BORDER));
    engine::FrameMapping mapping = engine::FrameMapping::fromResolution(fit);
    Vec2 origin = fit.getVisibleOrigin();
    Size size = fit.getVisibleSize();

    Vec2 bottomLeft = mapping.designToPixel(origin);
    // The far corner of the visible rect must land on the window's top-right pixel corner, where y
    // is 0 because the axis is flipped.
    Vec2 topRight = mapping.designToPixel(origin + Vec2(size.width, size.height));
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 683.0f, 1e-3f);
    EXPECT_NEAR(topRight.x, 432.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 0.0f, 1e-3f);
    // The cropped design edge lies outside the window.
    EXPECT_LT(mapping.designToPixel({0, 0}).x, 0.0f);
}

TEST(FrameMapping, AgreesWithTheDirectorsOwnPointConversionAndRoundTrips) {
    DesignResolution fit;
    ASSERT_TRUE(fit.configure({432, 683}, {768, 1212}, ResolutionPolicy::NO_BORDER));
    engine::FrameMapping mapping = engine::FrameMapping::fromResolution(fit);
    // Steps of 54 reach the right edge exactly, at 8 × 54 = 432; steps of 61 end at 671, just
    // short of the bottom.
    for (float x = 0; x <= 432; x += 54) {
        for (float y = 0; y <= 683; y += 61) {
            Vec2 design = mapping.pixelToDesign({x, y});
            Vec2 engineDesign = fit.frameToDesign({x, y});
            EXPECT_NEAR(design.x, engineDesign.x, 1e-2f);
            EXPECT_NEAR(design.y, engineDesign.y, 1e-2f);
            Vec2 again = mapping.designToPixel(design);
            EXPECT_NEAR(again.x, x, 1e-2f);
            EXPECT_NEAR(again.y, y, 1e-2f);
        }
    }
    // Up in the design is up on the screen: a larger design y is a smaller pixel row.
    EXPECT_LT(mapping.designToPixel({384, 700}).y, mapping.designToPixel({384, 600}).y);
}

}  // namespace
