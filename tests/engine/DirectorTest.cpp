// The director: scene replacement, the frame clock, design resolution, drawing order, reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/content/PlistReader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Shared by all JournalScene instances and kept between tests. Lines stand in call order, so a
// test can compare the whole vector to check a sequence.
std::vector<std::string> gJournal;

// A scene that records its whole life into gJournal.
class JournalScene : public Scene {
public:
    // The result is autoreleased: hand it to the director, or hold it in a RefPtr, before the pool
    // drains. The construct line is written before init runs.
    static JournalScene* create(const std::string& name) {
        auto* scene = new JournalScene(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // The name can still be read here, because the base class parts are destroyed only after this
    // body has run.
    ~JournalScene() override { gJournal.push_back(getName() + ".destroy"); }
    // Like the other overrides, this writes its line before calling the base, so the scene's own
    // line precedes whatever the base call sets off.
    void onEnter() override {
        gJournal.push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        gJournal.push_back(getName() + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        gJournal.push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        gJournal.push_back(getName() + ".cleanup");
        Scene::cleanup();
    }

private:
    explicit JournalScene(const std::string& name) {
        setName(name);
        gJournal.push_back(name + ".construct");
    }
};

// Counts live instances so a test sees every node of a left scene go.
class CountedNode : public Node {
public:
    // Carries over from test to test, so a test that checks it must zero it first, while no
    // counted node is alive.
    static int alive;
    static CountedNode* create() {
        auto* node = new CountedNode;
        node->autorelease();
        return node;
    }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
int CountedNode::alive = 0;

// Draws one command captioned with its name.
class NamedDrawNode : public Node {
public:
    static NamedDrawNode* create(const std::string& name) {
        auto* node = new NamedDrawNode;
        node->setName(name);
        node->autorelease();
        return node;
    }
    // Uses the opacity passed in, not the node's own, so the recorded alpha shows what the tree
    // walk made of the ancestors' opacities. The name goes into the text, which lets a test read
    // the drawing order as a string.
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Shape;
        command.transform = transform;
        command.text = getName();
        command.color.a = opacity;
        list.add(command);
    }
};

class DirectorTest : public EngineFixture {
protected:
    // The journal is emptied after the base setup, so lines left by an earlier test, or written
    // during that setup, are dropped.
    void SetUp() override {
        EngineFixture::SetUp();
        gJournal.clear();
    }
};

// replaceScene only notes the next scene. The step then exits, cleans up and destroys the old one
// before the new one enters, so two scenes are not entered at the same time.
TEST_F(DirectorTest, ReplacementWaitsForTheStepAndLeavesTheOldSceneBeforeEnteringTheNew) {
    director()->replaceScene(JournalScene::create("A"));
    step();
    // Drops A's own start, so the list compared below begins with B.construct, which is written at
    // creation, ahead of the step.
    gJournal.clear();

    director()->replaceScene(JournalScene::create("B"));
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
    step();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"B.construct", "A.exit", "A.cleanup", "A.destroy",
                                                  "B.enter", "B.finish"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
}

// A is displaced while still pending. It must not enter, yet it must be destroyed exactly once,
// since the director may not hold on to a scene it will not run.
TEST_F(DirectorTest, TheLastReplacementBeforeAStepWins) {
    director()->replaceScene(JournalScene::create("A"));
    director()->replaceScene(JournalScene::create("B"));
    step();
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "A.enter"), 0);
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "A.destroy"), 1);
}

