// The GL ES renderer's own behaviour on hand-made draw lists: the blend equations, atlas frames
// stored rotated, clipping, undecodable images, the glyph atlas starting over, surface loss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/Texture2D.h"
#include "engine/content/TextureCache.h"
#include "gles/GlesRenderer.h"
#include "tests/gles/EglOffscreen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::DrawCommand;
using engine::PngImage;
using engine::Rect;

// Width and height differ, so swapped axes would show up in the sampled pixels.
constexpr int kWidth = 100;
constexpr int kHeight = 200;
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Compares red, green and blue, each within the tolerance; alpha is not looked at.
bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Prints a sampled colour in a failure message, so the wrong value can be read without opening an
// image.
std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A plain coloured rectangle in design points. Tests that need a texture set it on the returned
// command; blend mode and the rest keep their defaults.
DrawCommand quad(const Rect& rect, Color4B color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.rect = rect;
    command.color = color;
    return command;
}

// Gives each test a current offscreen context, a renderer made in it and a frame mapping one
// design point to one pixel. A test fills a draw list, passes it to draw() and samples the
// returned picture with at(), which counts y from the bottom.
class GlesRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // The context comes before the renderer, so that one is current when the renderer is made.
        // A failed assertion here keeps the test body from running; TearDown still runs, and
        // resetting the empty pointers does nothing.
        _offscreen = glestest::EglOffscreen::create(kWidth, kHeight, &error);
        ASSERT_NE(_offscreen, nullptr) << error;
        _renderer = std::make_unique<gles::GlesRenderer>();
        // Design points are pixels, y up from the bottom-left.
        _frame.designToPixel = engine::AffineTransform{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, kHeight};
        _frame.outputPixels = engine::Size(kWidth, kHeight);
        // The whole output is shown; a test that wants borders narrows this rectangle before
        // drawing.
        _frame.shownPixels = Rect(0, 0, kWidth, kHeight);
    }
    void TearDown() override {
        _renderer.reset();  // while its context is current
        _offscreen.reset();
        EngineFixture::TearDown();
    }

    // Renders into the offscreen framebuffer and reads it back. It uses EXPECT because gtest's
    // ASSERT cannot be used in a function that returns a value.
    engine::PngImage draw(const engine::DrawList& list) {
        EXPECT_TRUE(_renderer->render(list, _frame));
        return _offscreen->capture();
    }
    // The pixel at design point (x, y).
    static Color4B at(const engine::PngImage& image, int x, int y) { return image.pixel(x, kHeight - 1 - y); }

    // A picture `width` × `height`: its left half red, its right half blue.
    std::string writeHalves(const std::string& name, int width, int height) {
        // Starts all red, then the columns from width / 2 on turn blue: for a width of 10, columns
        // 0 to 4 stay red and 5 to 9 are blue.
        engine::PngImage picture(width, height, kRed);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x) picture.setPixel(x, y, kBlue);
        std::string path = _files.file(name);
        EXPECT_TRUE(picture.write(path, nullptr));
        return path;
    }

    testsupport::TempDir _files;
    std::unique_ptr<glestest::EglOffscreen> _offscreen;
    std::unique_ptr<gles::GlesRenderer> _renderer;
    gles::GlesFrame _frame;
};

TEST_F(GlesRendererTest, RunsOnMesasSoftwareRasteriser) {
    // The environment set up by EglOffscreen must really have selected the software rasteriser,
    // which the pixel checks in the other tests count on.
    EXPECT_NE(_offscreen->getRendererName().find("llvmpipe"), std::string::npos)
        << _offscreen->getRendererName();
}

