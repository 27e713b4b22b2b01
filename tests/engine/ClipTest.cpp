/*
 * Checks that a node reporting clipsChildren() limits both what its subtree draws and where that
 * subtree hears touches. The fixture puts a clipping window and an unclipped panel into the
 * running scene. One test has the director walk that tree into a draw list and reads the clip rect
 * stored on the commands. Another taps points on either side of the window's edge and counts what
 * a listener on the clipped panel hears. The last only asks a scroll view whether it clips.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// A node that clips its children to its content rect, and one that draws a flat quad.
class Window : public Node {
public:
    static Window* create() {
        auto* node = new Window();
        node->init();
        node->autorelease();
        return node;
    }
    bool clipsChildren() const override { return true; }
};

class Panel : public Node {
public:
    static Panel* create() {
        auto* node = new Panel();
        node->init();
        node->autorelease();
        return node;
    }
    // The rect is in the node's own space and the transform carries it to the world. The clip
    // fields are left alone here, so the clip the test reads back is not set by the panel.
    void draw(engine::DrawList& list, const engine::AffineTransform& transform, uint8_t) const override {
        engine::DrawCommand command;
        command.transform = transform;
        command.rect = Rect(0, 0, getContentSize().width, getContentSize().height);
        list.add(command);
    }
};

class ClipTest : public EngineFixture {
protected:
    // A 100×100 window at (50, 50) holding a 300×40 panel that overflows it to the right, and a
    // panel beside the window that nothing clips.
    void SetUp() override {
        EngineFixture::SetUp();
        window = Window::create();
        window->setPosition(50, 50);
        window->setContentSize(Size(100, 100));
        scene()->addChild(window);
        inner = Panel::create();
        inner->setContentSize(Size(300, 40));
        inner->setPosition(10, 10);
        window->addChild(inner);
        outside = Panel::create();
        outside->setContentSize(Size(20, 20));
        outside->setPosition(400, 400);
        scene()->addChild(outside);
    }

    Window* window = nullptr;
    Panel* inner = nullptr;
    Panel* outside = nullptr;
};

TEST_F(ClipTest, ChildrenOfAClippingNodeCarryItsWorldRect) {
    engine::DrawList list;
    director()->buildDrawList(list);
    ASSERT_EQ(list.commands().size(), 2u);
    const engine::DrawCommand& clipped = list.commands()[0];
    EXPECT_TRUE(clipped.clipped);
    EXPECT_EQ(clipped.clip, Rect(50, 50, 100, 100));
    EXPECT_FALSE(list.commands()[1].clipped) << "a node outside the window is not clipped";

    // Nested clipping narrows to the overlap.
    Window* nested = Window::create();
    // The nested window covers (50, 130) to (550, 160) in the world and the outer one ends at
    // (150, 150), so the overlap is 100 wide and 20 high.
    nested->setContentSize(Size(500, 30));
    nested->setPosition(0, 80);
    window->addChild(nested);
    Panel* deep = Panel::create();
    deep->setContentSize(Size(10, 10));
    nested->addChild(deep);
    director()->buildDrawList(list);
    bool found = false;
    for (const engine::DrawCommand& command : list.commands()) {
        // Only the deep panel is 10 wide (the others are 300 and 20), so the width picks out its
        // command wherever it stands in the list.
        if (command.rect.size.width != 10) continue;
        found = true;
        EXPECT_EQ(command.clip, Rect(50, 130, 100, 20));
    }
    EXPECT_TRUE(found);
}

TEST_F(ClipTest, TouchesOutsideTheClipDoNotReachTheChild) {
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, inner);
    // The panel spans x 60 to 360 and y 60 to 100, so all four points lie on it. Only the window's
    // right edge at x = 150 decides which are heard, and 149 and 151 sit just either side of it.
    struct Case {
        Vec2 point;
        int heard;
    } cases[] = {{{100, 70}, 1}, {{250, 70}, 0}, {{149, 70}, 1}, {{151, 70}, 0}};
    for (const Case& c : cases) {
        began = 0;
        tap(c.point);
        EXPECT_EQ(began, c.heard) << c.point.x;
    }
}

TEST_F(ClipTest, AScrollViewClipsItsContent) {
    auto* view = engine::ui::ScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->clipsChildren());
}

}  // namespace
