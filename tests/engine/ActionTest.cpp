// Actions: end states, sequencing under large steps, easing, and running them on nodes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ActionTest : public EngineFixture {
protected:
    // A node on the stage with a known start state.
    Node* stagedNode() {
        // The expected values in the tests below count from these numbers: a MoveBy of (5.5,
        // -3.25) has to end at (15.5, 16.75), a RotateBy of 45 at 75. The scale is left at its
        // default, and the node starts hidden so that Show has something to change.
        Node* node = Node::create();
        node->setPosition(10, 20);
        node->setRotation(30);
        node->setOpacity(100);
        node->setVisible(false);
        scene()->addChild(node);
        return node;
    }
    // Steps until `node` has no actions left (at most `maxFrames` frames of `dt`).
    int runToEnd(Node* node, float dt, int maxFrames = 1000) {
        // The node is asked before each step, so it must stay alive for the whole loop, and a node
        // with nothing running gives 0. The frame limit ends the loop for an action that repeats
        // forever; the result is then maxFrames, which callers have to tell from a real end.
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < maxFrames) {
            director()->stepFrame(dt);
            ++frames;
        }
        return frames;
    }
};

// Counts its live instances, to see a node go at the moment its last owner lets it go.
class CountedNode : public Node {
public:
    // Shared by all instances and not reset between tests, so a test that reads it sets it to 0
    // first.
    static int alive;
    static CountedNode* create() {
        // autorelease gives up the creator's own reference, which leaves the parent and other
        // holders as the owners. Without it the count would stay above 0 after the node leaves the
        // scene.
        auto* node = new CountedNode;
        node->autorelease();
        return node;
    }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

TEST_F(ActionTest, EveryActionEndsExactlyOnItsEndValue) {
    // The action is built by a function when its case runs, not stored ready-made in the table, so
    // no action has to survive the frames that earlier cases step through.
    struct Case {
        const char* what;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    // The checks compare floats exactly on purpose: an action must finish on its end value itself,
    // not on a sum of small steps that comes close. The relative cases add to the start state of
    // stagedNode, for instance three repeats of (1, 2) from (10, 20) give (13, 26), and 90 degrees
    // from 30 give 120.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {-3.3f, 7.7f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3.3f, 7.7f)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {5.5f, -3.25f});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15.5f, 16.75f)); }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.3f, 0.9f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.9f);
             EXPECT_EQ(n->getScaleY(), 0.9f);
         }},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.3f, 1.1f, 0.4f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.1f);
             EXPECT_EQ(n->getScaleY(), 0.4f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 1.5f, -1.0f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.5f);
             EXPECT_EQ(n->getScaleY(), -1.0f);
         }},
        {"RotateBy", [] { return RotateBy::create(0.2f, 45.0f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 75.0f); }},
        {"RotateTo the short way", [] { return RotateTo::create(0.2f, 350.0f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 350.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.4f, 37); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 37); }},
        {"FadeIn", [] { return FadeIn::create(0.4f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.4f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"Show", [] { return Show::create(); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Show then Hide",
         [] {
             return Sequence::create({Show::create(), Hide::create()});
         },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"FlipX", [] { return FlipX::create(true); }, [](Node* n) { EXPECT_TRUE(n->isFlippedX()); }},
        {"DelayTime", [] { return DelayTime::create(0.3f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {1, 2}), 3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(13, 26)); }},
        {"Spawn",
         [] {
             // The two parts have different lengths: the move is done after 0.2 s and must hold
             // its end point while the fade runs on to 0.5 s.
             return Spawn::create({MoveTo::create(0.2f, {1, 1}), FadeTo::create(0.5f, 9)});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(1, 1));
             EXPECT_EQ(n->getOpacity(), 9);
         }},
        {"EaseElasticOut",
         [] {
             return EaseElasticOut::create(MoveTo::create(1.0f, {100, 0}), 1.5f);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 0)); }},
        {"EaseElasticIn", [] { return EaseElasticIn::create(ScaleTo::create(0.5f, 2.0f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 2.0f); }},
        {"EaseElasticInOut", [] { return EaseElasticInOut::create(RotateBy::create(0.5f, 90.0f)); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 120.0f); }},
        {"EaseIn", [] { return EaseIn::create(FadeTo::create(0.5f, 200), 3.0f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        {"EaseOut",
         [] {
             return EaseOut::create(MoveBy::create(0.5f, {0, 8}), 3.0f);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 28)); }},
        {"zero-duration MoveTo",
         [] {
             // With no duration there is no fraction of time to work from, yet the node still has
             // to land on the target.
             return MoveTo::create(0.0f, {4, 4});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(4, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = stagedNode();
        node->runAction(c.make());
        // An action of 0.5 s is at 0.49 s after seven steps and at 0.56 s after eight, so the last
        // step runs past the end and the progress has to be capped at 1.
        runToEnd(node, 0.07f);  // a step that does not divide the durations
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(node);
    }
}

TEST_F(ActionTest, IntervalActionsAdvanceByDtAndZeroDurationCompletesInTheFirstStep) {
    Node* node = stagedNode();
    // Sixty points in one second make one point a frame, so 30 frames take x from 10 to 40 and 30
    // more finish the move. The tolerance allows for rounding in the summed frame times.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3);
    EXPECT_EQ(runToEnd(node, Director::kDefaultFrameTime), 30);

    // Starting an action does not step it, so the count is one frame and not zero; both parts
    // finish in that frame because neither uses up time.
    node->runAction(Sequence::create({MoveTo::create(0.0f, {0, 0}), Hide::create()}));
    EXPECT_EQ(runToEnd(node, Director::kDefaultFrameTime), 1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, ASingleLargeStepFiresEverySequenceCallbackInOrder) {
    std::string log;
    // Each mark adds its letter to the shared log, which makes the order of the callbacks readable
    // as one string. The letter is captured by value, since the parameter is gone when the
    // callback fires.
    auto mark = [&log](char c) { return CallFunc::create([&log, c] { log += c; }); };
    Node* node = stagedNode();
    node->runAction(Sequence::create({
        mark('a'),
        MoveBy::create(0.5f, {10, 0}),
        mark('b'),
        DelayTime::create(0.2f),
        mark('c'),
        Repeat::create(Sequence::create({mark('r'), DelayTime::create(0.1f)}), 3),
        Spawn::create({mark('s'), DelayTime::create(0.1f)}),
        mark('d'),
    }));
    // The whole sequence lasts 0.5 + 0.2 + 3 x 0.1 + 0.1 = 1.1 s, so this one step passes every
    // boundary in it. Callbacks inside the repeat and the spawn have to fire as well, three times
    // and once.
    director()->stepFrame(10.0f);
    EXPECT_EQ(log, "abcrrrsd");
    EXPECT_EQ(node->getPosition(), Vec2(20, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextStepAndTheNextCycle) {
    Node* node = stagedNode();
    node->setPosition(0, 0);
    node->runAction(Sequence::create({DelayTime::create(0.1f), MoveBy::create(1.0f, {100, 0})}));
    // The delay takes 0.1 s of this step and the move gets the other 0.05 s, which is 5 of its 100
    // points. Dropping the leftover at the boundary would leave the node at 0.
    director()->stepFrame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3);

    int ticks = 0;
    Node* ticker = stagedNode();
    ticker->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })})));
    // The step holds ten cycles of 0.1 s and leaves 0.05 s inside the eleventh. The next 0.05 s
    // completes that cycle, which works only if the remainder was kept.
    director()->stepFrame(1.05f);
    EXPECT_EQ(ticks, 10);
    director()->stepFrame(0.05f);
    EXPECT_EQ(ticks, 11);
}