TEST_F(DirectorTest, SceneChangesFreeEveryNodeActionTimerAndListener) {
    CountedNode::alive = 0;
    // Builds 20 parents with one child each, so 40 counted nodes. Only the parents get an action,
    // a timer and a listener, which gives 20 of each.
    auto buildScene = [] {
        Scene* scene = Scene::create();
        for (int i = 0; i < 20; ++i) {
            CountedNode* node = CountedNode::create();
            scene->addChild(node);
            node->addChild(CountedNode::create());
            // Repeats without end, so this action can leave the manager only through the scene's
            // cleanup and not by finishing during the ten steps.
            node->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.1f, {1, 0}), DelayTime::create(0.1f)})));
            node->schedule([](float) {}, 0.1f, "tick");
            auto* listener = EventListenerTouchOneByOne::create();
            // Captures a raw pointer, which adds no reference: the closure cannot keep alive the
            // node whose release is being counted.
            listener->onTouchBegan = [node](Touch*, Event*) { return node->isVisible(); };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
        }
        return scene;
    };
    for (int round = 0; round < 5; ++round) {
        director()->replaceScene(buildScene());
        step(10);
        // From the second round on, 80 nodes exist between replaceScene and the step. Finding 40
        // here means the old scene's half has gone.
        EXPECT_EQ(CountedNode::alive, 40);
    }
    // Five scenes registered 100 of each in total, so 20 means that the four replaced scenes took
    // theirs along.
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 20u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 20u);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 20u);
    // Frees the last scene too, which no replacement would push out. The autorelease pool must end
    // up empty as well, or something would still be waiting for release.
    director()->reset();
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

// While stopped, the three ways of stepping behave alike: stepFrame returns false, advance reports
// 0 frames, and a measured frame leaves the frame count as it was.
TEST_F(DirectorTest, StoppedAnimationStepsNothingAndARestartHidesTheStoppedTime) {
    const uint64_t frames = director()->getTotalFrames();
    director()->stopAnimation();
    EXPECT_FALSE(director()->stepFrame());
    EXPECT_EQ(director()->advance(1.0), 0);
    director()->stepMeasuredFrame(30.0f);
    EXPECT_EQ(director()->getTotalFrames(), frames);

    director()->startAnimation();
    const double before = director()->getTotalTime();
    // The first measured frame after a restart counts as one animation interval, whatever time is
    // passed in, so actions and timers don't jump by the length of the pause.
    director()->stepMeasuredFrame(30.0f);  // 30 s spent in the background
    EXPECT_FLOAT_EQ(static_cast<float>(director()->getTotalTime() - before),
                    director()->getAnimationInterval());
    director()->stepMeasuredFrame(30.0f);  // a later stall is clamped
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), Director::kMaxMeasuredFrameTime);
}

// 1.5 s at 30 frames per second gives 45 steps. The total time is compared with a tolerance
// because it is a sum of rounded 1/30 s steps. A rate of zero has no frame length, so nothing is
// stepped.
TEST_F(DirectorTest, AdvanceStepsWholeFramesOfOneOverFps) {
    EXPECT_EQ(director()->advance(1.5, 30.0), 45);
    EXPECT_EQ(director()->getTotalFrames(), 45u);
    EXPECT_NEAR(director()->getTotalTime(), 1.5, 1e-5);
    EXPECT_EQ(director()->advance(1.0, 0.0), 0);  // refused, with a log line
}

// Whatever a frame's actions and timers store is written once, at the frame's end.
TEST_F(DirectorTest, AFramesSettingsAreWrittenOnceAtItsEnd) {
    // A store of its own, and the process's back after it.
    testsupport::TempDir folder;
    // The store is one object for the whole process, so its current path is kept here and reopened
    // at the end. Otherwise later tests would go on using this test's temporary file.
    SettingsStore& store = SettingsStore::shared();
    const std::string processFile = store.getFilePath();
    store.openFile(folder.file("settings.plist"));
    const RefPtr<Node> owner(CountedNode::create());  // outlives the frames' pool drains
    Node* node = owner.get();
    // An interval of 0 runs the callback on each frame. Both callbacks share one target and differ
    // in their keys, so that two stores fall into the same frame.
    director()->getScheduler()->schedule(
        [&](float) { store.setIntegerForKey("ticks", store.getIntegerForKey("ticks") + 1); }, node, 0.0f,
        false, "first");
    director()->getScheduler()->schedule(
        [&](float) { store.setIntegerForKey("tocks", store.getIntegerForKey("tocks") + 1); }, node, 0.0f,
        false, "second");
    // The counter is cumulative, so only differences from this point matter: one step adds 1
    // although two keys changed, and ten more steps bring it to 11.
    const long before = store.writeCount();
    ASSERT_TRUE(director()->stepFrame());
    EXPECT_EQ(store.writeCount(), before + 1);
    ASSERT_EQ(director()->advance(1.0, 10.0), 10);
    EXPECT_EQ(store.writeCount(), before + 11);
    std::string error;
    // Reads the file itself and not the store's memory. The value 11 is 1 from the single step
    // plus 10 from advance, so the last frame's change has reached the disk.
    EXPECT_EQ(PlistReader().readFile(store.getFilePath(), &error).find("tocks"), Value(11)) << error;
    // Must come before the store returns to the process's file: a callback still scheduled would
    // write its counters there on the next frame.
    director()->getScheduler()->unscheduleAllForTarget(node);
    store.openFile(processFile);
}

