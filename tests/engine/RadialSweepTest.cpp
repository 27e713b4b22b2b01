/*
 * Checks the two halves of RadialSweep: building the fan of points that covers a percentage of a
 * rect, and reading a percentage and direction back from a caption. Both tests are tables, with
 * refused or empty results beside the normal ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RadialSweep.h"

namespace {

using engine::RadialSweep;
using engine::Rect;
using engine::Vec2;

struct SweepCase {
    const char* name;
    float percent;
    bool clockwise;
    std::vector<Vec2> fan;  // centre first
};

// A 4×2 rect at (10, 20): centre (12, 21), corners at 10/14 and 20/22.
const Rect kRect(10, 20, 4, 2);

// After the centre, a fan starts at the middle of the top edge. A clockwise quarter goes from (12,
// 22) through the corner (14, 22) to (14, 21). A full sweep repeats its starting point to close
// the shape, and zero percent gives no points, not even the centre.
TEST(RadialSweep, FansRunAlongTheBorderThroughEveryCornerPassed) {
    const SweepCase cases[] = {
        {"nothing", 0.0f, true, {}},
        {"a quarter clockwise", 25.0f, true, {{12, 21}, {12, 22}, {14, 22}, {14, 21}}},
        {"a quarter anticlockwise", 25.0f, false, {{12, 21}, {12, 22}, {10, 22}, {10, 21}}},
        {"a half", 50.0f, true, {{12, 21}, {12, 22}, {14, 22}, {14, 20}, {12, 20}}},
        {"all", 100.0f, true, {{12, 21}, {12, 22}, {14, 22}, {14, 20}, {10, 20}, {10, 22}, {12, 22}}},
        {"beyond all is all",
         250.0f,
         true,
         {{12, 21}, {12, 22}, {14, 22}, {14, 20}, {10, 20}, {10, 22}, {12, 22}}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> fan = engine::RadialSweep::fan(kRect, c.percent, c.clockwise);
        // Stops the test on a length mismatch, because the loop indexes both lists.
        ASSERT_EQ(fan.size(), c.fan.size());
        for (std::size_t i = 0; i < fan.size(); ++i)
            EXPECT_TRUE(fan[i].fuzzyEquals(c.fan[i], 1e-4f)) << i << ": " << fan[i].x << "," << fan[i].y;
    }
}

TEST(RadialSweep, OnlyAWellFormedRadialCaptionIsRead) {
    const struct {
        const char* caption;
        bool read;
        float percent;
        bool clockwise;
    } cases[] = {{"radial 42.50 cw", true, 42.5f, true},  {"radial 100.00 ccw", true, 100.0f, false},
                 {"radial 42.50", false, 0, false},       {"radial 42.50 up", false, 0, false},
                 {"radial 42 cw extra", false, 0, false}, {"", false, 0, false},
                 {"Run@0.500", false, 0, false},          {"radial nan cw", false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        float percent = -1.0f;
        bool clockwise = false;
        ASSERT_EQ(engine::RadialSweep::parseCaption(c.caption, percent, clockwise), c.read);
        // A refused caption promises only the false result; its outputs are not checked.
        if (!c.read) continue;
        EXPECT_FLOAT_EQ(percent, c.percent);
        EXPECT_EQ(clockwise, c.clockwise);
    }
}

}  // namespace
