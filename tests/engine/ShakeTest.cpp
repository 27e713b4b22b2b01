// A node's draw offset moves what is drawn and nothing else; the shake action jolts it and
// always leaves it at rest; the colour layer draws one flat rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec2;

// Both helpers serve the two halves of the draw offset check: square() builds a parent and child
// to be offset, and drawnOrigin() renders a frame and reads back where the child was drawn.
class ShakeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tests read the director's draw list, so drawing is switched on before any of them
        // steps a frame.
        director()->setDrawingEnabled(true);
    }
    // A 10 × 10 flat square at `at` inside a holder at `holderAt`, both on the scene.
    engine::LayerColor* square(Vec2 holderAt, Vec2 at) {
        holder = engine::Node::create();
        holder->setPosition(holderAt);
        // The scale makes the holder's space differ from its parent's, so an offset applied in the
        // wrong space shows up. With the holder at (100, 200) and the child at (5, 5), the drawn
        // origin is (100 + 2 * 5, 200 + 2 * 5) = (110, 210).
        holder->setScale(2.0f);
        scene()->addChild(holder);
        engine::LayerColor* layer = engine::LayerColor::create({10, 20, 30, 200});
        layer->setContentSize(engine::Size(10, 10));
        layer->setPosition(at);
        holder->addChild(layer);
        return layer;
    }
    // Where the only command's rect origin lands in the world.
    Vec2 drawnOrigin() {
        // The list is read after a new frame, so it reflects an offset set just before the call.
        step();
        const auto& commands = director()->getDrawList().commands();
        EXPECT_EQ(commands.size(), 1u);
        // EXPECT_EQ lets the function carry on after a failure, so the empty list has to be caught
        // before commands[0] is read.
        if (commands.empty()) return Vec2();
        return commands[0].transform.apply(commands[0].rect.origin);
    }
    // Set by square(); null in the tests that do not call it.
    engine::Node* holder = nullptr;
};

TEST_F(ShakeTest, ADrawOffsetShiftsTheDrawingOfTheSubtreeAndNoGeometry) {
    engine::LayerColor* layer = square(Vec2(100, 200), Vec2(5, 5));
    Vec2 restingOrigin = drawnOrigin();
    EXPECT_TRUE(restingOrigin.fuzzyEquals(Vec2(110, 210), 0.001f));
    // The geometry is captured before any offset is set, to be compared once both nodes have one.
    engine::Rect box = layer->getBoundingBox();
    engine::AffineTransform world = layer->getNodeToWorldTransform();

    holder->setDrawOffset(Vec2(7, -3));  // in the holder's parent's space: not scaled by the holder
    // The holder's offset is added as it stands: 110 + 7 = 117 and 210 - 3 = 207.
    EXPECT_TRUE(drawnOrigin().fuzzyEquals(Vec2(117, 207), 0.001f));
    layer->setDrawOffset(Vec2(1, 1));  // in the holder's space: scaled by 2
    // The two offsets add up along the tree: 117 + 2 * 1 = 119 and 207 + 2 * 1 = 209.
    EXPECT_TRUE(drawnOrigin().fuzzyEquals(Vec2(119, 209), 0.001f));

    EXPECT_EQ(layer->getPosition(), Vec2(5, 5));
    EXPECT_EQ(holder->getPosition(), Vec2(100, 200));
    EXPECT_TRUE(layer->getBoundingBox() == box);
    // The tolerance is zero because the offset must not enter this transform at all, not even as a
    // rounding difference.
    EXPECT_TRUE(layer->getNodeToWorldTransform().apply(Vec2()).fuzzyEquals(world.apply(Vec2()), 0.0f));
}

