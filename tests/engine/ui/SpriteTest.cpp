/*
 * Checks how sprites get their content and what they draw, for whole image files, for named frames
 * of a sprite sheet and for nine-slice panels. The fixture loads one sheet into the shared frame
 * cache before each test and takes it out afterwards, so frame names resolve only while a test
 * runs. Sizes are read from the node, while placement, mirroring and slicing are read from the
 * commands it adds to a draw list. Content that cannot be found gives an empty node and one error
 * line.
 */
#include "engine/content/SpriteFrameCache.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using uitest::dataPath;

class SpriteTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base class clears the log first, so errors from loading the sheet would still be
        // seen by the test. If loading fails, the assertion keeps the test body from running.
        UiTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(dataPath("sheet.plist")));
    }
    void TearDown() override {
        // The cache outlives the test, so frames left in it would answer lookups made by later
        // tests.
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(dataPath("sheet.plist"));
        UiTest::TearDown();
    }

    static engine::DrawCommand drawOne(const engine::Node* node) {
        engine::DrawList list;
        node->draw(list, engine::AffineTransform::identity(), 255);
        // ASSERT_EQ cannot be used in a function that returns a value. A wrong count is therefore
        // only recorded, and the return below avoids indexing an empty list.
        EXPECT_EQ(list.commands().size(), 1u);
        return list.commands().empty() ? engine::DrawCommand{} : list.commands()[0];
    }
};

TEST_F(SpriteTest, ImageFilesAndFrameNamesGiveTheirSizes) {
    struct Case {
        Sprite* sprite;
        Size size;
    } cases[] = {
        {Sprite::create(dataPath("image.png")), Size(40, 20)},
        {Sprite::create("large.png"), Size(30, 24)},  // no such file: the cached frame answers
        {Sprite::createWithSpriteFrameName("small.png"), Size(10, 20)},
        {Sprite::createWithSpriteFrameName("trimmed.png"), Size(20, 16)},  // the untrimmed size
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getContentSize(), c.size);
        EXPECT_FALSE(c.sprite->isEmpty());
        EXPECT_EQ(c.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    // Falling back from a file name to a cached frame is a normal lookup and must not log an
    // error.
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 0u);
}

TEST_F(SpriteTest, ReplacingTheFrameReplacesTheContentSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("small.png");
    sprite->setSpriteFrame("large.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 24));
    sprite->setSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("small.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    sprite->setSpriteFrame("no-such-frame.png");  // logged, nothing changes
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    EXPECT_EQ(uitest::errorLinesNaming("no-such-frame.png"), 1u);
    // Choosing a part of the texture changes the node's size as well as what is drawn.
    sprite->setTextureRect(Rect(0, 0, 4, 5));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 5));
    EXPECT_EQ(drawOne(sprite).textureRect, Rect(0, 0, 4, 5));
}

TEST_F(SpriteTest, DrawPlacesTrimmedFramesAndMirrorsFlippedOnes) {
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    // The 12 × 12 trimmed image sits in a 20 × 16 box: x = (20 - 12) / 2 + 2 = 6 and y = (16 - 12)
    // / 2 - 1 = 1. Only the drawn rect is moved; the content size stays untrimmed.
    engine::DrawCommand quad = drawOne(trimmed);
    EXPECT_EQ(quad.kind, engine::DrawCommand::Kind::Quad);
    // Centred in the 20 × 16 box, moved by the (2, -1) offset.
    EXPECT_EQ(quad.rect, Rect(6, 1, 12, 12));
    EXPECT_EQ(quad.textureRect, Rect(40, 0, 12, 12));

    Sprite* flipped = Sprite::create(dataPath("image.png"));
    flipped->setFlippedX(true);
    engine::DrawCommand mirrored = drawOne(flipped);
    // The flip is part of the transform and maps x to 40 - x, leaving y alone. The node still
    // covers the same area, so its bounding box keeps its size.
    EXPECT_EQ(mirrored.transform.apply({0, 0}), engine::Vec2(40, 0));
    EXPECT_EQ(mirrored.transform.apply({40, 20}), engine::Vec2(0, 20));
    EXPECT_EQ(flipped->getBoundingBox().size, Size(40, 20));
}

TEST_F(SpriteTest, MissingContentGivesAnEmptySpriteAndOneLogLine) {
    struct Case {
        Sprite* sprite;
        const char* name;
    } cases[] = {
        {Sprite::create("Missing/NoImage.png"), "Missing/NoImage.png"},
        {Sprite::createWithSpriteFrameName("NoFrame.png"), "NoFrame.png"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_TRUE(c.sprite->isEmpty());
        EXPECT_EQ(c.sprite->getContentSize(), Size());
        engine::DrawList list;
        c.sprite->draw(list, engine::AffineTransform::identity(), 255);
        EXPECT_TRUE(list.commands().empty());
        EXPECT_EQ(uitest::errorLinesNaming(c.name), 1u);
    }
}

TEST_F(SpriteTest, NineSliceKeepsItsCornersWhenStretched) {
    auto* panel = engine::ui::Scale9Sprite::create(dataPath("image.png"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(40, 20));
    // The rect is the stretchable middle of the 40 × 20 image. It leaves borders 10 wide at the
    // left and right and 5 high at the top and bottom, so at 200 × 100 the middle grows to 180 ×
    // 90.
    panel->setCapInsets(Rect(10, 5, 20, 10));
    panel->setContentSize(Size(200, 100));
    engine::DrawList list;
    panel->draw(list, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(list.commands().size(), 9u);
    // A dropped piece would lower the summed area of 20000, and one that sticks out would widen
    // the joined bounds.
    float area = 0;
    Rect bounds = list.commands()[0].rect;
    for (const engine::DrawCommand& c : list.commands()) {
        area += c.rect.size.width * c.rect.size.height;
        bounds = bounds.unionWithRect(c.rect);
    }
    EXPECT_FLOAT_EQ(area, 200 * 100);
    EXPECT_EQ(bounds, Rect(0, 0, 200, 100));
    // The first command is the top-left corner: unstretched, from the texture's top-left.
    EXPECT_EQ(list.commands()[0].rect, Rect(0, 95, 10, 5));
    // Node y points up and texture y points down: the top-left corner starts at 100 - 5 = 95 in
    // the panel but at 0 in the texture.
    EXPECT_EQ(list.commands()[0].textureRect, Rect(0, 0, 10, 5));

    EXPECT_TRUE(engine::ui::Scale9Sprite::create("NoPanel.png")->isEmpty());
    EXPECT_EQ(uitest::errorLinesNaming("NoPanel.png"), 1u);
}

}  // namespace
