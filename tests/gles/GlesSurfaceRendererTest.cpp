// The phone's renderer as the Android glue drives it: the director's fit places the design area
// on the surface's pixels, and a lost and recreated context draws the same frame again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "android/GlesSurfaceRenderer.h"
#include "engine/scene/DesignResolution.h"
#include "tests/gles/EglOffscreen.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::Rect;
using engine::Size;

constexpr int kWidth = 120;
constexpr int kHeight = 240;
constexpr Color4B kRed{255, 0, 0, 255};

// A design area half the surface's size, so every design point covers 2 x 2 pixels.
engine::DesignResolution halfSizeFit() {
    engine::DesignResolution fit;
    fit.configure(Size(kWidth, kHeight), Size(kWidth / 2, kHeight / 2), engine::ResolutionPolicy::NO_BORDER);
    return fit;
}

// A red square on the design area's lower-left quarter.
engine::DrawList lowerLeftSquare() {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.rect = Rect(0, 0, kWidth / 4, kHeight / 4);
    command.color = kRed;
    engine::DrawList list;
    list.add(command);
    return list;
}

bool isRed(Color4B c) { return c.r > 250 && c.g < 5 && c.b < 5; }

class GlesSurfaceRendererTest : public EngineFixture {};

TEST_F(GlesSurfaceRendererTest, TheFitScalesTheDesignAreaOntoTheSurfaceAndALostContextDrawsAgain) {
    std::string error;
    auto offscreen = glestest::EglOffscreen::create(kWidth, kHeight, &error);
    ASSERT_NE(offscreen, nullptr) << error;
    android_glue::GlesSurfaceRenderer renderer;
    renderer.contextCreated();
    renderer.draw(lowerLeftSquare(), halfSizeFit());
    engine::PngImage first = offscreen->capture();
    // Design (0..30, 0..60) is pixels (0..60, 0..120) from the bottom-left: rows top-down.
    EXPECT_TRUE(isRed(first.pixel(5, kHeight - 5)));
    EXPECT_TRUE(isRed(first.pixel(kWidth / 2 - 2, kHeight / 2 + 2)));
    EXPECT_FALSE(isRed(first.pixel(kWidth / 2 + 2, kHeight - 5)));  // right of the square
    EXPECT_FALSE(isRed(first.pixel(5, kHeight / 2 - 2)));           // above it

    // The surface goes away with every GL object; a new context gets the same frame.
    renderer.contextLost();
    offscreen.reset();
    offscreen = glestest::EglOffscreen::create(kWidth, kHeight, &error);
    ASSERT_NE(offscreen, nullptr) << error;
    renderer.contextCreated();
    renderer.draw(lowerLeftSquare(), halfSizeFit());
    engine::PngImage second = offscreen->capture();
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7)
            ASSERT_EQ(isRed(first.pixel(x, y)), isRed(second.pixel(x, y))) << x << ", " << y;
    renderer.contextLost();  // before the context it drew in is destroyed
}

}  // namespace