TEST_F(ShakeTest, AShakeJoltsWithinItsAmplitudeDiesAwayAndEndsAtRest) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    constexpr float kAmplitude = 12.0f, kSeconds = 0.5f;
    node->runAction(engine::Shake::create(kSeconds, kAmplitude));
    std::vector<float> reach;
    // Thirty steps of a sixtieth of a second cover the whole 0.5 s, so the last pass leaves the
    // node in the state the action ends with.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        Vec2 offset = node->getDrawOffset();
        reach.push_back(std::hypot(offset.x, offset.y));
        // The amplitude bounds each axis by itself. With both axes near 12 the distance in reach
        // could come to about 17, so reach is not what is held against the limit.
        EXPECT_LE(std::fabs(offset.x), kAmplitude) << "frame " << frame;
        EXPECT_LE(std::fabs(offset.y), kAmplitude) << "frame " << frame;
    }
    // The largest of the first five frames is taken, since a single frame may happen to pass close
    // to rest. It has to exceed 12 / 3 = 4.
    EXPECT_GT(*std::max_element(reach.begin(), reach.begin() + 5), kAmplitude / 3) << "it jolts at its start";
    EXPECT_EQ(node->getDrawOffset(), Vec2()) << "at rest when it ends (frame 30 = 0.5 s)";
    EXPECT_EQ(node->getPosition(), Vec2()) << "the position never moved";
    // Further frames show that the finished action does not touch the offset again.
    step(5);
    EXPECT_EQ(node->getDrawOffset(), Vec2());
}

TEST_F(ShakeTest, AShakeStoppedEarlyOrItsNodeRemovedLeavesNoOffset) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    engine::Action* shake = engine::Shake::create(1.0f, 20.0f);
    shake->setTag(7);
    node->runAction(shake);
    step(4);
    // Without a jolt in progress the check after the stop would pass for nothing, so the test ends
    // here if the offset is zero.
    ASSERT_NE(node->getDrawOffset(), Vec2());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getDrawOffset(), Vec2());

    // Removal drops the parent's hold on the node; this reference keeps it alive so that its
    // offset can still be read.
    engine::RefPtr<engine::Node> kept(node);
    node->runAction(engine::Shake::create(1.0f, 20.0f));
    step(4);
    // Removal with cleanup has to end the running shake and clear its offset, just as stopping it
    // by tag does.
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->getDrawOffset(), Vec2());
}

// Equal duration and amplitude must give the same offsets frame by frame, so the jolt cannot
// depend on a random state carried from one shake to the next.
TEST_F(ShakeTest, TwoShakesOfOneLengthJoltTheSameWay) {
    std::vector<Vec2> paths[2];
    for (auto& path : paths) {
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        node->runAction(engine::Shake::create(0.3f, 9.0f));
        // 18 frames are the full 0.3 s, so the paths are compared from the first jolt to the rest
        // at the end.
        for (int frame = 0; frame < 18; ++frame) {
            step();
            path.push_back(node->getDrawOffset());
        }
        node->removeFromParent();
    }
    EXPECT_EQ(paths[0], paths[1]);
}

TEST_F(ShakeTest, AColourLayerDrawsOneFlatRectangleOfItsColourAndOpacity) {
    engine::LayerColor* layer = engine::LayerColor::create({10, 20, 30, 200});
    EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
    scene()->addChild(layer);
    layer->runAction(engine::FadeTo::create(0.5f, 100));
    // The fade runs its whole length, taking the opacity from 200 to 100; the alpha checked below
    // is therefore the faded one and not the one given to create().
    advance(0.5);
    const auto& commands = director()->getDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::DrawCommand::Kind::Quad);
    EXPECT_EQ(commands[0].texture, nullptr);
    EXPECT_EQ(commands[0].color.r, 10);
    EXPECT_EQ(commands[0].color.g, 20);
    EXPECT_EQ(commands[0].color.b, 30);
    EXPECT_EQ(commands[0].color.a, 100);
    // The rectangle covers the design size because the layer was created without a size and took
    // the visible one.
    EXPECT_TRUE(commands[0].rect == engine::Rect(0, 0, kDesignWidth, kDesignHeight));
    layer->setOpacity(0);
    step();
    EXPECT_TRUE(director()->getDrawList().commands().empty()) << "a clear layer draws nothing";
}

}  // namespace