TEST_F(ActionTest, ZeroLengthCyclesRunAllAtOnceInRepeatAndOncePerFrameForever) {
    int repeated = 0, forever = 0;
    Node* node = stagedNode();
    // A counted repeat can run all its empty cycles in the first step, because it ends. An endless
    // one would never leave that step, so it gets one cycle a frame: three frames, three calls.
    node->runAction(Repeat::create(CallFunc::create([&] { ++repeated; }), 4));
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++forever; })));
    step(3);
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(forever, 3);
}

TEST_F(ActionTest, ElasticEaseOvershootsOnTheWay) {
    Node* node = stagedNode();
    node->setPosition(0, 0);
    node->runAction(EaseElasticOut::create(MoveTo::create(1.0f, {100, 0}), 0.3f));
    // The end position alone says nothing about the swing, so the largest x on the way is kept. It
    // must pass 100 although the last of the 60 frames puts the node back exactly on 100.
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        furthest = std::max(furthest, node->getPositionX());
    }
    EXPECT_GT(furthest, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, AnEasedSequenceFiresItsCallbackOnceWhileTheEaseSwingsAcrossIt) {
    int calls = 0;
    Node* node = stagedNode();
    node->setPosition(0, 0);
    // The eased progress passes 0.9 near t = 0.15 (1.35), falls back under it near t = 0.3
    // (0.875) and rises again: the callback at 0.9 is crossed three times.
    node->runAction(EaseElasticOut::create(
        Sequence::create({MoveBy::create(0.9f, {0, 10}), CallFunc::create([&] { ++calls; }),
                          MoveBy::create(0.1f, {0, -10})}),
        0.3f));
    runToEnd(node, Director::kDefaultFrameTime);
    EXPECT_EQ(calls, 1);
    // The moves of +10 and -10 cancel out, so an offset left behind by one of the swings across
    // the boundary would show up here. The small tolerance covers rounding.
    EXPECT_TRUE(node->getPosition().fuzzyEquals({0, 0}, 1e-4f));
}

