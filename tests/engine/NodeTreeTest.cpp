// Child order, lookups, removal and the lifecycle of nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::RefPtr;

namespace {

// Records its lifecycle calls into a shared journal.
class JournalNode : public Node {
public:
    // The node is autoreleased, so a caller must add it to a parent or hold it to keep it. It
    // stores the bare journal pointer, so the vector has to outlive the node's lifecycle calls.
    static JournalNode* create(std::string name, std::vector<std::string>* journal) {
        auto* node = new JournalNode;
        node->setName(std::move(name));
        node->_journal = journal;
        node->autorelease();
        return node;
    }
    // The entry is written before the base call because Node passes the event on to the children
    // from there. The other way round, children would appear ahead of their parent in the journal.
    void onEnter() override {
        _journal->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _journal->push_back(getName() + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        _journal->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        _journal->push_back(getName() + ".cleanup");
        Node::cleanup();
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

class NodeTreeTest : public EngineFixture {};

// Names are joined without a separator, so the order is readable only with one-letter names.
std::string childNames(const Node* parent) {
    std::string names;
    for (const Node* child : parent->getChildren()) names += child->getName();
    return names;
}

Node* named(const char* name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// d (-2) comes first, then b and e at 0, then a and c at 1. Within one z-order the child added
// earlier stays ahead, which gives "dbeac".
TEST_F(NodeTreeTest, ChildrenSortByLocalZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -2);
    parent->addChild(named("e"), 0);
    EXPECT_EQ(childNames(parent), "dbeac");

    // A reordered child goes after the children already at its new z-order.
    parent->reorderChild(parent->getChildByName("b"), 1);
    EXPECT_EQ(childNames(parent), "deacb");
    parent->getChildByName("d")->setLocalZOrder(5);
    EXPECT_EQ(childNames(parent), "eacbd");
    // Setting the same z-order changes nothing.
    parent->getChildByName("a")->setLocalZOrder(1);
    // Had the call counted as a reorder, a would have gone behind c and b, giving "ecbad".
    EXPECT_EQ(childNames(parent), "eacbd");
}

TEST_F(NodeTreeTest, LookupsAndRemovalTakeTheFirstMatchInChildOrder) {
    Node* parent = Node::create();
    // Both children share name and tag. late is added first but has z 3 against 1, so early is the
    // first match: child order decides, not arrival.
    Node* late = named("x");
    Node* early = named("x");
    parent->addChild(late, 3, 7);
    parent->addChild(early, 1, 7);
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByName("x"), early);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByTag<engine::Scene>(7), nullptr);  // wrong class

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), late);
    parent->removeChildByName("x");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AddingTwiceOrANullChildIsRefusedWithALogLine) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The log is cleared after the valid add, so the two errors counted below come from the two
    // refused calls. The child keeps its first parent.
    engine::Log::clear();
    other->addChild(child);
    parent->addChild(nullptr);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 2u);
}

TEST_F(NodeTreeTest, EnteringAndLeavingRunRecursivelyAndAtOnceOnARunningParent) {
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create("p", &journal);
    parent->addChild(JournalNode::create("c", &journal));
    EXPECT_TRUE(journal.empty());  // off the stage nothing enters

    // The enter calls run through the whole subtree before the first finish call, so a node can
    // rely on its descendants having entered when it gets finish.
    scene()->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.finish", "c.finish"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    // The parent is already running, so the new child gets both calls inside addChild, and its
    // siblings hear nothing.
    parent->addChild(JournalNode::create("late", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"late.enter", "late.finish"}));

    journal.clear();
    // Without this reference the parent could be destroyed on removal, and the checks and the
    // second addChild below would use a dead node.
    RefPtr<Node> keep(parent);
    // With false, the nodes exit but get no cleanup call, so they can be put back on the stage
    // later.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.exit", "c.exit", "late.exit"}));
    EXPECT_FALSE(parent->getChildByName("c")->isRunning());

    journal.clear();
    scene()->addChild(parent);
    // The default removal first sends exit through the subtree and then cleanup, again parent
    // before children.
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "late.enter", "p.finish", "c.finish",
                                                 "late.finish", "p.exit", "c.exit", "late.exit", "p.cleanup",
                                                 "c.cleanup", "late.cleanup"}));
}

TEST_F(NodeTreeTest, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    for (Node* node : {parent, child}) {
        node->runAction(engine::MoveBy::create(1.0f, {10, 0}));
        node->schedule([](float) {}, 0.1f, "tick");
    }
    // The child must survive the removal of its parent so that its actions and timers can still be
    // asked for.
    RefPtr<Node> keep(child);
    parent->removeFromParent();
    // These steps would let a surviving action move the child. MoveBy heads for x = 10, so a
    // position still at zero shows that it was stopped.
    step(5);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getPosition(), engine::Vec2());
}

TEST_F(NodeTreeTest, DisplayedOpacityCascadesThroughAncestors) {
    Node* outer = Node::create();
    Node* middle = Node::create();
    Node* inner = Node::create();
    outer->addChild(middle);
    middle->addChild(inner);
    outer->setOpacity(128);
    middle->setOpacity(255);
    inner->setOpacity(128);
    EXPECT_EQ(inner->getDisplayedOpacity(), 64);  // 128 × 128 / 255, rounded
    EXPECT_EQ(outer->getDisplayedOpacity(), 128);
    // A zero anywhere up the chain makes the product zero, whatever the node's own opacity is.
    middle->setOpacity(0);
    EXPECT_EQ(inner->getDisplayedOpacity(), 0);
}

// An invisible frame of reference: its own opacity stops at it, its ancestors' still reach
// its children.
TEST_F(NodeTreeTest, ANodeThatDoesNotCascadeHandsOnWhatItReceived) {
    Node* outer = Node::create();
    Node* frame = Node::create();
    Node* inner = Node::create();
    outer->addChild(frame);
    frame->addChild(inner);
    outer->setOpacity(128);
    frame->setOpacity(0);
    frame->setCascadeOpacityEnabled(false);
    // The frame still shows its own product, 128 × 0 / 255 = 0, but hands its children the 128 it
    // got from outer. inner has full opacity and so shows 128.
    EXPECT_EQ(frame->getDisplayedOpacity(), 0);
    EXPECT_EQ(inner->getDisplayedOpacity(), 128);
    inner->setOpacity(128);
    EXPECT_EQ(inner->getDisplayedOpacity(), 64);
    // Switching the cascade back on takes effect at once for nodes below: the frame's 0 now
    // reaches inner.
    frame->setCascadeOpacityEnabled(true);
    EXPECT_EQ(inner->getDisplayedOpacity(), 0);
}

}  // namespace