// Alpha 128 is about 0.502. For red, Normal gives 200 × 0.502 + 100 × 0.498 ≈ 150, Additive 100 +
// 200 × 0.502 ≈ 200, Multiply 200 × 100 / 255 + 100 × 0.498 ≈ 128, and Screen 200 × (1 − 100 /
// 255) + 100 ≈ 222.
TEST_F(GlesRendererTest, EachBlendModeCombinesStraightAlphaColoursByItsEquation) {
    // Half-transparent (200, 100, 50) over (100, 150, 200).
    const struct {
        BlendMode mode;
        Color4B expected;
    } cases[] = {
        {BlendMode::Normal, {150, 125, 125, 255}},    // s·a + d·(1 − a)
        {BlendMode::Additive, {200, 200, 225, 255}},  // d + s·a
        {BlendMode::Multiply, {128, 134, 139, 255}},  // s·d + d·(1 − a)
        {BlendMode::Screen, {222, 191, 211, 255}},    // s·(1 − d) + d
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::DrawList list;
        // An opaque backdrop over the whole output fixes d in the equations, whatever the frame
        // was cleared to.
        list.add(quad(Rect(0, 0, kWidth, kHeight), {100, 150, 200, 255}));
        DrawCommand base;
        // The command carries just the blend mode here; positions and colours come from the
        // vertices.
        base.blend = c.mode;
        const Color4B source{200, 100, 50, 128};
        const engine::DrawVertex vertices[] = {
            {{10, 10}, {}, source}, {{90, 10}, {}, source}, {{90, 190}, {}, source}, {{10, 190}, {}, source}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 make the rectangle (10, 10)
        // to (90, 190).
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        list.addTriangles(base, vertices, 4, indices, 6);
        engine::PngImage image = draw(list);
        // The sample lies right by the shared diagonal, where a pixel blended by both triangles
        // would miss the expected colour.
        EXPECT_TRUE(near(at(image, 50, 100), c.expected)) << describe(at(image, 50, 100));
        EXPECT_TRUE(near(at(image, 5, 100), {100, 150, 200, 255})) << "outside the triangles";
    }
}

TEST_F(GlesRendererTest, AFrameStoredRotatedInItsAtlasShowsUpright) {
    // The same upright picture (red below, blue above, 10 × 20) stored upright, and stored a
    // quarter turn clockwise (20 × 10: red on the left).
    const struct {
        const char* name;
        bool rotated;
        int fileWidth, fileHeight;
        Color4B bottom, top, left, right;
    } cases[] = {{"upright", false, 10, 20, kRed, kBlue, kRed, kBlue},
                 {"rotated", true, 20, 10, kRed, kBlue, kRed, kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeHalves(std::string(c.name) + ".png", c.fileWidth, c.fileHeight);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
        ASSERT_NE(texture, nullptr);
        engine::DrawList list;
        // A white quad leaves the texture's own colours unchanged.
        DrawCommand command = quad(Rect(0, 0, kWidth, kHeight), {255, 255, 255, 255});
        command.texture = texture;
        // The rectangle gives the upright size, 10 × 20, in both cases, although the turned
        // picture takes up 20 × 10 in its file.
        command.textureRect = Rect(0, 0, 10, 20);
        command.textureRotated = c.rotated;
        list.add(command);
        engine::PngImage image = draw(list);
        // The turned picture is split across its height: the file's red left half must come out at
        // the bottom. The other is split across its width, which the next two samples cover.
        if (c.rotated) {
            EXPECT_TRUE(near(at(image, 50, 40), c.bottom)) << describe(at(image, 50, 40));
            EXPECT_TRUE(near(at(image, 50, 160), c.top)) << describe(at(image, 50, 160));
        }
        // Both points are in the lower half, so the turned picture shows red at each, while the
        // upright one shows red, then blue.
        EXPECT_TRUE(near(at(image, 20, 40), c.left)) << describe(at(image, 20, 40));
        EXPECT_TRUE(near(at(image, 80, 40), c.right)) << describe(at(image, 80, 40));
    }
}

TEST_F(GlesRendererTest, DrawingStaysInsideTheClipAndTheShownPartOfTheDesignArea) {
    _frame.shownPixels = Rect(0, 20, kWidth, kHeight - 40);  // a letterbox: 20 pixels above and below
    engine::DrawList list;
    list.add(quad(Rect(0, 0, kWidth, kHeight), kRed));
    list.add(quad(Rect(0, 0, kWidth, kHeight), kBlue));
    // Clips the commands from index 1 on, so the blue quad is cut to (25, 50)–(75, 150) and the
    // red one at index 0 stays whole.
    list.clipFrom(1, Rect(25, 50, 50, 100));
    engine::PngImage image = draw(list);
    EXPECT_TRUE(near(at(image, 50, 100), kBlue)) << "inside the clip";
    EXPECT_TRUE(near(at(image, 10, 100), kRed)) << "outside the clip";
    // Both quads reach y = 5 and y = 195, but the shown part runs from 20 to 180, so the borders
    // stay black.
    EXPECT_TRUE(near(at(image, 50, 5), kBlack)) << "on the lower border";
    EXPECT_TRUE(near(at(image, 50, 195), kBlack)) << "on the upper border";
}

TEST_F(GlesRendererTest, AnImageThatCannotBeDecodedShowsAsFlatColourOnQuadsAndNotAtAllInTriangles) {
    std::string path = _files.write("broken.png", "not a picture");
    // The size is passed in, so the texture has one even though its file holds no picture.
    engine::Texture2D* texture = engine::Texture2D::createWithSize(path, {4, 4});
    engine::DrawList list;
    DrawCommand command = quad(Rect(0, 0, 50, kHeight), kRed);
    command.texture = texture;
    command.textureRect = Rect(0, 0, 4, 4);
    list.add(command);
    DrawCommand base;
    base.texture = texture;
    // A triangle in the right half, clear of the quad, which ends at x = 50.
    const engine::DrawVertex vertices[] = {
        {{50, 0}, {0, 0}, kBlue}, {{100, 0}, {4, 0}, kBlue}, {{100, 200}, {4, 4}, kBlue}};
    const uint16_t indices[] = {0, 1, 2};
    list.addTriangles(base, vertices, 3, indices, 3);
    for (int frame = 0; frame < 2; ++frame) {
        engine::PngImage image = draw(list);
        EXPECT_TRUE(near(at(image, 25, 100), kRed)) << describe(at(image, 25, 100));
        // At y = 20 the triangle's slanted side is at x = 55, so (95, 20) is well inside it and
        // black means it was not drawn.
        EXPECT_TRUE(near(at(image, 95, 20), kBlack)) << describe(at(image, 95, 20));
    }
    // The failed attempt counts as one decode, and the second frame must reuse that outcome.
    EXPECT_EQ(_renderer->getTextureStore().getDecodeCount(), 1u) << "no retry every frame";
}

// Fourteen sizes of four letters make 56 large glyphs ahead of the last line, all in the same draw
// list, so the atlas has to start over in the middle of a frame.
TEST_F(GlesRendererTest, TextStillShowsAfterTheGlyphAtlasFillsAndStartsOver) {
    _frame.pixelsPerPoint = 1.0f;
    engine::DrawList list;
    // Large glyphs of many sizes, drawn far outside the output, fill the atlas...
    for (int size = 120; size <= 250; size += 10) {
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "MWQ@";
        text.fontFile = kFont;
        text.fontSize = static_cast<float>(size);
        // The 100 × 200 output ends far short of (1000, 1000), so these lines cannot touch the
        // sampled pixels.
        text.rect = Rect(1000, 1000, 800, static_cast<float>(size) * 1.2f);
        text.color = kRed;
        list.add(text);
    }
    // ... and a last line must still draw in its place.
    DrawCommand last;
    last.kind = DrawCommand::Kind::Text;
    last.text = "\xE2\x96\x88";  // a full block: solid ink
    last.fontFile = kFont;
    last.fontSize = 60.0f;
    // Covers y from 60 to 132, which puts the sample at (30, 100) inside the block and the one at
    // y = 190 above it.
    last.rect = Rect(10, 60, 80, 72);
    last.color = kBlue;
    list.add(last);
    engine::PngImage image = draw(list);
    // Guards the test itself: without a restart, the pixel checks below would prove nothing about
    // one.
    EXPECT_GT(_renderer->getGlyphAtlas().getRestarts(), 0);
    EXPECT_TRUE(near(at(image, 30, 100), kBlue, 8)) << describe(at(image, 30, 100));
    EXPECT_TRUE(near(at(image, 50, 190), kBlack)) << "above the line";
}

TEST_F(GlesRendererTest, AfterTheContextIsLostTexturesAreUploadedAgainAndTheFrameIsTheSame) {
    std::string path = writeHalves("halves.png", 10, 20);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
    ASSERT_NE(texture, nullptr);
    engine::DrawList list;
    // The picture stops at y = 150 and the text starts at 160, so the comparison covers both image
    // textures and glyphs.
    DrawCommand command = quad(Rect(0, 0, kWidth, 150), {255, 255, 255, 255});
    command.texture = texture;
    command.textureRect = Rect(0, 0, 10, 20);
    list.add(command);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Go";
    text.fontFile = kFont;
    text.fontSize = 30.0f;
    text.rect = Rect(10, 160, 80, 36);
    text.color = {255, 255, 0, 255};
    list.add(text);
    engine::PngImage before = draw(list);

    // The surface goes: the context and every name in it die; a new one comes.
    _renderer->releaseGpuResources();
    // The old context must be gone before the new one is made. Assigning over it would destroy it
    // after the new one became current, and its destructor leaves no context current.
    _offscreen.reset();
    std::string error;
    _offscreen = glestest::EglOffscreen::create(kWidth, kHeight, &error);
    ASSERT_NE(_offscreen, nullptr) << error;
    // The same renderer and the same list, so whatever was on the GPU has to be rebuilt by this
    // call.
    engine::PngImage after = draw(list);

    // One decode for the first context and one for the second.
    EXPECT_EQ(_renderer->getTextureStore().getDecodeCount(), 2u) << "decoded again for the new context";
    ASSERT_EQ(before.bytes().size(), after.bytes().size());
    // An exact match of every byte, with no tolerance, as the same rasteriser draws the same list
    // twice.
    EXPECT_TRUE(before.bytes() == after.bytes()) << "the frame differs after the context came back";
    // Two equally empty frames would pass the comparison, so the picture's red and blue halves are
    // checked as well.
    EXPECT_TRUE(near(at(after, 20, 75), kRed)) << describe(at(after, 20, 75));
    EXPECT_TRUE(near(at(after, 80, 75), kBlue)) << describe(at(after, 80, 75));
}

}  // namespace
