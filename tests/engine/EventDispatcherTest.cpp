// Touch and keyboard dispatch: priority, claiming, swallowing, eligibility and changes mid-dispatch.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Handlers append names to one string, each followed by a space, so a single comparison shows both
// who was called and in what order.
class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // A 100×100 node at the origin whose touch listener logs "<name>" on began (claiming when
    // `claims`) and "<name>.end" / "<name>.cancel" on the others.
    EventListenerTouchOneByOne* addButton(Node* parent, const std::string& name, int z, bool claims,
                                          bool swallows) {
        // Buttons added this way cover the same square, so a tap at (50, 50) or (1, 1) lies inside
        // them and the result depends on priority, claims and eligibility.
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize({100, 100});
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The handlers copy name and claims because they run in a later step, when the parameters
        // of this call are gone. Logging before returning also records the listeners that decline.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log += name + " ";
            return claims;
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log += name + ".end "; };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log += name + ".cancel "; };
        // Priority comes from the node and not from a number given here, so a later change such as
        // setGlobalZOrder still moves the listener.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    std::string log;
};

// Nobody claims, so the offer runs through the whole stack and no ".end" follows. Local z gives
// high (1), then the two at 0, then low (-1); mid2 was added after mid, is drawn over it and so
// comes first. lifted has the lowest local z, -3, yet its global z of 1 puts it ahead of them.
TEST_F(EventDispatcherTest, TouchesAreOfferedTopmostFirstInDrawingOrder) {
    Node* layer = Node::create();
    scene()->addChild(layer);
    addButton(layer, "low", -1, false, false);
    addButton(layer, "mid", 0, false, false);
    addButton(layer, "high", 1, false, false);
    addButton(layer, "mid2", 0, false, false);
    auto* lifted = addButton(layer, "lifted", -3, false, false);
    lifted->getAssociatedNode()->setGlobalZOrder(1);
    tap({50, 50});
    EXPECT_EQ(log, "lifted high mid2 mid low ");
}

// A claim alone does not end the offer: top claims and middle is still asked. Both claimers then
// get the end of the touch, in the order in which they were asked.
TEST_F(EventDispatcherTest, ASwallowingClaimStopsTheOffer) {
    addButton(scene(), "bottom", 0, true, false);
    addButton(scene(), "middle", 1, true, true);
    addButton(scene(), "top", 2, true, false);
    tap({50, 50});
    // top claims without swallowing, middle claims and swallows: bottom never hears of it.
    EXPECT_EQ(log, "top middle top.end middle.end ");
}

TEST_F(EventDispatcherTest, OnlyClaimersHearTheRestOfTheTouch) {
    addButton(scene(), "claims", 0, true, false);
    addButton(scene(), "declines", 1, false, false);
    // The three events are queued together and handled in this order within one step. The cancel
    // closes touch 3, so the end that follows finds no open touch with that id.
    dispatcher()->queueTouchBegan(3, {10, 10});
    dispatcher()->queueTouchCancelled(3, {20, 20});
    dispatcher()->queueTouchEnded(3, {20, 20});  // already over: ignored
    step();
    EXPECT_EQ(log, "declines claims claims.cancel ");
}

TEST_F(EventDispatcherTest, MovesReachTheClaimerWithTheTouchsHistory) {
    auto* listener = addButton(scene(), "b", 0, true, false);
    // The delta is measured from the previous position: (15, 30) - (10, 10) = (5, 20). The start
    // location stays where the touch began, hence x = 10. The casts to int keep std::to_string
    // from printing six decimals.
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        const Vec2 d = touch->getDelta(), s = touch->getStartLocation();
        log += "moved " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)) + " from " +
               std::to_string(int(s.x)) + " ";
    };
    dispatcher()->queueTouchBegan(1, {10, 10});
    dispatcher()->queueTouchMoved(1, {15, 30});
    dispatcher()->queueTouchEnded(1, {15, 30});
    step();
    EXPECT_EQ(log, "b moved 5,20 from 10 b.end ");
}

// All four buttons would claim and none swallows, so one that was wrongly asked would show up in
// the log instead of being masked by another.
TEST_F(EventDispatcherTest, HiddenDisabledAndOffStageListenersAreSkipped) {
    Node* hiddenParent = Node::create();
    scene()->addChild(hiddenParent);
    addButton(hiddenParent, "hidden", 0, true, false);
    hiddenParent->setVisible(false);
    addButton(scene(), "disabled", 0, true, false)->setEnabled(false);
    auto* off = addButton(scene(), "off", 0, true, false);
    // This reference keeps the node alive once the scene has let go of it, so the tap meets a
    // registered listener whose node still exists but is not running.
    RefPtr<Node> keep(off->getAssociatedNode());
    off->getAssociatedNode()->removeFromParentAndCleanup(false);  // listener kept, node not running
    addButton(scene(), "plain", 0, true, false);
    tap({1, 1});
    EXPECT_EQ(log, "plain plain.end ");
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchAreNotCalledAgain) {
    auto* bottom = addButton(scene(), "bottom", 0, true, false);
    auto* top = addButton(scene(), "top", 1, true, false);
    // This replaces the handler from addButton. Capturing by reference works because tap runs the
    // handler before the test's locals go. bottom is removed before its turn, and top claims by
    // returning true but gets no end, as it is no longer registered.
    top->onTouchBegan = [&](Touch*, Event*) {
        log += "top ";
        dispatcher()->removeEventListener(bottom);
        dispatcher()->removeEventListener(top);  // itself: no end event either
        return true;
    };
    tap({1, 1});
    EXPECT_EQ(log, "top ");
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, CleanupRemovesTheListenersOfTheWholeSubtree) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    addButton(parent, "a", 0, true, false);
    // b hangs below a, two levels under parent, so the count drops to 0 only if cleanup goes down
    // the tree. removeFromParent cleans up by default, unlike removeFromParentAndCleanup(false).
    addButton(parent->getChildren().front(), "b", 0, true, false);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    parent->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, InputWaitsForTheNextStep) {
    addButton(scene(), "b", 0, true, false);
    dispatcher()->queueTouchBegan(0, {1, 1});
    EXPECT_EQ(log, "");
    step();
    EXPECT_EQ(log, "b ");
}

TEST_F(EventDispatcherTest, KeysReachRunningKeyboardListenersInRegistrationOrder) {
    std::string keys;
    auto addKeyboard = [&](const std::string& name, bool stops) {
        Node* node = Node::create();
        scene()->addChild(node);
        auto* listener = EventListenerKeyboard::create();
        // name and stops are copied since the handler outlives this call, while keys is taken by
        // reference so that the four handlers write to one string.
        listener->onKeyReleased = [&keys, name, stops](KeyCode key, Event* event) {
            keys += name + (key == KeyCode::Back ? ".back " : ".other ");
            if (stops) event->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    };
    addKeyboard("first", false);
    addKeyboard("hidden", false)->setVisible(false);  // keys do not depend on visibility
    addKeyboard("stopper", true);
    addKeyboard("never", false);
    // The key goes to first, hidden and stopper in turn; stopPropagation ends the round there, so
    // the listener registered last is not called.
    pressBack();
    EXPECT_EQ(keys, "first.back hidden.back stopper.back ");
}

}  // namespace
