// The shared node actions: where each leaves its node, and when.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tests/support/EngineFixture.h"
#include "world/QZNodeActions.h"

namespace {

// The two coordinates differ, so a sample that still reads 100 or 200 shows which axis an action
// left alone.
constexpr engine::Vec2 kStart{100, 200};

// A node's state at one moment of an action.
struct Sample {
    // Counted from the start of the action, not from the previous sample.
    double atSeconds;
    float x, y, scaleX, scaleY;
    int opacity;
};

struct ActionCase {
    const char* name;
    // Wraps the call together with its arguments, so that actions with different parameters fit
    // into one table.
    std::function<void(engine::Node*)> start;
    float startScaleX, startScaleY;
    int startOpacity;
    std::vector<Sample> samples;  // in time order
    bool runsForever;
};

// gtest finds this through the namespace of ActionCase and prints the name; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// Samples are taken where a stage of the action can be told apart. In ButtonPulse the opacity
// rises evenly over 0.3 s: a third of the way gives 255 / 3 = 85, and half gives 127.5, listed as
// 128. The endless pulses are also sampled in later rounds: TutorialPulse reads 0.95 at both 1.8 s
// and 3.6 s.
const ActionCase kCases[] = {
    {"MoveOnY",
     [](engine::Node* n) { moveEffectForNodeOnYaxis(n, 700); },
     1,
     1,
     255,
     {{1.0, 100, 700, 1, 1, 255}},
     false},
    {"MoveOnX",
     [](engine::Node* n) { moveEffectForNodeOnXaxis(n, 500); },
     1,
     1,
     255,
     {{1.0, 500, 200, 1, 1, 255}},
     false},
    {"ScaleX",
     [](engine::Node* n) { scaleXForNode(n); },
     1,
     0.5f,
     255,
     {{0.0, 100, 200, 0, 0.5f, 255}, {0.3, 100, 200, 1, 1, 255}},
     false},
    {"ButtonPulse",
     [](engine::Node* n) { scaleAndFadeEffectForBtn(n); },
     0.5f,
     0.5f,
     0,
     {{0.1, 100, 200, 0.95f, 0.95f, 85}, {0.15, 100, 200, 1, 1, 128}, {0.3, 100, 200, 1, 1, 255}},
     false},
    {"MoveUp",
     [](engine::Node* n) { moveUpActionForNode(n); },
     1,
     1,
     255,
     {{1.0, 100, 200, 1, 1, 255}},
     false},
    {"MoveDown",
     [](engine::Node* n) { moveDownActionForNode(n); },
     1,
     1,
     255,
     {{1.0, 100, 200, 1, 1, 255}},
     false},
    {"TutorialPulse",
     [](engine::Node* n) { scaleAndFadeEffectForTut(n); },
     1,
     1,
     0,
     {{0.5, 100, 200, -1, -1, 255},
      {0.9, 100, 200, 0.9f, 0.9f, 255},
      {1.8, 100, 200, 0.95f, 0.95f, 255},
      {3.6, 100, 200, 0.95f, 0.95f, 255},
      {4.5, 100, 200, 0.9f, 0.9f, 255}},
     true},
    {"TutorialObjectPulse",
     [](engine::Node* n) { scaleAndFadeEffectForTutObj(n); },
     1,
     1,
     255,
     {{0.9, 100, 200, 0.95f, 0.95f, 255}, {1.8, 100, 200, 1, 1, 255}, {2.7, 100, 200, 0.95f, 0.95f, 255}},
     true},
};

class NodeActionsTest : public EngineFixture, public testing::WithParamInterface<ActionCase> {};

// A sample with a negative scale checks the opacity only; opacity -1 checks the scales only.
TEST_P(NodeActionsTest, MovesScalesAndFadesOnSchedule) {
    const ActionCase& c = GetParam();
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(kStart);
    // The whole starting state is set before the action starts, since a sample may expect a value
    // that the action never touches, such as the 0.5 y scale in ScaleX.
    node->setScale(c.startScaleX, c.startScaleY);
    node->setOpacity(static_cast<uint8_t>(c.startOpacity));
    scene()->addChild(node);

    c.start(node);
    double now = 0.0;
    for (const Sample& sample : c.samples) {
        advance(sample.atSeconds - now);
        now = sample.atSeconds;
        SCOPED_TRACE(testing::Message() << "at " << sample.atSeconds << " s");
        EXPECT_NEAR(node->getPositionX(), sample.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), sample.y, 1e-3);
        if (sample.scaleX >= 0) {
            EXPECT_NEAR(node->getScaleX(), sample.scaleX, 1e-3);
            EXPECT_NEAR(node->getScaleY(), sample.scaleY, 1e-3);
        }
        // At time zero only position and scale are checked, as in the first ScaleX sample, where
        // the x scale must drop to 0 at once.
        if (sample.opacity >= 0 && sample.atSeconds > 0.0) {
            // Opacity is a whole number, so a tolerance of 1 covers rounding at a halfway value
            // such as 127.5.
            EXPECT_NEAR(node->getOpacity(), sample.opacity, 1);
        }
    }
    // Ten more seconds are far longer than any of the finite actions, so an action still running
    // now is one that repeats.
    advance(10.0);
    EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.runsForever);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shared, NodeActionsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

}  // namespace