TEST_F(ActionTest, SimultaneousMovesAddUp) {
    Node* node = stagedNode();
    // Both actions change the position by their own offsets instead of overwriting it. The MoveBy
    // adds 10 to x, and the MoveTo, already at x = 10, adds 0 to x and 40 to y, which gives (20,
    // 60). Written as an absolute position, the MoveTo would pull x back to 10.
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    node->runAction(MoveTo::create(0.5f, {10, 60}));  // from (10,20): +40 on y
    runToEnd(node, 0.1f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({20, 60}, 1e-3f));
}

TEST_F(ActionTest, TagsFindAndStopOneAction) {
    Node* node = stagedNode();
    Action* tagged = MoveBy::create(1.0f, {10, 0});
    tagged->setTag(5);
    node->runAction(tagged);
    node->runAction(FadeTo::create(1.0f, 0));
    EXPECT_EQ(node->getActionByTag(5), tagged);
    // The stop takes effect at once, without a frame in between, and leaves the untagged fade
    // running. As the move was stopped before its first step, the node is still at (10, 20) after
    // a full second.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(60);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, ActionsOfANodeOffTheStageWaitUntilItEnters) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // No parent holds the node during the next 30 frames, so this reference keeps it alive until
    // the scene takes it.
    RefPtr<Node> keep(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene()->addChild(node);
    // The move needs its full 60 frames from here: time spent off the stage is not counted against
    // it.
    EXPECT_EQ(runToEnd(node, Director::kDefaultFrameTime), 60);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionTest, PauseFreezesOnlyTheNodesOwnActionsAndTimers) {
    Node* parent = stagedNode();
    Node* child = Node::create();
    parent->addChild(child);
    int parentTicks = 0;
    // One point a frame again: the parent goes from 10 to about 40 before the pause and needs 30
    // more frames after it to reach 70. The paused half second is not made up, for the move or for
    // the timer, whose 10 ticks match the one second it was really running.
    parent->runAction(MoveBy::create(1.0f, {60, 0}));
    parent->schedule([&](float) { ++parentTicks; }, 0.1f, "tick");
    // The child has the same move as its parent but is not paused itself, so it completes all 60
    // points while the parent stands still.
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    step(30);
    parent->pause();
    const float frozenX = parent->getPositionX();
    const int frozenTicks = parentTicks;
    step(30);
    EXPECT_EQ(parent->getPositionX(), frozenX);
    EXPECT_EQ(parentTicks, frozenTicks);
    EXPECT_EQ(child->getPositionX(), 60.0f);  // the child ran on
    parent->resume();
    step(30);
    EXPECT_EQ(parent->getPositionX(), 70.0f);
    EXPECT_EQ(parentTicks, 10);
}

TEST_F(ActionTest, CallbacksMayRemoveTheirNodeOrStopOrRestartTheirOwnAction) {
    CountedNode::alive = 0;
    std::string log;
    Node* other = stagedNode();
    // A bystander whose move has to come out right (10 + 30 = 40 after half a second) while other
    // nodes and actions drop out of the same update.
    other->runAction(MoveBy::create(0.5f, {30, 0}));

    CountedNode* doomed = CountedNode::create();
    scene()->addChild(doomed);
    // The callback takes its node out of the scene while that node's own sequence is being
    // stepped. The rest of the sequence must not run, and the node must be gone by the end, which
    // the alive count shows.
    doomed->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                            log += "remove;";
                                            doomed->removeFromParent();
                                        }),
                                        CallFunc::create([&] { log += "after-remove;"; })}));

    Node* stopper = stagedNode();
    // Declared ahead of the call so that the callback can capture it by reference. runAction fills
    // it in before the first step fires the callback, which then stops the very action it belongs
    // to.
    Action* ownAction = nullptr;
    ownAction = stopper->runAction(Sequence::create({CallFunc::create([&] {
                                                         log += "stop;";
                                                         stopper->stopAction(ownAction);
                                                     }),
                                                     CallFunc::create([&] { log += "after-stop;"; })}));

    Node* restarter = stagedNode();
    int restarts = 0;
    Action* loop = nullptr;
    // The callback starts its own action object again while that object is still finishing. Runs
    // one and two restart it, the third does not, which makes three in all.
    loop = restarter->runAction(Sequence::create({CallFunc::create([&] {
        if (++restarts < 3) restarter->runAction(loop);
    })}));

    step(30);
    // The stop comes first because it has no delay, the removal follows after 0.1 s, and neither
    // "after" callback appears.
    EXPECT_EQ(log, "stop;remove;");
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getPositionX(), 40.0f);
}

TEST_F(ActionTest, BadInputIsRefusedWithALogLine) {
    // The log is emptied first because the last line counts exactly: seven refused calls, seven
    // error lines. Each refusal gives back null, so a caller that nests create calls passes the
    // null on, and the outer action is refused in turn.
    Log::clear();
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {}), nullptr}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
    EXPECT_EQ(stagedNode()->runAction(nullptr), nullptr);
    EXPECT_EQ(Log::countAtLeast(LogLevel::Error), 7u);
}

}  // namespace
