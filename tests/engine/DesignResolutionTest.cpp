/*
 * Checks how a fixed design area is fitted to frames of different shapes: which scale is chosen,
 * which design rect is visible, where the viewport lands and how a frame pixel maps back to design
 * space. The fitting tables build a fresh DesignResolution for each case, configure it, then read
 * the getters. Other tests keep one object through several calls, to show that configure drops
 * what an earlier configure or showWhole left behind. Frame input counts y downwards from the top,
 * while design space and the viewport count it upwards from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/scene/DesignResolution.h"

namespace {

using engine::DesignResolution;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

// A portrait area. The literal expectations below are worked from this size: the centre {384, 606}
// and the divisors 768 and 1212, so changing it means recomputing the tables.
constexpr Size kDesign{768.0f, 1212.0f};

// NO_BORDER on frames of every shape: phone-shaped (portrait) frames are covered and cropped,
// any other shape shows the whole design area between borders.
TEST(DesignResolutionTest, PortraitFramesCropAndOtherShapesShowTheWholeDesignLetterboxed) {
    struct Case {
        const char* what;
        Size frame;
        bool letterboxed;
        float scale;
        Vec2 visibleOrigin;
        Size visibleSize;
        Vec2 viewportOrigin;  // frame pixels from the bottom-left
    };
    // A cropping scale is the larger of width / 768 and height / 1212, a letterboxing one the
    // smaller. At 432 x 683 that is max(0.5625, 0.5635), so the height decides: 432 / 0.5635 =
    // 766.59 units are visible, the origin is (768 - 766.59) / 2 = 0.70, and the viewport starts
    // at (432 - 768 * 0.5635) / 2 = -0.40 pixels.
    const Case cases[] = {
        {"the default window", {432, 683}, false, 683.0f / 1212, {0.70f, 0}, {766.59f, 1212}, {-0.40f, 0}},
        {"a tall phone", {1080, 2340}, false, 2340.0f / 1212, {104.31f, 0}, {559.38f, 1212}, {-201.4f, 0}},
        {"a tablet", {1536, 2048}, false, 2, {0, 94}, {768, 1024}, {0, -188}},
        {"a landscape window", {900, 600}, true, 600.0f / 1212, {0, 0}, {768, 1212}, {259.9f, 0}},
        {"a square window", {700, 700}, true, 700.0f / 1212, {0, 0}, {768, 1212}, {128.2f, 0}},
        {"a wide, low window", {1600, 300}, true, 300.0f / 1212, {0, 0}, {768, 1212}, {704.95f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignResolution fit;
        // A failed ASSERT leaves the whole test, so the cases after a refused configure are not
        // run either.
        ASSERT_TRUE(fit.configure(c.frame, kDesign, ResolutionPolicy::NO_BORDER));
        EXPECT_EQ(fit.isLetterboxed(), c.letterboxed);
        EXPECT_EQ(fit.getPolicy(), ResolutionPolicy::NO_BORDER) << "the policy asked for stays";
        EXPECT_NEAR(fit.getScaleX(), c.scale, 1e-5);
        // Compared exactly, not within a tolerance: both axes must hold the very same float, or
        // the picture would be stretched.
        EXPECT_EQ(fit.getScaleX(), fit.getScaleY());
        EXPECT_TRUE(fit.getVisibleOrigin().fuzzyEquals(c.visibleOrigin, 0.05f));
        EXPECT_NEAR(fit.getVisibleSize().width, c.visibleSize.width, 0.05);
        EXPECT_NEAR(fit.getVisibleSize().height, c.visibleSize.height, 0.05);
        // A negative origin is the cropped part: on the tablet 94 hidden units at scale 2 put the
        // viewport 188 pixels below the frame.
        EXPECT_TRUE(fit.getViewport().origin.fuzzyEquals(c.viewportOrigin, 0.05f));
        // The frame's centre is the design's centre whatever the fit.
        EXPECT_TRUE(
            fit.frameToDesign({c.frame.width / 2, c.frame.height / 2}).fuzzyEquals({384, 606}, 1e-2f));
    }
}

// EXPAND on frames of every shape: a portrait frame shows the whole design area, centred, and
// the visible rect grows past it to the frame's edges (a negative origin on the long axis);
// the shown rect is that visible rect, so nothing is cut off and there are no borders. Other
// shapes are letterboxed as under NO_BORDER.
TEST(DesignResolutionTest, ExpandShowsTheWholeDesignAndTheVisibleRectReachesTheFrameEdges) {
    struct Case {
        const char* what;
        Size frame;
        bool letterboxed;
        float scale;
        Vec2 visibleOrigin;
        Size visibleSize;
    };
    // The scale is the smaller ratio here. For 1080 x 2400 it is 1080 / 768 = 1.40625, so 2400 /
    // 1.40625 = 1706.67 units are visible and the origin is (1212 - 1706.67) / 2 = -247.33. On the
    // 3:4 tablet the height limits the scale instead, and the surplus moves to x: (768 - 909) / 2
    // = -70.5.
    const Case cases[] = {
        {"the design's shape", {768, 1212}, false, 1, {0, 0}, {768, 1212}},
        {"the default window", {432, 683}, false, 432.0f / 768, {0, -1.11f}, {768, 1214.22f}},
        {"a 9:20 phone", {1080, 2400}, false, 1080.0f / 768, {0, -247.33f}, {768, 1706.67f}},
        {"a 9:21 phone", {1080, 2520}, false, 1080.0f / 768, {0, -290}, {768, 1792}},
        {"a 3:4 tablet", {600, 800}, false, 800.0f / 1212, {-70.5f, 0}, {909, 1212}},
        {"a landscape window", {900, 600}, true, 600.0f / 1212, {0, 0}, {768, 1212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignResolution fit;
        ASSERT_TRUE(fit.configure(c.frame, kDesign, ResolutionPolicy::EXPAND));
        EXPECT_EQ(fit.isLetterboxed(), c.letterboxed);
        EXPECT_NEAR(fit.getScaleX(), c.scale, 1e-5);
        EXPECT_EQ(fit.getScaleX(), fit.getScaleY());
        EXPECT_TRUE(fit.getVisibleOrigin().fuzzyEquals(c.visibleOrigin, 0.05f));
        EXPECT_NEAR(fit.getVisibleSize().width, c.visibleSize.width, 0.05);
        EXPECT_NEAR(fit.getVisibleSize().height, c.visibleSize.height, 0.05);
        EXPECT_TRUE(fit.getShownRect().origin.fuzzyEquals(fit.getVisibleOrigin(), 1e-3f));
        // The design area lies whole on the frame, and the frame's corners are the visible rect's.
        EXPECT_GE(fit.getViewport().origin.x, -1e-3f);
        EXPECT_GE(fit.getViewport().origin.y, -1e-3f);
        EXPECT_LE(fit.getViewport().size.width, c.frame.width + 1e-3f);
        EXPECT_LE(fit.getViewport().size.height, c.frame.height + 1e-3f);
        // Letterboxed frames are left out because their corners lie in the borders, outside the
        // visible rect.
        if (!c.letterboxed) {
            // Input y points down, so the pixel {0, height} is the bottom-left corner and maps to
            // the visible rect's lowest x and y. The opposite pixel {width, 0} maps to origin plus
            // size.
            EXPECT_TRUE(fit.frameToDesign({0, c.frame.height}).fuzzyEquals(fit.getVisibleOrigin(), 0.05f));
            EXPECT_TRUE(fit.frameToDesign({c.frame.width, 0})
                            .fuzzyEquals(fit.getVisibleOrigin() +
                                             Vec2(fit.getVisibleSize().width, fit.getVisibleSize().height),
                                         0.05f));
        }
        EXPECT_TRUE(
            fit.frameToDesign({c.frame.width / 2, c.frame.height / 2}).fuzzyEquals({384, 606}, 1e-2f));
    }
}

// One object goes through three configurations, so a letterbox flag or scale kept from the
// previous call would show up here.
TEST(DesignResolutionTest, AReconfigurationReappliesThePolicyEachTime) {
    DesignResolution fit;
    ASSERT_TRUE(fit.configure({900, 600}, kDesign, ResolutionPolicy::NO_BORDER));
    ASSERT_TRUE(fit.isLetterboxed());
    ASSERT_TRUE(fit.configure({432, 683}, kDesign, ResolutionPolicy::NO_BORDER));
    EXPECT_FALSE(fit.isLetterboxed()) << "back to a phone's shape, back to the crop";
    EXPECT_NEAR(fit.getVisibleSize().width, 766.59, 0.05);
    // The same 900 x 600 frame was letterboxed under NO_BORDER above, so only the policy can
    // account for the different answer.
    ASSERT_TRUE(fit.configure({900, 600}, kDesign, ResolutionPolicy::SHOW_ALL));
    EXPECT_FALSE(fit.isLetterboxed())
        << "only NO_BORDER and EXPAND are letterboxed: the other policies say what they mean";
}

// The relation is not symmetric. A square frame matches neither a portrait nor a landscape design,
// while a square design accepts the portrait and the landscape frame alike.
TEST(DesignResolutionTest, OrientationIsSharedOnlyByFramesOfTheDesignsOwnShape) {
    struct Case {
        Size frame;
        Size design;
        bool shared;
    };
    const Case cases[] = {
        {{432, 683}, kDesign, true},      {{683, 432}, kDesign, false},      {{500, 500}, kDesign, false},
        {{1212, 768}, {1212, 768}, true}, {{768, 1212}, {1212, 768}, false}, {{500, 500}, {1212, 768}, false},
        {{300, 700}, {200, 200}, true},   {{700, 300}, {200, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " for " << c.design.width
                                        << "x" << c.design.height);
        EXPECT_EQ(DesignResolution::sharesOrientation(c.frame, c.design), c.shared);
    }
}

// A layout made for one frame's visible rect, shown whole on the frame it was resized to:
// the rect fits at the largest scale, centred, and input maps through the same fit.
TEST(DesignResolutionTest, ARectShownWholeFitsCentredAndTheVisibleRectStaysThePolicys) {
    const engine::Rect laidOut{0.70f, 0.0f, 766.59f, 1212.0f};  // the default 432 x 683 window's
    struct Case {
        const char* what;
        Size frame;
        float scale;
        Vec2 shownLeftBottomPixel;  // where the rect's bottom-left corner lands, y down
    };
    // At 400 x 800 the width limits the scale: min(400 / 766.59, 800 / 1212) = 0.522. The rect is
    // then 1212 * 0.522 = 632 pixels high around the middle at 400, so its bottom edge lands near
    // y = 716. At 600 x 700 the height limits it to 0.578, and the left edge lands near 300 - 221
    // = 79.
    const Case cases[] = {
        {"a narrower phone shape", {400, 800}, 400.0f / 766.59f, {0.0f, 400.0f + 606.0f * 400.0f / 766.59f}},
        {"a wider phone shape", {600, 700}, 700.0f / 1212.0f, {300.0f - 383.295f * 700.0f / 1212.0f, 700.0f}},
        {"a landscape window", {900, 600}, 600.0f / 1212.0f, {450.0f - 383.295f * 600.0f / 1212.0f, 600.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignResolution fit;
        ASSERT_TRUE(fit.configure(c.frame, kDesign, ResolutionPolicy::NO_BORDER));
        // Taken before showWhole, which may change the scale and the shown rect but must leave
        // these two as configure set them.
        const Vec2 policyOrigin = fit.getVisibleOrigin();
        const Size policySize = fit.getVisibleSize();
        ASSERT_TRUE(fit.showWhole(laidOut));
        EXPECT_TRUE(fit.isShowingWhole());
        EXPECT_NEAR(fit.getScaleX(), c.scale, 1e-4);
        EXPECT_EQ(fit.getScaleX(), fit.getScaleY());
        EXPECT_EQ(fit.getShownRect().origin, laidOut.origin);
        EXPECT_EQ(fit.getShownRect().size, laidOut.size);
        EXPECT_EQ(fit.getVisibleOrigin(), policyOrigin) << "a scene made now lays out for the new frame";
        EXPECT_EQ(fit.getVisibleSize(), policySize);
        EXPECT_TRUE(fit.frameToDesign({c.frame.width / 2, c.frame.height / 2})
                        .fuzzyEquals({laidOut.getMidX(), laidOut.getMidY()}, 1e-2f));
        EXPECT_TRUE(fit.frameToDesign(c.shownLeftBottomPixel).fuzzyEquals(laidOut.origin, 0.05f));
    }
}

TEST(DesignResolutionTest, AnEmptyRectIsRefusedAndTheNextConfigurationShowsWhatThePolicyShows) {
    DesignResolution fit;
    ASSERT_TRUE(fit.configure({400, 800}, kDesign, ResolutionPolicy::NO_BORDER));
    const float cropScale = fit.getScaleX();
    // Only the width is zero: one empty side is enough for a refusal, and the fit in use stays as
    // it was.
    EXPECT_FALSE(fit.showWhole({10, 10, 0, 100}));
    EXPECT_FALSE(fit.isShowingWhole());
    EXPECT_EQ(fit.getScaleX(), cropScale) << "nothing changed";
    // This lowers the scale from the crop's 800 / 1212 = 0.660 to 400 / 768 = 0.521. The equality
    // with cropScale below therefore proves that configure recomputes the fit even when its
    // arguments repeat the previous ones.
    ASSERT_TRUE(fit.showWhole({0, 0, 768, 1212}));
    ASSERT_TRUE(fit.configure({400, 800}, kDesign, ResolutionPolicy::NO_BORDER));
    EXPECT_FALSE(fit.isShowingWhole());
    EXPECT_EQ(fit.getScaleX(), cropScale);
    EXPECT_EQ(fit.getShownRect().origin, fit.getVisibleOrigin());
    EXPECT_EQ(fit.getShownRect().size, fit.getVisibleSize());
}

}  // namespace
