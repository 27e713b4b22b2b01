// Node transforms, bounding boxes and space conversions.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class NodeGeometryTest : public EngineFixture {
protected:
    // Rotation is given in degrees and turns clockwise. Anchor values are fractions of the size,
    // so (0.5, 0.5) places the centre of the node at its position.
    static Node* makeNode(Vec2 position, Vec2 anchor, Size size, float scaleX = 1, float scaleY = 1,
                          float rotation = 0) {
        Node* node = Node::create();
        node->setPosition(position);
        node->setAnchorPoint(anchor);
        node->setContentSize(size);
        node->setScale(scaleX, scaleY);
        node->setRotation(rotation);
        return node;
    }
};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(NodeGeometryTest, BoundingBoxFollowsAnchorScaleMirrorAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 40×20 node at (100, 200).
    const Case cases[] = {
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {100, 200, 40, 20}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {80, 190, 40, 20}},
        {"bottom-centre anchor, doubled", {0.5f, 0}, 2, 2, 0, {60, 200, 80, 40}},
        {"x-scale -1 mirrors about a bottom-left anchor", {0, 0}, -1, 1, 0, {60, 200, 40, 20}},
        {"x-scale -1 about a centre anchor keeps the box", {0.5f, 0.5f}, -1, 1, 0, {80, 190, 40, 20}},
        {"x-scale -1 about a (0.25, 0) anchor", {0.25f, 0}, -1, 1, 0, {70, 200, 40, 20}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {90, 180, 20, 40}},
    };
    // The doubled bottom-centre box starts 0.5 × 40 × 2 = 40 left of x = 100, at 60, and is 80
    // wide. With anchor (0.25, 0) the node spans -10 to 30 around its position; mirrored that is
    // -30 to 10, so the box starts at 70. The quarter turn swaps width and height about the
    // centre: 100 - 10 = 90 and 200 - 20 = 180.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = makeNode({100, 200}, c.anchor, {40, 20}, c.scaleX, c.scaleY, c.rotation);
        expectRect(node->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeGeometryTest, ChildrenLiveInTheParentsBottomLeftContentSpace) {
    // The parent is centred on (300, 400): its bottom-left corner is at (250, 350).
    Node* parent = makeNode({300, 400}, {0.5f, 0.5f}, {100, 100});
    Node* child = makeNode({10, 20}, {0, 0}, {5, 5});
    parent->addChild(child);
    scene()->addChild(parent);
    // The child's origin is its position counted from the parent's corner: (250, 350) + (10, 20) =
    // (260, 370). Counting from the parent's anchor would give (310, 420).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2()).fuzzyEquals({260, 370}, 1e-3f));
    expectRect(child->getBoundingBox(), {10, 20, 5, 5});  // in the parent's space

    // A node without size holds children at absolute offsets from its position.
    Node* holder = makeNode({50, 60}, {0.5f, 0.5f}, {0, 0});
    // Half of a zero size is zero, so the holder's centre anchor shifts nothing and the item lands
    // at (50 + 7, 60 + 8).
    Node* item = makeNode({7, 8}, {0, 0}, {1, 1});
    holder->addChild(item);
    EXPECT_TRUE(item->convertToWorldSpace(Vec2()).fuzzyEquals({57, 68}, 1e-3f));
}

TEST_F(NodeGeometryTest, ConversionsComposeEveryAncestorAndInvert) {
    // The three nodes differ in anchor, scale, mirroring and rotation so that a step left out, or
    // applied in the wrong order, changes the result.
    Node* outer = makeNode({200, 300}, {0.5f, 0.5f}, {100, 50}, 2, 2);
    Node* middle = makeNode({30, 10}, {0, 0}, {40, 40}, -1, 1, 90);
    Node* inner = makeNode({5, 5}, {0.5f, 0.5f}, {10, 10}, 0.5f, 0.5f);
    outer->addChild(middle);
    middle->addChild(inner);
    scene()->addChild(outer);

    // By hand: inner's (5,5) is its anchor, so it sits at inner's position (5,5) in middle's
    // space; middle mirrors x to (-5,5), turns a quarter clockwise to (5,5) and adds (30,10):
    // (35,15) in outer's space; outer doubles about its anchor (50,25):
    // (200,300) + 2 × ((35,15) - (50,25)) = (170,280).
    const Vec2 world = inner->convertToWorldSpace({5, 5});
    EXPECT_TRUE(world.fuzzyEquals({170, 280}, 1e-3f)) << world.x << "," << world.y;
    // The AR variant measures from the anchor. That is (5, 5) in this 10×10 node, so the zero
    // vector must give the same world point.
    EXPECT_TRUE(inner->convertToWorldSpaceAR(Vec2()).fuzzyEquals(world, 1e-3f));

    // Going to node space and back must return the starting point, in either order. The tolerance
    // is ten times wider here because rounding adds up over the chain and its inverse.
    for (Vec2 p : {Vec2(0, 0), Vec2(123, -45), Vec2(700, 1100)}) {
        EXPECT_TRUE(inner->convertToWorldSpace(inner->convertToNodeSpace(p)).fuzzyEquals(p, 1e-2f));
        EXPECT_TRUE(inner->convertToNodeSpaceAR(inner->convertToWorldSpaceAR(p)).fuzzyEquals(p, 1e-2f));
    }
}

TEST_F(NodeGeometryTest, ZeroScaleCollapsesInsteadOfFailing) {
    Node* node = makeNode({10, 10}, {0.5f, 0.5f}, {20, 20}, 0, 0);
    // The box shrinks to a point at the node's position, since the anchor is the one spot that
    // scaling leaves in place.
    expectRect(node->getBoundingBox(), {10, 10, 0, 0});
    // A transform with zero scale has no inverse, and dividing by its determinant would give
    // infinite or undefined coordinates. The conversion has to answer with zero instead.
    const Vec2 p = node->convertToNodeSpace({50, 50});
    EXPECT_EQ(p, Vec2(0, 0));
}

}  // namespace
