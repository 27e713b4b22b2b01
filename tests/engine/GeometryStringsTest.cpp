/*
 * Checks the text forms of points, sizes and rects in both directions. Table rows run through the
 * strict parser, which tells failure apart, and through the lenient readers, which turn failure
 * into zero. The last test writes values and reads them back.
 */
#include <gtest/gtest.h>

#include "engine/content/GeometryStrings.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// For an invalid text, point is left at zero, which is what the lenient readers must return.
struct PointCase {
    const char* text;
    bool valid;
    Vec2 point;
};

TEST(GeometryStringsTest, PointsAndSizesParseOrReadAsZero) {
    const PointCase cases[] = {
        {"{1,2}", true, {1, 2}},
        {"{ -1.5 ,\t2e1 }", true, {-1.5f, 20}},
        {"  {+3,.25}  ", true, {3, 0.25f}},
        {"{0,0}", true, {0, 0}},
        {"{1,2", false, {}},
        {"1,2", false, {}},
        {"{1 2}", false, {}},
        {"{1,2,3}", false, {}},
        {"{a,b}", false, {}},
        {"{1,2}x", false, {}},
        {"{nan,1}", false, {}},
        {"{1e999,1}", false, {}},
        {"{,}", false, {}},
        {"", false, {}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.text);
        // has_value separates "{0,0}", a valid zero, from a failure that merely reads as zero.
        // "2e1" is accepted as 20, while "1e999" is too large for a float and fails.
        EXPECT_EQ(engine::parsePoint(c.text).has_value(), c.valid);
        EXPECT_EQ(engine::PointFromString(c.text), c.point);
        EXPECT_EQ(engine::SizeFromString(c.text), Size(c.point.x, c.point.y));
    }
}

struct RectCase {
    const char* text;
    bool valid;
    Rect rect;
};

TEST(GeometryStringsTest, RectsParseOrReadAsZero) {
    const RectCase cases[] = {
        {"{{1,2},{3,4}}", true, {1, 2, 3, 4}},
        {" { {1, 2} , {3 ,4} } ", true, {1, 2, 3, 4}},
        {"{{-0.5,2},{30.25,0}}", true, {-0.5f, 2, 30.25f, 0}},
        {"{{1,2},{3}}", false, {}},
        {"{1,2,3,4}", false, {}},
        {"{{1,2}{3,4}}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}}", false, {}},
        {"{1,2}", false, {}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::parseRect(c.text).has_value(), c.valid);
        EXPECT_EQ(engine::RectFromString(c.text), c.rect);
    }
}

TEST(GeometryStringsTest, WrittenStringsAreShortAndReadBackExactly) {
    EXPECT_EQ(engine::PointToString({0.5f, -3}), "{0.5,-3}");
    EXPECT_EQ(engine::SizeToString({768, 1212}), "{768,1212}");
    EXPECT_EQ(engine::RectToString({1, 2, 0.1f, 4}), "{{1,2},{0.1,4}}");
    // None of these values has a short exact decimal form, so the round trip shows that the writer
    // keeps enough digits. 0.1f above still has to come out as "0.1".
    const Rect awkward(1.0f / 3.0f, -7.125e-5f, 123456.79f, 2.0f / 3.0f);
    EXPECT_EQ(engine::RectFromString(engine::RectToString(awkward)), awkward);
}

}  // namespace
