/*
 * Checks the two widgets that show a fraction of an image: a radial timer, also driven by a timed
 * action, and a slider. Values are set directly and read back to test clamping, then the widget is
 * drawn into a list whose commands show what would appear. Missing images must leave a slider that
 * can still be used but draws nothing.
 */
#include "engine/content/Texture2D.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ProgressTimer;
using uitest::dataPath;

class ProgressAndSliderTest : public uitest::UiTest {};

TEST_F(ProgressAndSliderTest, RadialTimerStartsEmptyAndClampsItsPercentage) {
    ProgressTimer* timer = ProgressTimer::create(engine::Sprite::create(dataPath("image.png")));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getContentSize(), engine::Size(40, 20));
    engine::DrawList list;
    timer->draw(list, engine::AffineTransform::identity(), 255);
    EXPECT_TRUE(list.commands().empty()) << "nothing shows at 0 %";

    struct Case {
        // Covers the upper limit, a value above it, one below zero and one in between. The last
        // case leaves 42.5 in the timer, which the draw below expects.
        float set, expected;
    } cases[] = {{100, 100}, {150, 100}, {-5, 0}, {42.5f, 42.5f}};
    for (const Case& c : cases) {
        timer->setPercentage(c.set);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.expected);
    }
    timer->setReverseDirection(true);
    timer->draw(list, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].text, "radial 42.50 ccw");
}

TEST_F(ProgressAndSliderTest, ProgressToEndsExactlyOnItsValue) {
    ProgressTimer* timer = ProgressTimer::create(engine::Sprite::create(dataPath("image.png")));
    timer->setPercentage(100);
    auto* action = engine::ProgressTo::create(1.0f, 0.0f);
    action->startWithTarget(timer);
    // The action gets a duration and an end value, and starts from the timer's current 100. The
    // first step counts in full: after a quarter of the second, 100 - 25 = 75.
    action->step(0.25f);
    EXPECT_NEAR(timer->getPercentage(), 75.0f, 1e-3);
    // Seven more steps bring the time to 0.95 s, just short of the end. The next one overshoots to
    // 1.15 s, and the value must stop at 0 and not run past it.
    for (int i = 0; i < 7; ++i) action->step(0.1f);
    EXPECT_FALSE(action->isDone());
    action->step(0.2f);
    EXPECT_TRUE(action->isDone());
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
}

TEST_F(ProgressAndSliderTest, SliderPercentStaysWithinItsMaximum) {
    auto* slider = engine::ui::Slider::create(dataPath("image.png"), dataPath("image.png"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getContentSize(), engine::Size(40, 20));
    slider->setMaxPercent(5);
    struct Case {
        int set, expected;
    } cases[] = {{3, 3}, {9, 5}, {-1, 0}, {5, 5}};
    for (const Case& c : cases) {
        slider->setPercent(c.set);
        EXPECT_EQ(slider->getPercent(), c.expected);
    }
    slider->setPercent(2);
    engine::DrawList list;
    slider->draw(list, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(list.commands().size(), 2u) << "bar, then the fill";
    // At 2 of 5 the fill is 40 * 2 / 5 = 16 wide. The texture is cropped by the same amount, so
    // the picture is cut off and not squeezed.
    EXPECT_FLOAT_EQ(list.commands()[1].rect.size.width, 40.0f * 2 / 5);
    EXPECT_FLOAT_EQ(list.commands()[1].textureRect.size.width, 40.0f * 2 / 5);
    // Lowering the maximum also pulls the stored value down, here from 2 to 1.
    slider->setMaxPercent(1);
    EXPECT_EQ(slider->getPercent(), 1);
}

TEST_F(ProgressAndSliderTest, SliderWithMissingFramesIsEmptyAndLogsEachName) {
    auto* slider = engine::ui::Slider::create("NoBar.png", "NoFill.png", engine::ui::TextureResType::PLIST);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getContentSize(), engine::Size());
    EXPECT_EQ(uitest::errorLinesNaming("NoBar.png"), 1u);
    EXPECT_EQ(uitest::errorLinesNaming("NoFill.png"), 1u);
    // A value above zero would call for a fill, yet without frames there is nothing to draw.
    slider->setPercent(50);
    engine::DrawList list;
    slider->draw(list, engine::AffineTransform::identity(), 255);
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