TEST_F(DirectorTest, DesignResolutionPoliciesFitTheFrame) {
    struct Case {
        const char* what;
        Size frame;
        ResolutionPolicy policy;
        Vec2 visibleOrigin;
        Size visibleSize;
    };
    // At 1080 x 1920 the crop scale is 1920 / 1212 = 1.584, which shows 1080 / 1.584 = 681.75
    // units. The fixed policies round the free side up to a whole unit: 1920 / 1.40625 = 1365.33
    // becomes 1366, and 681.75 becomes 682.
    const Case cases[] = {
        {"phone, covering crop", {1080, 1920}, ResolutionPolicy::NO_BORDER, {43.125f, 0}, {681.75f, 1212}},
        {"tablet, covering crop", {1536, 2048}, ResolutionPolicy::NO_BORDER, {0, 94}, {768, 1024}},
        {"phone, letterboxed", {1080, 1920}, ResolutionPolicy::SHOW_ALL, {0, 0}, {768, 1212}},
        {"phone, stretched", {1080, 1920}, ResolutionPolicy::EXACT_FIT, {0, 0}, {768, 1212}},
        {"phone, width fixed", {1080, 1920}, ResolutionPolicy::FIXED_WIDTH, {0, 0}, {768, 1366}},
        {"phone, height fixed", {1080, 1920}, ResolutionPolicy::FIXED_HEIGHT, {0, 0}, {682, 1212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->setFrameSize(c.frame);
        director()->setDesignResolutionSize(kDesignWidth, kDesignHeight, c.policy);
        EXPECT_TRUE(director()->getVisibleOrigin().fuzzyEquals(c.visibleOrigin, 1e-2f));
        EXPECT_NEAR(director()->getVisibleSize().width, c.visibleSize.width, 1e-2);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visibleSize.height, 1e-2);
        // The frame's centre is the design area's centre.
        const Vec2 centre =
            director()->getDesignResolution().frameToDesign({c.frame.width / 2, c.frame.height / 2});
        EXPECT_TRUE(centre.fuzzyEquals(
            {director()->getWinSize().width / 2, director()->getWinSize().height / 2}, 1e-2f));
    }
    // A zero width is refused and the settings in force stay, so the policy read next is that of
    // the table's last case. Reordering the table changes this expectation.
    director()->setDesignResolutionSize(0, 1212, ResolutionPolicy::NO_BORDER);  // refused
    EXPECT_EQ(director()->getResolutionPolicy(), ResolutionPolicy::FIXED_HEIGHT);
}

// A frame that changes under a running scene shows the rect that scene was laid out for,
// whole, until a scene laid out for the new frame runs; the visible rect is the new frame's.
TEST_F(DirectorTest, AResizedFrameShowsTheRunningScenesLayoutWholeUntilTheNextScene) {
    director()->setFrameSize({432, 683});
    director()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NO_BORDER);
    director()->replaceScene(JournalScene::create("laid out at 432x683"));
    step();
    const Rect firstLayout(director()->getVisibleOrigin(), director()->getVisibleSize());
    ASSERT_FALSE(director()->getDesignResolution().isShowingWhole());

    director()->setFrameSize({400, 800});
    // A reference to the director's own object, so the checks below see each later change without
    // fetching it again.
    const DesignResolution& fit = director()->getDesignResolution();
    EXPECT_TRUE(fit.isShowingWhole()) << "at once, before any step";
    EXPECT_EQ(fit.getShownRect().origin, firstLayout.origin);
    EXPECT_EQ(fit.getShownRect().size, firstLayout.size);
    // The crop at 400 x 800 has the scale 800 / 1212, and 400 divided by that is 606.
    EXPECT_NEAR(director()->getVisibleSize().width, 606.0f, 0.05) << "what a scene made now lays out for";

    // A scene takes its layout rect from the visible rect at creation, so it has to be created
    // after the resize for the two to agree.
    auto* next = JournalScene::create("laid out at 400x800");
    EXPECT_EQ(next->getLaidOutRect().size, director()->getVisibleSize());
    director()->replaceScene(next);
    EXPECT_TRUE(fit.isShowingWhole()) << "still the old scene until the replacement";
    step();
    EXPECT_FALSE(fit.isShowingWhole());
    EXPECT_EQ(fit.getShownRect().size, next->getLaidOutRect().size);

    // The running scene is now the one made for 400 x 800, so the frame that suited the first
    // scene has become the foreign one.
    director()->setFrameSize({432, 683});
    EXPECT_TRUE(fit.isShowingWhole());
    director()->setFrameSize({400, 800});
    EXPECT_FALSE(fit.isShowingWhole()) << "back to the shape it was laid out for";
    director()->setFrameSize({432, 683});
    // Frame and running scene are the same as in the line before. Setting the design resolution is
    // what ends the whole view, even though the scene was laid out for another frame.
    director()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NO_BORDER);
    EXPECT_FALSE(fit.isShowingWhole()) << "a new design resolution is a new space for the running scene";
}

