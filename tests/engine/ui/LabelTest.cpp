/*
 * Pins how Label turns a string, a font and a size into lines, a content size and draw commands.
 * Most checks compare one label with another, or with its own line height, so they don't depend on
 * the exact advances of the face. A zero in the dimensions leaves that side to the text, while a
 * non-zero one fixes it. The last test covers a font that can't be found, where the label exists
 * but stays empty.
 */
#include "engine/scene/DrawList.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Label;
using engine::Size;
using uitest::kFont;

class LabelTest : public uitest::UiTest {};

TEST_F(LabelTest, MetricsComeFromTheFontAndRepeat) {
    Label* shortText = Label::createWithTTF("HIGH", kFont, 30);
    Label* longText = Label::createWithTTF("HIGH SCORE", kFont, 30);
    // Taken after the first two labels have brought the face in, so neither the repeated label nor
    // the one at double size may add a load.
    std::size_t loads = engine::FontCache::shared().loadCount();
    Label* again = Label::createWithTTF("HIGH SCORE", kFont, 30);
    Label* doubled = Label::createWithTTF("HIGH SCORE", kFont, 60);

    EXPECT_GT(shortText->getContentSize().width, 0.0f);
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width);
    EXPECT_EQ(again->getContentSize(), longText->getContentSize());
    EXPECT_EQ(engine::FontCache::shared().loadCount(), loads) << "the face is loaded once";
    // Unhinted metrics scale linearly with the size.
    EXPECT_FLOAT_EQ(doubled->getContentSize().width, 2 * longText->getContentSize().width);
    EXPECT_FLOAT_EQ(doubled->getContentSize().height, 2 * longText->getContentSize().height);
    EXPECT_FLOAT_EQ(longText->getContentSize().height, longText->getLineHeight());
    // Different glyphs have different advances: not a fixed-width stand-in.
    EXPECT_NE(Label::createWithTTF("iiii", kFont, 30)->getContentSize().width,
              Label::createWithTTF("WWWW", kFont, 30)->getContentSize().width);
}

TEST_F(LabelTest, LinesBreakWithinTheDimensions) {
    struct Case {
        const char* text;
        float widthInWords;  // the box width, as the width of this many leading characters
        int minLines;
    } cases[] = {
        {"one two three four five six seven", 13, 3},          // wraps at spaces
        {"first line\nsecond", 0, 2},                          // explicit break, no box
        {"Supercalifragilistic", 6, 3},                        // a word wider than the box is split
        {"You\u2019ve won 100 hearts\u2026 and more", 12, 2},  // UTF-8 text
    };
    for (const Case& c : cases) {
        // The probe measures the leading part of the text to get a box width that suits the face.
        // substr counts bytes, not characters: the 12 bytes of the last case are "You’ve won", ten
        // characters, as the apostrophe takes three. A new count must not cut through such a
        // sequence.
        Label* probe = Label::createWithTTF(
            std::string(c.text).substr(0, static_cast<std::size_t>(c.widthInWords)), kFont, 25);
        float width = c.widthInWords > 0 ? probe->getContentSize().width : 0.0f;
        Label* label = Label::createWithTTF(c.text, kFont, 25, Size(width, 0));
        SCOPED_TRACE(c.text);
        // A lower bound, since the exact number of lines depends on the advances of the face.
        EXPECT_GE(label->getStringNumLines(), c.minLines);
        EXPECT_FLOAT_EQ(label->getContentSize().height, label->getStringNumLines() * label->getLineHeight());
        if (width > 0) {
            EXPECT_EQ(label->getContentSize().width, width);
            for (const std::string& line : label->getLines()) EXPECT_LE(label->measureLine(line), width);
        }
        // Wrapping may drop the space at a break, so spaces and newlines are taken out of both
        // sides before comparing. Working byte by byte is fine for UTF-8, where no byte of a
        // longer sequence equals a space or a newline.
        std::string joined;
        for (const std::string& line : label->getLines()) joined += line;
        std::string expected;
        for (char ch : std::string(c.text)) {
            if (ch != ' ' && ch != '\n') expected += ch;
        }
        std::string joinedNoSpaces;
        for (char ch : joined) {
            if (ch != ' ') joinedNoSpaces += ch;
        }
        EXPECT_EQ(joinedNoSpaces, expected) << "no character is lost by wrapping";
    }
}

TEST_F(LabelTest, FixedDimensionsAndOutlineDecideTheSize) {
    Label* plain = Label::createWithTTF("GAME OVER", kFont, 40);
    Label* outlined = Label::createWithTTF("GAME OVER", kFont, 40);
    outlined->enableOutline({125, 5, 158, 255}, 2);
    // An outline of 2 widens the label on both sides, so each dimension grows by 2 * 2 = 4.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);

    Label* boxed = Label::createWithTTF("GAME OVER", kFont, 40, Size(500, 300));
    EXPECT_EQ(boxed->getContentSize(), Size(500, 300));
    // A new string lays the text out again, but with both dimensions fixed the content size must
    // not follow it.
    boxed->setString("a much longer text that still has to fit in the same box of five hundred");
    EXPECT_EQ(boxed->getContentSize(), Size(500, 300));
}

TEST_F(LabelTest, DrawsOneTextCommandPerLineAlignedInTheBox) {
    Label* label =
        Label::createWithTTF("WIDE LINE\nab", kFont, 30, Size(300, 0), engine::TextHAlignment::CENTER);
    label->setTextColor({253, 222, 46, 255});
    engine::DrawList list;
    label->draw(list, engine::AffineTransform::identity(), 128);
    ASSERT_EQ(list.commands().size(), 2u);
    const engine::DrawCommand& second = list.commands()[1];
    EXPECT_EQ(second.kind, engine::DrawCommand::Kind::Text);
    EXPECT_EQ(second.text, "ab");
    // Centred in the 300 wide box, so the middle lies at 150 however wide "ab" is.
    EXPECT_FLOAT_EQ(second.rect.getMidX(), 150.0f);
    EXPECT_LT(second.rect.origin.y, list.commands()[0].rect.origin.y) << "the second line is below the first";
    // The opacity passed to draw scales the alpha of the text colour: 255 at opacity 128 gives
    // 128.
    EXPECT_EQ(second.color.a, 128 * 255 / 255);
    EXPECT_EQ(second.fontFile, kFont);

    label->enableOutline({0, 0, 0, 255}, 2);
    label->enableShadow();
    // Without this the count below would include the two commands of the first draw.
    list.clear();
    label->draw(list, engine::AffineTransform::identity(), 255);
    EXPECT_EQ(list.commands().size(), 2u * (1 + 8 + 1)) << "shadow, eight outline copies, text";
    // The text comes last so that it covers its own shadow and outline; at opacity 255 its colour
    // is unchanged.
    EXPECT_EQ(list.commands().back().color, (engine::Color4B{253, 222, 46, 255}));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneLogLine) {
    Label* label = Label::createWithTTF("SCORE", "fonts/NoSuchFont.otf", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    label->setString("OTHER");
    // A fixed width doesn't give a label without a font any size: it stays zero, not 200 wide.
    label->setDimensions(200, 0);
    EXPECT_EQ(label->getContentSize(), Size());
    engine::DrawList list;
    label->draw(list, engine::AffineTransform::identity(), 255);
    EXPECT_TRUE(list.commands().empty());
    // Creation, the new string, the new dimensions and the draw together may log the fault once.
    EXPECT_EQ(uitest::errorLinesNaming("fonts/NoSuchFont.otf"), 1u);
}

}  // namespace
