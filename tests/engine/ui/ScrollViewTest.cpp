/*
 * Checks the scroll view's limits without touches: where the inner container starts, how far it
 * may move and which end events it reports. The tests build their views through one fixture
 * helper, whose listener collects the end events in a shared list. Positions are those of the
 * inner container relative to the view, so scrolling right or up makes them more negative.
 */
#include <vector>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::ScrollView;
using Event = ScrollView::EventType;

class ScrollViewTest : public uitest::UiTest {
protected:
    ScrollView* makeView(ScrollView::Direction direction, Size view, Size inner) {
        ScrollView* v = ScrollView::create();
        v->setDirection(direction);
        v->setContentSize(view);
        v->setInnerContainerSize(inner);
        // Attached last, so that setting the sizes is not recorded. Views made in the same test
        // append to the same list, which is why it is cleared before the second view jumps.
        v->addEventListener([this](engine::Ref*, Event e) {
            if (e != Event::SCROLLING) ends.push_back(e);
        });
        return v;
    }
    std::vector<Event> ends;
};

TEST_F(ScrollViewTest, StartsAtTheTopLeftAndJumpsReportTheEndsReached) {
    ScrollView* view = makeView(ScrollView::Direction::HORIZONTAL, Size(300, 100), Size(400, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToRight();
    // The range is the view size minus the inner size: 300 - 400 = -100 shows the right end, 0 the
    // left.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100, 0));
    view->jumpToRight();  // already there: nothing reached
    view->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(ends, (std::vector<Event>{Event::SCROLL_TO_RIGHT, Event::SCROLL_TO_LEFT}));

    ScrollView* column = makeView(ScrollView::Direction::VERTICAL, Size(100, 200), Size(100, 440));
    // With y pointing up, the top edges meet at 200 - 440 = -240, and y = 0 shows the bottom.
    EXPECT_EQ(column->getInnerContainerPosition(), Vec2(0, -240)) << "the top edges line up";
    ends.clear();
    column->jumpToBottom();
    column->jumpToTop();
    EXPECT_EQ(ends, (std::vector<Event>{Event::SCROLL_TO_BOTTOM, Event::SCROLL_TO_TOP}));
}

TEST_F(ScrollViewTest, InnerContainerCoversTheViewAndHoldsTheChildren) {
    ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 200), Size(50, 50));
    // The requested 50 × 50 is smaller than the view, so it is raised to the view's size on both
    // axes.
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 200));
    view->setInnerContainerPosition(Vec2(30, -500));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0))
        << "clamped: the container always covers the view";
    EXPECT_TRUE(ends.empty()) << "no room to scroll: no ends to reach";

    engine::Node* child = engine::Node::create();
    // The child goes into the inner container, so that it scrolls with it; the order and tag are
    // passed along. Removal through the view has to find it there too.
    view->addChild(child, 12, 7);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(7), child);
    view->removeChild(child);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