TEST_F(DirectorTest, TheDrawListFollowsGlobalZThenTheTreeWalkAndSkipsHiddenSubtrees) {
    auto* root = NamedDrawNode::create("root");
    // Children with a negative local z are drawn before their parent and the others after it,
    // which puts "below" ahead of "root".
    scene()->addChild(root);
    root->addChild(NamedDrawNode::create("above"), 1);
    root->addChild(NamedDrawNode::create("below"), -1);
    auto* lifted = NamedDrawNode::create("lifted");
    // Global z outranks the tree: the local z of -5 would put this node first, but the global 5
    // puts it last.
    lifted->setGlobalZOrder(5);
    root->addChild(lifted, -5);
    auto* hidden = NamedDrawNode::create("hidden");
    // Hiding the parent drops its child from the list as well, although the child itself is left
    // visible.
    hidden->setVisible(false);
    hidden->addChild(NamedDrawNode::create("hiddenChild"));
    root->addChild(hidden, 2);
    auto* faded = NamedDrawNode::create("faded");
    faded->setOpacity(128);
    root->addChild(faded, 3);
    faded->addChild(NamedDrawNode::create("fadedChild"));
    faded->getChildren().front()->setOpacity(128);
    auto* frame = NamedDrawNode::create("frame");
    frame->setOpacity(0);
    // With the cascade off, the zero opacity stays with this node and is not multiplied into its
    // child.
    frame->setCascadeOpacityEnabled(false);
    root->addChild(frame, 4);
    frame->addChild(NamedDrawNode::create("framed"));

    // Has to precede the step, since the list read below is the one that step fills.
    director()->setDrawingEnabled(true);
    step();
    std::string order;
    for (const DrawCommand& command : director()->getDrawList().commands()) order += command.text + " ";
    EXPECT_EQ(order, "below root above faded fadedChild frame framed lifted ");
    // Index 4 is fadedChild: its own 128 is multiplied by its parent's, 128 * 128 / 255 = 64.
    EXPECT_EQ(director()->getDrawList().commands()[4].color.a, 64);
    EXPECT_EQ(director()->getDrawList().commands()[5].color.a, 0) << "the frame draws nothing";
    EXPECT_EQ(director()->getDrawList().commands()[6].color.a, 255) << "its child draws whole";
}

// Each setting is first moved away from its starting value, so the checks after reset cannot pass
// merely because nothing had changed.
TEST_F(DirectorTest, ResetReturnsToAFreshState) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->schedule([](float) {}, 1.0f, "t");
    director()->stopAnimation();
    director()->setDisplayStats(true);
    director()->end();
    // Releases the running scene along with its nodes, so the raw node pointer above must not be
    // used from here on.
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isEnded());
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}

}  // namespace
