/*
 * Draws known shapes, pictures and text into the hidden window through the DrawListRenderer and
 * checks the pixels that come out. A test either adds nodes to the scene and calls drawFrame(), or
 * builds draw commands and gives them to the renderer with the runner's mapping; capture() then
 * reads the window back. The 200x320 design area is shown at half size with y turned over, so
 * expected pixels follow from design points by halving. The picture tests use a small file with
 * another colour in each quadrant, so a wrong turn, flip or stretch shows up as a swapped colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "desktop/DrawListRenderer.h"
#include "desktop/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrame.h"
#include "engine/content/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using desktoptest::near;
using engine::Color4B;
using engine::DrawCommand;
using engine::PngImage;
using engine::Rect;
using engine::Vec2;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A pixel rect of the window, left/top inclusive, right/bottom exclusive.
struct PixelBox {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class DrawListRendererTest : public desktoptest::WindowFixture {
protected:
    // An upright 16×8 picture in four quadrants: red, green over blue, white.
    static Color4B quadrant(int u, int v) {
        // The picture splits at u = 8 and v = 4: (7, 3) is still red, (8, 3) is green, (7, 4) blue
        // and (8, 4) white.
        bool right = u >= kPictureWidth / 2;
        bool bottom = v >= kPictureHeight / 2;
        return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    }
    // The picture as a file: upright, or turned a quarter clockwise as an atlas stores it.
    std::string writePicture(const std::string& name, bool rotated) const {
        engine::PngImage image(rotated ? kPictureHeight : kPictureWidth,
                               rotated ? kPictureWidth : kPictureHeight);
        // The turned file is 8 wide and 16 high, and its pixel (x, y) holds the upright pixel (y,
        // 7 - x). The upright top left corner (0, 0) so ends up at (7, 0), the top right, as a
        // quarter turn clockwise puts it.
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x)
                image.setPixel(x, y, rotated ? quadrant(y, kPictureHeight - 1 - x) : quadrant(x, y));
        }
        std::string path = _files.file(name);
        std::string error;
        EXPECT_TRUE(image.write(path, &error)) << error;
        return path;
    }
    // Renders `commands` (design space) directly, through the runner's current mapping.
    void render(std::initializer_list<DrawCommand> commands) {
        drawFrame();  // fits the mapping to the fixture's design
        engine::DrawList list;
        for (const DrawCommand& c : commands) list.add(c);
        _runner->getRenderer().render(list, _runner->getMapping());
    }

    static constexpr int kPictureWidth = 16;
    static constexpr int kPictureHeight = 8;
    testsupport::TempDir _files;
};

TEST_F(DrawListRendererTest, AFlatRedQuadIsRedWhereItIsAndNowhereElse) {
    // Design (40, 80) size 60×40 at half scale: columns 20..49, rows 100..119 (y down).
    scene()->addChild(desktoptest::FlatQuad::create(Rect(40, 80, 60, 40), {255, 0, 0}));
    drawFrame();
    engine::PngImage shot = capture();
    ASSERT_EQ(shot.getWidth(), 100);
    ASSERT_EQ(shot.getHeight(), 160);

    PixelBox quad{20, 100, 50, 120};
    // Counting the wrong pixels gives one failure for the whole picture instead of one for each of
    // up to 16000 pixels.
    int wrong = 0;
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x) {
            Color4B expected = quad.contains(x, y) ? kRed : kBlack;
            if (!near(shot.pixel(x, y), expected, 0)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);

    // The file written is the same picture.
    std::string error;
    // Nothing is drawn between the capture and this write, so both see the same frame, and PNG
    // stores pixels without loss: the bytes must come back equal.
    ASSERT_TRUE(desktop::Screenshot::write(_window->getRenderer(), _files.file("shot.png"), &error)) << error;
    engine::PngImage read;
    ASSERT_TRUE(engine::PngImage::read(_files.file("shot.png"), read, &error)) << error;
    EXPECT_EQ(read.bytes(), shot.bytes());
}

TEST_F(DrawListRendererTest, AClippedCommandDrawsOnlyInsideItsClip) {
    // The quad covers columns 20..49 and rows 100..119; the clip keeps its left half.
    DrawCommand quad;
    quad.rect = Rect(40, 80, 60, 40);
    quad.color = kRed;
    quad.clipped = true;
    // The clip is in design space like the rect: 30 of the 60 points across are 15 pixels, so the
    // red stops before column 20 + 15 = 35, while the full height stays.
    quad.clip = Rect(40, 80, 30, 40);
    render({quad});
    engine::PngImage shot = capture();
    PixelBox inside{20, 100, 35, 120};
    int wrong = 0;
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x)
            if (!near(shot.pixel(x, y), inside.contains(x, y) ? kRed : kBlack, 0)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DrawListRendererTest, OpacityBlendsOverWhatIsBelow) {
    auto* below = desktoptest::FlatQuad::create(Rect(0, 0, 200, 320), {0, 0, 255});
    auto* above = desktoptest::FlatQuad::create(Rect(0, 0, 100, 320), {255, 0, 0});
    // 128 of 255 leaves 127 parts for what lies below, so red over blue gives (128, 0, 127), with
    // a tolerance of 3 for rounding. The red quad ends at column 50: pixel 25 shows the mix and
    // pixel 75 the untouched blue.
    above->setOpacity(128);
    scene()->addChild(below);
    scene()->addChild(above);
    drawFrame();
    engine::PngImage shot = capture();
    EXPECT_TRUE(near(shot.pixel(25, 80), {128, 0, 127, 255}, 3));
    EXPECT_TRUE(near(shot.pixel(75, 80), kBlue, 0));
}

TEST_F(DrawListRendererTest, TrianglesDrawInTheirBlendMode) {
    // Worked per channel for red (255, 0, 0) over blue (0, 0, 255): adding gives (255, 0, 255),
    // and multiplying gives 0 everywhere, as no channel is lit in both. A true screen blend of
    // these two colours also gives (255, 0, 255), so this pair cannot tell it from the additive
    // one.
    struct Case {
        engine::BlendMode mode;
        Color4B expected;  // red triangles over blue
    } cases[] = {
        {engine::BlendMode::Normal, kRed},
        {engine::BlendMode::Additive, {255, 0, 255, 255}},
        {engine::BlendMode::Multiply, kBlack},
        {engine::BlendMode::Screen, {255, 0, 255, 255}},  // the software renderer draws it additive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        DrawCommand below;
        below.rect = Rect(0, 0, 200, 320);
        below.color = kBlue;
        // Two triangles over design (40, 80)-(100, 120): pixels 20..49, rows 100..119.
        const engine::DrawVertex quad[4] = {
            {{40, 80}, {}, kRed}, {{40, 120}, {}, kRed}, {{100, 120}, {}, kRed}, {{100, 80}, {}, kRed}};
        // The two triangles share the diagonal from corner 0 to corner 2, which passes through the
        // sampled pixel (35, 110); a gap along that seam would let the blue through.
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        DrawCommand over;
        // White on the command leaves the vertices' own red as the colour to expect.
        over.color = kWhite;
        over.blend = c.mode;
        // render() takes plain commands without vertices, so the list is built by hand here; the
        // frame drawn first fits the mapping just as it does there.
        drawFrame();
        engine::DrawList list;
        list.add(below);
        list.addTriangles(over, quad, 4, indices, 6);
        _runner->getRenderer().render(list, _runner->getMapping());
        engine::PngImage shot = capture();
        EXPECT_TRUE(near(shot.pixel(35, 110), c.expected, 2));
        EXPECT_TRUE(near(shot.pixel(70, 110), kBlue, 0)) << "outside the triangles";
    }
}

// One way of storing and showing the picture, with the colour expected in each quadrant on screen.
struct PictureCase {
    const char* name;
    bool rotated;  // stored turned in its atlas
    bool flipped;  // sprite flipped on x
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(DrawListRendererTest, TexturedFramesShowUprightWhetherStoredRotatedOrNot) {
    // Storing the picture turned must change nothing on screen, so each rotated row repeats the
    // colours of its upright partner; flipping swaps left and right and leaves top and bottom
    // alone.
    const PictureCase cases[] = {{"upright", false, false, kRed, kGreen, kBlue, kWhite},
                                 {"rotated", true, false, kRed, kGreen, kBlue, kWhite},
                                 {"flipped", false, true, kGreen, kRed, kWhite, kBlue},
                                 {"rotated and flipped", true, true, kGreen, kRed, kWhite, kBlue}};
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file name, so the shared texture cache cannot answer with the
        // picture of an earlier case.
        std::string path = writePicture(std::string(c.name) + ".png", c.rotated);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
        ASSERT_NE(texture, nullptr);
        // The rect and the size are those of the upright picture, 16x8, even when the file is
        // 8x16; the `rotated` flag alone says how it is stored.
        auto* frame =
            engine::SpriteFrame::create(texture, Rect(0, 0, kPictureWidth, kPictureHeight), c.rotated, Vec2(),
                                        engine::Size(kPictureWidth, kPictureHeight));
        auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(100, 160);  // the centre: pixel (50, 80)
        sprite->setScale(8.0f);         // 128×64 design points, 64×32 pixels
        sprite->setFlippedX(c.flipped);
        scene()->removeAllChildren();
        scene()->addChild(sprite);
        drawFrame();
        engine::PngImage shot = capture();

        // The sprite covers columns 18 to 81 and rows 64 to 95. The samples sit in the middle of
        // each quadrant, 16 pixels in from the sides and 8 from the top or bottom, away from edges
        // where scaling may mix colours.
        EXPECT_TRUE(near(shot.pixel(34, 72), c.topLeft)) << "top left";
        EXPECT_TRUE(near(shot.pixel(66, 72), c.topRight)) << "top right";
        EXPECT_TRUE(near(shot.pixel(34, 88), c.bottomLeft)) << "bottom left";
        EXPECT_TRUE(near(shot.pixel(66, 88), c.bottomRight)) << "bottom right";
        EXPECT_TRUE(near(shot.pixel(10, 80), kBlack)) << "outside";
    }
}

TEST_F(DrawListRendererTest, BarsAndNineSlicesFromRotatedFramesShowTheUprightPicture) {
    for (bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "rotated" : "upright");
        std::string path = writePicture(rotated ? "bar-rotated.png" : "bar-upright.png", rotated);
        engine::Texture2D* texture = engine::TextureCache::shared().addImage(path);
        ASSERT_NE(texture, nullptr);
        auto* frame = engine::SpriteFrame::create(texture, Rect(0, 0, kPictureWidth, kPictureHeight), rotated,
                                                  Vec2(), engine::Size(kPictureWidth, kPictureHeight));
        // A bar growing upwards, half full: the lower half of the picture, scaled by 8.
        auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrame(frame));
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setMidpoint(Vec2(0, 0));
        // A change rate of 0 across and 1 up keeps the full width and lets only the height follow
        // the percentage, from the midpoint at the bottom. The full bar would cover rows 24 to 55,
        // so at 50 percent rows 40 to 55 remain.
        bar->setBarChangeRate(Vec2(0, 1));
        bar->setPercentage(50);
        bar->setPosition(100, 240);  // centre pixel (50, 40)
        bar->setScale(8.0f);
        // The nine-slice (caps of 6, 2 and 2 pixels) stretched to twice the picture and scaled by
        // 4: each corner keeps its quadrant's colour, and the stretched top edge puts the
        // picture's middle at 12 of the 32 points (a plain stretch would put it at 16).
        auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrame(frame);
        // On the 16x8 picture this middle part leaves 6 pixels at the left, 2 at the right and 2
        // each at the top and bottom. The 8 pixels between the side caps stretch to 32 - 6 - 2 =
        // 24 points, so the picture's middle, 2 pixels into them, moves to 6 + 2 * 3 = 12.
        panel->setCapInsets(Rect(6, 2, 8, 4));
        panel->setContentSize(engine::Size(32, 16));
        panel->setScale(4.0f);
        panel->setPosition(100, 80);  // centre pixel (50, 120): pixels 18..81, rows 104..135
        scene()->removeAllChildren();
        scene()->addChild(bar);
        scene()->addChild(panel);
        drawFrame();
        engine::PngImage shot = capture();
        EXPECT_TRUE(near(shot.pixel(30, 50), kBlue)) << "bar bottom left";
        EXPECT_TRUE(near(shot.pixel(70, 50), kWhite)) << "bar bottom right";
        EXPECT_TRUE(near(shot.pixel(30, 30), kBlack)) << "the bar's empty half";
        EXPECT_TRUE(near(shot.pixel(21, 105), kRed)) << "panel top left";
        EXPECT_TRUE(near(shot.pixel(78, 105), kGreen)) << "panel top right";
        EXPECT_TRUE(near(shot.pixel(36, 105), kRed)) << "panel top edge, left of the middle";
        // One panel point is two pixels, so the colours change at column 18 + 12 * 2 = 42. A plain
        // stretch would change at 18 + 16 * 2 = 50 and leave this pixel red, which makes it the
        // one that proves the caps.
        EXPECT_TRUE(near(shot.pixel(48, 105), kGreen)) << "panel top edge, right of the middle";
        EXPECT_TRUE(near(shot.pixel(21, 134), kBlue)) << "panel bottom left";
        EXPECT_TRUE(near(shot.pixel(78, 134), kWhite)) << "panel bottom right";
    }
}

TEST_F(DrawListRendererTest, EachImageFileIsDecodedOncePerPath) {
    std::string first = writePicture("a.png", false);
    std::string second = writePicture("b.png", false);
    scene()->addChild(engine::Sprite::create(first));
    scene()->addChild(engine::Sprite::create(first));
    for (int i = 0; i < 3; ++i) drawFrame();
    // Two sprites over three frames share one decode, so the store must keep the picture both
    // between nodes and between frames.
    EXPECT_EQ(_runner->getRenderer().getTextureStore().getDecodeCount(), 1u);

    scene()->addChild(engine::Sprite::create(second));
    for (int i = 0; i < 3; ++i) drawFrame();
    EXPECT_EQ(_runner->getRenderer().getTextureStore().getDecodeCount(), 2u);
}

TEST_F(DrawListRendererTest, AnImageThatCannotBeDecodedDrawsFlatWithOneLogLine) {
    // A PNG whose header is sound (so the engine takes it) but whose pixels are cut off.
    std::string whole = writePicture("whole.png", false);
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so 40
    // bytes keep the size readable and stop 7 bytes into the next chunk.
    std::string cut = _files.write("cut.png", bytes.substr(0, 40));

    struct Case {
        const char* name;
        std::function<engine::Texture2D*()> texture;  // made when used: the pool drains each frame
    } cases[] = {{"cut.png", [&] { return engine::TextureCache::shared().addImage(cut); }},
                 {"no-file", [] {
                      return engine::Texture2D::createWithSize("no-file", {4, 4});
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture2D* texture = c.texture();
        ASSERT_NE(texture, nullptr);
        // Cleared after the texture is made, so that the count below covers only what drawing it
        // logs.
        engine::Log::clear();
        auto* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(100, 160);
        sprite->setScale(10.0f);
        sprite->setColor({255, 0, 0});
        scene()->removeAllChildren();
        scene()->addChild(sprite);
        // Three frames and a single line: a failed decode has to be remembered, not tried and
        // reported again on each frame.
        for (int i = 0; i < 3; ++i) drawFrame();
        // The failed picture is replaced by the sprite's own colour over its full size. Scaled by
        // 10 and halved, that is 80x40 pixels for the cut file and 20x20 for the other, and both
        // cover the centre.
        EXPECT_TRUE(near(capture().pixel(50, 80), kRed, 0));
        std::size_t lines =
            std::count_if(engine::Log::lines().begin(), engine::Log::lines().end(),
                          [&](const engine::LogLine& l) { return l.text.find(c.name) != std::string::npos; });
        EXPECT_EQ(lines, 1u);
    }
}

TEST_F(DrawListRendererTest, TextIsDrawnInItsColourInsideTheBoxTheEngineMeasured) {
    auto* label = engine::Label::createWithTTF("HIH", desktop::DrawListRenderer::kCaptionFont, 60.0f);
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->getContentSize().width, 0.0f);
    label->setTextColor({255, 255, 0, 255});
    label->setPosition(100, 160);
    scene()->addChild(label);
    drawFrame();
    engine::PngImage shot = capture();

    Rect box = label->getBoundingBox();
    // The measured box in pixels, with y turned over so that the top comes from getMaxY(). It is
    // one pixel wider on every side to allow for rounding; the + 2 is that pixel plus one for the
    // exclusive right and bottom.
    PixelBox pixels{static_cast<int>(box.getMinX() / 2) - 1, static_cast<int>((320 - box.getMaxY()) / 2) - 1,
                    static_cast<int>(box.getMaxX() / 2) + 2, static_cast<int>((320 - box.getMinY()) / 2) + 2};
    // `left` and `right` start crossed over, so if no pixel is lit the width below comes out
    // negative and fails.
    int lit = 0, outside = 0, left = shot.getWidth(), right = -1;
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x) {
            Color4B p = shot.pixel(x, y);
            // Skips the black background and the faint edge pixels of the glyphs; what is left
            // counts as text and must show next to no blue.
            if (p.r < 128) continue;
            ++lit;
            if (!pixels.contains(x, y)) ++outside;
            EXPECT_LT(p.b, 64) << "yellow text";
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);
    // The glyphs span most of the measured width ("H" has little side bearing).
    EXPECT_GT(right - left + 1, static_cast<int>(box.size.width / 2 * 0.8f));
}

TEST_F(DrawListRendererTest, ShapesAreFlatPlaceholdersWithABorderAndTheirCaption) {
    DrawCommand shape;
    shape.kind = DrawCommand::Kind::Shape;
    shape.transform = engine::AffineTransform::translation(50, 110);
    shape.rect = Rect(0, 0, 100, 100);  // pixels 25..74, rows 55..104
    shape.color = {0, 120, 255, 255};
    shape.text = "Run@0.500";
    render({shape});
    engine::PngImage shot = capture();

    EXPECT_TRUE(near(shot.pixel(30, 60), {0, 120, 255, 255}, 0)) << "fill";
    // The border is the fill at three fifths of its brightness: 120 * 0.6 = 72 and 255 * 0.6 =
    // 153. Column 25 is the first column of the shape.
    EXPECT_TRUE(near(shot.pixel(25, 80), {0, 72, 153, 255}, 1)) << "border";
    EXPECT_TRUE(near(shot.pixel(10, 80), kBlack, 0)) << "outside";
    // Fill and border both have a red of 0, so a red above 100 can only come from the caption. The
    // scan leaves out the outer columns and looks at the 16 rows around the centre, row 80.
    int caption = 0;
    for (int x = 26; x < 74; ++x) {
        for (int y = 72; y < 88; ++y) caption += shot.pixel(x, y).r > 100 ? 1 : 0;
    }
    EXPECT_GT(caption, 5) << "light caption across the middle";
}

// A timer's caption and, for each quadrant of its square, whether the sweep covers it.
struct RadialCase {
    const char* caption;
    bool topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(DrawListRendererTest, RadialTimersDrawOnlyTheirSweep) {
    // The sweep starts at twelve o'clock, so a quarter clockwise is the top right and a quarter
    // the other way the top left; three quarters clockwise leave just the top left empty.
    const RadialCase cases[] = {{"radial 25.00 cw", false, true, false, false},
                                {"radial 25.00 ccw", true, false, false, false},
                                {"radial 75.00 cw", false, true, true, true},
                                {"radial 100.00 cw", true, true, true, true}};
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(c.caption);
        DrawCommand quad;
        quad.transform = engine::AffineTransform::translation(50, 110);
        quad.rect = Rect(0, 0, 100, 100);  // pixels 25..74, rows 55..104; centre (50, 80)
        quad.color = kRed;
        // An ordinary quad command carries the sweep in its text; nothing else here sets it apart
        // from a full flat quad.
        quad.text = c.caption;
        render({quad});
        engine::PngImage shot = capture();
        // Each sample lies 12 or 13 pixels from the centre both ways, in the middle of its
        // quadrant and well clear of the sweep's edges, which run along the axes at these
        // percentages.
        EXPECT_EQ(near(shot.pixel(38, 67), kRed, 0), c.topLeft);
        EXPECT_EQ(near(shot.pixel(62, 67), kRed, 0), c.topRight);
        EXPECT_EQ(near(shot.pixel(38, 93), kRed, 0), c.bottomLeft);
        EXPECT_EQ(near(shot.pixel(62, 93), kRed, 0), c.bottomRight);
    }
}

}  // namespace
