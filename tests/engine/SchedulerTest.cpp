// Per-frame updates and interval timers: order, catch-up, delays, pausing and changes mid-step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ParamName.h"

using namespace engine;

namespace {

class SchedulerTest : public EngineFixture {
protected:
    // The node goes into the scene because timers wait while their node is off the stage.
    Node* stagedNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
};

// Calls a function from its per-frame update.
class UpdatingNode : public Node {
public:
    // The result is autoreleased, so the caller has to add it to a parent or retain it for it to
    // outlive the next drain.
    static UpdatingNode* create(std::function<void(float)> onUpdate) {
        auto* node = new UpdatingNode;
        node->_onUpdate = std::move(onUpdate);
        node->autorelease();
        return node;
    }
    void update(float dt) override { _onUpdate(dt); }

private:
    std::function<void(float)> _onUpdate;
};

struct FrameRateCase {
    double fps;
};

class TimerRateTest : public SchedulerTest, public testing::WithParamInterface<double> {};

// At 7 frames per second a frame lasts about 0.143 s, longer than the interval, so some frames
// must fire twice to reach ten. The callback receives the interval of 0.1, not the frame time.
TEST_P(TimerRateTest, ATenthOfASecondTimerFiresTenTimesPerSecond) {
    int firings = 0;
    float lastArgument = 0;
    stagedNode()->schedule(
        [&](float dt) {
            ++firings;
            lastArgument = dt;
        },
        0.1f, "tick");
    advance(1.0, GetParam());
    EXPECT_EQ(firings, 10);
    EXPECT_FLOAT_EQ(lastArgument, 0.1f);
    // The count continues from the first second: 20 more firings in 2 s, with no drift from
    // leftover fractions.
    advance(2.0, GetParam());
    EXPECT_EQ(firings, 30);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimerRateTest, testing::Values(60.0, 30.0, 7.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return testsupport::caseName(info.param) + "fps";
                         });

TEST_F(SchedulerTest, CatchUpIsCappedPerFrameAndTheBacklogDropped) {
    int firings = 0;
    stagedNode()->schedule([&](float) { ++firings; }, 0.01f, "fast");
    director()->stepFrame(1.0f);  // a stall: 100 intervals
    // The stall owes 100 firings but the cap limits what one frame delivers. The next frame of
    // 0.05 s adds just its own 5, which shows that the rest was dropped and not carried over.
    EXPECT_EQ(firings, Scheduler::kMaxCatchUpFirings);
    director()->stepFrame(0.05f);
    EXPECT_EQ(firings, Scheduler::kMaxCatchUpFirings + 5);
}

TEST_F(SchedulerTest, DelayRepeatAndOnceCountTheirFirings) {
    std::vector<int> frames;
    Node* node = stagedNode();
    // The repeat count of 2 means two firings after the first, so three in total. At 60 frames per
    // second the 0.1 s interval is 6 frames.
    node->schedule([&](float) { frames.push_back(static_cast<int>(director()->getTotalFrames())); }, 0.1f, 2,
                   0.5f, "limited");
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    advance(2.0);
    // First after 0.5 s (frame 30), then two more 0.1 s apart.
    EXPECT_EQ(frames, (std::vector<int>{30, 36, 42}));
    EXPECT_EQ(once, 1);
    // A timer that has used up its firings removes itself, and its key becomes free.
    EXPECT_FALSE(node->isScheduled("limited"));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAfterActionsAndBeforeTimers) {
    std::string log;
    Node* node = stagedNode();
    node->runAction(RepeatForever::create(CallFunc::create([&] { log += "A"; })));
    node->schedule([&](float) { log += "T"; }, 0.0f, "every-frame");
    for (auto [name, priority] : {std::pair{'1', 0}, std::pair{'2', -5}, std::pair{'3', 0}}) {
        // The name is copied into the closure because the loop variable is gone by the time the
        // update runs.
        auto* updating = UpdatingNode::create([&log, c = name](float) { log += c; });
        scene()->addChild(updating);
        updating->scheduleUpdateWithPriority(priority);
    }
    step(2);
    // Priority -5 puts 2 first, while 1 and 3 share priority 0 and keep their registration order.
    // T comes last although its timer was scheduled before the updates were.
    EXPECT_EQ(log, "A213TA213T");
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleMidStep) {
    std::string log;
    Node* node = stagedNode();
    node->schedule(
        [&](float) {
            log += "a";
            node->unschedule("a");
            node->unschedule("b");                                  // later in the same step: must not run
            node->schedule([&](float) { log += "c"; }, 0.0f, "c");  // first runs next frame
        },
        0.0f, "a");
    node->schedule([&](float) { log += "b"; }, 0.0f, "b");
    node->schedule(
        [&](float) {
            log += "s";
            node->schedule([&](float) { log += "S"; }, 0.0f, "self");  // replaces itself
        },
        0.0f, "self");
    // Frame 1 logs "as": a removes itself and b, and the replacement for "self" has to wait a
    // frame. Frames 2 and 3 each log "cS", with c first because it was scheduled earlier.
    step(3);
    EXPECT_EQ(log,
              "ascSc"
              "S");
    EXPECT_TRUE(node->isScheduled("c"));
}

TEST_F(SchedulerTest, ANewTimerNeverSeesTimeFromBeforeItExisted) {
    int firings = 0;
    Node* node = stagedNode();
    // Scheduled by an action in frame 1: counts from frame 2, so 6 frames make 0.1 s at frame 7.
    node->runAction(CallFunc::create([&] { node->schedule([&](float) { ++firings; }, 0.1f, "late"); }));
    // Frame 1 creates the timer, so frames 2 to 6 give it 5/60 s, about 0.083 s, which is short of
    // the interval.
    step(6);
    EXPECT_EQ(firings, 0);
    step(1);
    EXPECT_EQ(firings, 1);
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    Node* node = stagedNode();
    int firings = 0;
    node->schedule(
        [&](float) {
            ++firings;
            // The scene is the node's lasting owner, so the step must cope with its timer's target
            // leaving, and perhaps being released, during the call.
            node->removeFromParent();
        },
        0.0f, "bye");
    step(3);
    EXPECT_EQ(firings, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, TimersOfANodeOffTheStageWaitUntilItEnters) {
    int firings = 0;
    // No parent holds this node yet, so the RefPtr keeps it alive while frames run.
    RefPtr<Node> node(Node::create());
    node->schedule([&](float) { ++firings; }, 0.1f, "held");
    advance(1.0);
    EXPECT_EQ(firings, 0);
    scene()->addChild(node);
    advance(1.0);
    // Ten firings and not twenty: the second spent off the stage is not made up later.
    EXPECT_EQ(firings, 10);
}

}  // namespace
