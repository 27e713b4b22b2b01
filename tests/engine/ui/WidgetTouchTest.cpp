/*
 * Drives a button, a slider and scroll views with queued touches and wheel turns, then checks what
 * they report and where they end up. Each press, move, release or wheel turn is queued and
 * followed by one stepped frame, so an expectation on the next line already sees the dispatched
 * result. A widget has to be in the scene before its input is queued. Listeners write into locals
 * of the test, which the expectations then compare with worked-out values.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/TouchTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;
using Touch = Widget::TouchEventType;

class WidgetTouchTest : public uitest::TouchTest {};

TEST_F(WidgetTouchTest, ButtonReportsTheTouchPhases) {
    const Vec2 inside{105, 102}, outside{300, 300};
    // A path holds at least two points: the first is the press, the last the release. The listed
    // events must match in number and order, so an empty list means the button stayed silent.
    struct Case {
        const char* name;
        bool enabled, touchEnabled;
        std::vector<Vec2> path;  // press, moves..., release
        std::vector<Touch> events;
        int clicks;
    } cases[] = {
        {"tap", true, true, {inside, inside}, {Touch::BEGAN, Touch::ENDED}, 1},
        {"dragged off",
         true,
         true,
         {inside, outside, outside},
         {Touch::BEGAN, Touch::MOVED, Touch::CANCELED},
         0},
        {"began outside", true, true, {outside, inside}, {}, 0},
        {"disabled", false, true, {inside, inside}, {}, 0},
        {"touch disabled", true, false, {inside, inside}, {}, 0},
    };
    for (const Case& c : cases) {
        Button* button = Button::create(uitest::dataPath("image.png"), uitest::dataPath("image.png"));
        button->setPosition(100, 100);
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        std::vector<Touch> events;
        int clicks = 0;
        // Both listeners capture locals of this loop pass by reference, so the button must be out
        // of the scene before the pass ends.
        button->addTouchEventListener([&](engine::Ref* sender, Touch type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([&](engine::Ref*) { ++clicks; });
        scene()->addChild(button);
        press(c.path.front());
        // Checked between press and release, because the highlight belongs to the held state.
        // Cases whose press should not reach the button are left out.
        if (c.enabled && c.touchEnabled && c.path.front() == inside) {
            EXPECT_TRUE(button->isHighlighted()) << c.name;
            EXPECT_NE(button->getCurrentImage(), button->getNormalImage())
                << c.name << ": shows the pressed image";
        }
        // Sends the middle points alone: {inside, outside, outside} gives one move, and a
        // two-point path gives none.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Every case puts its button at the same place, so one left behind could take the next
        // case's touches.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, ButtonTitleAndMissingImages) {
    Button* button = Button::create(uitest::dataPath("image.png"));
    button->setTitleText("PLAY");
    ASSERT_NE(button->getTitleLabel(), nullptr);
    // The title sits at the middle of the 40 × 20 image: (20, 10).
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(20, 10));
    EXPECT_GT(button->getTitleLabel()->getContentSize().width, 0.0f);

    // A sprite frame that cannot be found still yields a button, with zero size. The exact count
    // of 1 also fails if the same name is logged twice.
    Button* missing = Button::create("QZMusicIcon.png", "", "", engine::ui::TextureResType::PLIST);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
    EXPECT_EQ(uitest::errorLinesNaming("QZMusicIcon.png"), 1u);
}

TEST_F(WidgetTouchTest, SliderFollowsATouchAndReportsChanges) {
    auto* slider = engine::ui::Slider::create(uitest::dataPath("image.png"), uitest::dataPath("image.png"));
    // With the anchor at the bottom-left corner, the slider spans x from 100 to 140, and a touch's
    // distance along it is simply x − 100.
    slider->setAnchorPoint(Vec2());
    slider->setPosition(100, 100);  // 40 × 20 from (100, 100)
    slider->setMaxPercent(4);
    int changes = 0;
    slider->addEventListener([&](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) ++changes;
    });
    scene()->addChild(slider);
    // 30 of 40 points along is 0.75, and 0.75 × 4 gives 3.
    press({130, 110});
    EXPECT_EQ(slider->getPercent(), 3);
    moveTo({200, 110});  // past the end: clamped
    EXPECT_EQ(slider->getPercent(), 4);
    release({200, 110});
    // The press (to 3) and the move (to 4) each count once. The release at the same point changes
    // nothing and so reports nothing.
    EXPECT_EQ(changes, 2);

    slider->setTouchEnabled(false);  // a display-only meter
    // The tap is at the slider's left end, where a working slider would drop to 0, so a percent
    // still at 4 shows the touch was ignored.
    tap({100, 110});
    EXPECT_EQ(slider->getPercent(), 4);
}

TEST_F(WidgetTouchTest, DraggingAScrollViewReachesItsEnds) {
    auto* view = engine::ui::ScrollView::create();
    view->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    view->setAnchorPoint(Vec2());
    view->setPosition(100, 100);
    view->setContentSize(engine::Size(300, 200));
    // 400 points of content in a 300-point view leave 100 to travel, so the container's x runs
    // from 0 (left end) to −100 (right end).
    view->setInnerContainerSize(engine::Size(400, 200));
    std::vector<engine::ui::ScrollView::EventType> ends;
    view->addEventListener([&](engine::Ref*, engine::ui::ScrollView::EventType type) {
        // Drops the running SCROLLING reports, leaving the arrivals at an end.
        if (type != engine::ui::ScrollView::EventType::SCROLLING) ends.push_back(type);
    });
    scene()->addChild(view);
    press({350, 200});
    moveTo({300, 230});  // 50 left (the vertical part is ignored)
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-50, 0));
    // Another 150 to the left would give −200, which is held at −100.
    moveTo({150, 230});  // far past the right end: clamped
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100, 0));
    // 250 to the right from −100 would give 150, which is held at 0.
    moveTo({400, 230});
    release({400, 230});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // Each end is reported once, in the order reached; the release at the last point adds no
    // event.
    EXPECT_EQ(ends, (std::vector<engine::ui::ScrollView::EventType>{
                        engine::ui::ScrollView::EventType::SCROLL_TO_RIGHT,
                        engine::ui::ScrollView::EventType::SCROLL_TO_LEFT}));
}

// The mouse wheel over a scroll view moves it a step a notch, as a drag does; a turn it cannot
// use (an end reached, the pointer elsewhere) goes on to what lies under it.
TEST_F(WidgetTouchTest, TheWheelOverAScrollViewMovesItAndWhatItCannotUseGoesOn) {
    using engine::ui::ScrollView;
    const float notch = ScrollView::kWheelStep;
    auto* column = ScrollView::create();
    column->setDirection(ScrollView::Direction::VERTICAL);
    column->setAnchorPoint(Vec2());
    column->setPosition(100, 100);
    column->setContentSize(engine::Size(300, 200));
    // 2.5 notches of travel: one notch leaves 1.5, so the following turn of two has to be cut
    // short.
    column->setInnerContainerSize(engine::Size(300, 200 + 2.5f * notch));
    scene()->addChild(column);
    int passedOn = 0;
    auto* under = engine::EventListenerMouse::create();
    // Counts the turn and returns true in one expression, as the count is above 0 once raised.
    under->onScroll = [&](Vec2, Vec2, engine::Event*) { return ++passedOn > 0; };
    // Tied to the scene itself, the parent of the views, so it is offered a turn after them.
    dispatcher()->addEventListenerWithSceneGraphPriority(under, scene());
    auto wheel = [&](Vec2 at, Vec2 notches) {
        dispatcher()->queueScroll(at, notches);
        step();
    };
    // A vertical view starts with its top showing: view height less content height, 200 − (200 +
    // 2.5 notches).
    const float top = -2.5f * notch;
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, top));
    wheel({250, 200}, {0, -1});  // turned down: the content goes up, what is below shows
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, top + notch));
    wheel({250, 200}, {3, -2});  // past the bottom end: clamped; the sideways part is ignored
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, 0));
    // A turn used in part counts as used, so the clamped one is not passed on either.
    EXPECT_EQ(passedOn, 0);
    wheel({250, 200}, {0, -1});  // nothing further down
    EXPECT_EQ(passedOn, 1);
    // The view covers (100, 100) to (400, 300), so this point misses it.
    wheel({50, 50}, {0, 1});  // beside the view
    EXPECT_EQ(passedOn, 2);
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, 0));
    // Turning back up from the bottom end shows that the refused turns left the view working.
    wheel({250, 200}, {0, 1});
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, -notch));

    // The horizontal view takes the same place, so the first one must go before it is added.
    column->removeFromParent();
    auto* row = ScrollView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setAnchorPoint(Vec2());
    row->setPosition(100, 100);
    row->setContentSize(engine::Size(300, 200));
    row->setInnerContainerSize(engine::Size(300 + 4 * notch, 200));
    scene()->addChild(row);
    // A sideways view also takes the vertical wheel, moving along its own axis.
    wheel({250, 200}, {0, -1});  // down: towards the right end
    EXPECT_EQ(row->getInnerContainerPosition(), Vec2(-notch, 0));
    wheel({250, 200}, {-1, 0});  // tilted left: back
    EXPECT_EQ(row->getInnerContainerPosition(), Vec2(0, 0));
    row->setVisible(false);
    // The view rests at its left end, where this turn would move it by −notch if it were taken.
    wheel({250, 200}, {0, -1});
    EXPECT_EQ(row->getInnerContainerPosition(), Vec2(0, 0)) << "a hidden view takes no wheel";
}

}  // namespace
