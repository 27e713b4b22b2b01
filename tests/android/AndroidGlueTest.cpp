// The glue as the activity drives it: creation from the activity's settings, touches in
// surface pixels, the Back key, pause and resume, frame timing, the GL surface coming and
// going with the renderer told, and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "android/AndroidGlue.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/content/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Platform.h"
#include "platform/TolmekMediationSDK.h"
#include "tests/support/TempDir.h"

namespace {

using android_glue::AndroidGlue;
using engine::Director;
using engine::KeyCode;
using engine::Vec2;

// What the game heard: lifecycle calls, touches and keys, in order.
struct Heard {
    // The lifecycle call, or the touch or key event. Entries that are not touches keep id -1 and a
    // zero location.
    std::string what;
    int id = -1;
    Vec2 location;
};

// A game of one full-screen layer that claims every touch, on the game's design and policy.
class GlueTestApplication : public engine::Application {
public:
    // The record belongs to the fixture and is held by reference, so it can still be read after
    // the game is released.
    explicit GlueTestApplication(std::vector<Heard>& heard) : _heard(heard) {}

    bool applicationDidFinishLaunching() override {
        _heard.push_back({"launched", -1, {}});
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(768.0f, 1212.0f, engine::ResolutionPolicy::NO_BORDER);
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // The comma expression records the touch and then answers true. Without that claim the
        // listener would not get the touch's later moves, end or cancel.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return hear("began", t), true; };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { hear("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { hear("ended", t); };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { hear("cancelled", t); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) { hearKey("pressed", k); };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) { hearKey("released", k); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director->runWithScene(scene);
        // A refused launch is answered only after the scene has been run, so the glue has a partly
        // started game to clean up.
        return launches;
    }
    void applicationDidEnterBackground() override {
        _heard.push_back({"background", -1, {}});
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        _heard.push_back({"foreground", -1, {}});
        Director::getInstance()->startAnimation();
    }

    // Set by the fixture's entry function before launching; false makes the launch fail.
    bool launches = true;

private:
    void hear(const char* what, engine::Touch* touch) {
        // The location is in design points, already converted from surface pixels.
        _heard.push_back({what, touch->getId(), touch->getLocation()});
    }
    void hearKey(const char* what, KeyCode key) {
        _heard.push_back({std::string(what) + (key == KeyCode::Back ? " back" : " other"), -1, {}});
    }

    std::vector<Heard>& _heard;
};

// Records what the glue told it.
class RecordingRenderer : public android_glue::SurfaceRenderer {
public:
    explicit RecordingRenderer(std::vector<std::string>& calls) : _calls(calls) {}
    void contextCreated() override { _calls.push_back("created"); }
    void contextLost() override { _calls.push_back("lost"); }
    // Records the surface's width in pixels, not the design's, so "draw 720" and "draw 1080" show
    // which size the frame was fitted to.
    void draw(const engine::DrawList&, const engine::DesignResolution& fit) override {
        _calls.push_back("draw " + std::to_string(static_cast<int>(fit.getFrameSize().width)));
    }

private:
    std::vector<std::string>& _calls;
};

// Owns the game and the glue of one test. The Director is a singleton shared by the whole process,
// so it is reset before and after each test. Tests that expect creation to fail call
// AndroidGlue::create themselves, since create() here asserts success.
class AndroidGlueTest : public testing::Test {
protected:
    // A phone taller than the design: NO_BORDER crops the design's sides.
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override {
        // The glue goes first: its destruction releases the game and tells the renderer, which
        // must happen while the Director still has its state and the records exist.
        glue.reset();
        Director::getInstance()->reset();
    }

    android_glue::EngineSettings settings() const {
        // The "store" folder does not exist yet, so a creation that succeeds must have made it.
        return {assets.path(), data.path() + "store", kWidth, kHeight, 2.625f};
    }
    // The two functions the glue calls to make and to release the game. Both capture the fixture,
    // so the glue must not outlive it. The release is recorded before the application is
    // destroyed.
    android_glue::GameEntry entry() {
        return {[this] {
                    app = std::make_unique<GlueTestApplication>(heard);
                    app->launches = launches;
                },
                [this] {
                    heard.push_back({"released", -1, {}});
                    app.reset();
                }};
    }
    void create() {
        std::string error;
        glue = AndroidGlue::create(settings(), entry(), &error);
        ASSERT_NE(glue, nullptr) << error;
        // Drops the "launched" entry, so that a test's expectations start with what it does
        // itself.
        heard.clear();
    }
    // The design point of a surface pixel, by the game's fit worked out by hand: the scale
    // that covers 720 x 1280 is 1280 / 1212, and the design's sides are cropped equally.
    static Vec2 designOf(float x, float y) {
        // For pixel (360, 640): the scale is 1.0561, the design becomes 811.09 pixels wide and
        // loses 45.54 on each side, so x = 405.54 / 1.0561 = 384 and y = 640 / 1.0561 = 606.
        // Pixels count down from the top and design points up from the bottom, hence the
        // subtraction for y.
        float scale = static_cast<float>(kHeight) / 1212.0f;
        float cropped = (768.0f * scale - static_cast<float>(kWidth)) / 2.0f;
        return {(x + cropped) / scale, (static_cast<float>(kHeight) - y) / scale};
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.what);
        return out;
    }
    // Moves the clock on by a sixtieth of a second in nanoseconds, rounded up so that a frame
    // never falls just short of owing a step.
    void frame() { glue->drawFrame(now += 16'666'667); }

    testsupport::TempDir assets;
    testsupport::TempDir data;
    std::vector<Heard> heard;
    std::vector<std::string> rendererCalls;  // outlives the glue, which tells its renderer last
    std::unique_ptr<GlueTestApplication> app;
    std::unique_ptr<AndroidGlue> glue;
    bool launches = true;
    // The time of the last frame stamp in nanoseconds; only differences between stamps matter to
    // the tests.
    int64_t now = 5'000'000'000;
};

TEST_F(AndroidGlueTest, BadSettingsAreRefusedWithWhatIsWrongAndTheGameIsNeverEntered) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing; each spoils a
        // single field of otherwise good settings.
        void (*spoil)(android_glue::EngineSettings&);
        const char* error;
    };
    // NaN needs a case of its own because every ordered comparison with it is false: a test for
    // `density <= 0` alone would let it through.
    const Case cases[] = {
        {"zero width", [](auto& s) { s.widthPixels = 0; }, "the screen size 0x1280 is not positive"},
        {"negative height", [](auto& s) { s.heightPixels = -1; }, "the screen size 720x-1 is not positive"},
        {"zero density", [](auto& s) { s.density = 0.0f; }, "the screen density"},
        {"no density", [](auto& s) { s.density = std::numeric_limits<float>::quiet_NaN(); },
         "the screen density"},
        {"no data folder", [](auto& s) { s.dataFolder.clear(); }, "no data folder"},
        {"missing assets", [](auto& s) { s.assetRoot += "missing"; }, "missing' is not a folder"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's fault does not hide the next one's.
        android_glue::EngineSettings bad = settings();
        c.spoil(bad);
        std::string error;
        EXPECT_EQ(AndroidGlue::create(bad, entry(), &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // Not even "launched" was recorded, so the settings are checked before the game's entry is
    // called.
    EXPECT_TRUE(heard.empty()) << "the game was entered";

    android_glue::EngineSettings fileAsData = settings();
    // A path that exists but is a plain file: it is not empty, yet no folder can be made there.
    fileAsData.dataFolder = data.write("plain-file", "x");
    std::string error;
    EXPECT_EQ(AndroidGlue::create(fileAsData, entry(), &error), nullptr);
    EXPECT_NE(error.find("is not a folder and cannot be made"), std::string::npos) << error;
}

TEST_F(AndroidGlueTest, CreatingInstallsTheScreenAndTheFoldersThenLaunchesTheGame) {
    create();
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), AndroidGlue::kSurfaceName);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(kWidth, kHeight));
    EXPECT_TRUE(Director::getInstance()->isDrawingEnabled());
    EXPECT_EQ(engine::FileUtils::shared().getResourceRoot(), assets.path());
    // The folder was given without a closing slash, and the writable path has one, so file names
    // can be appended to it.
    EXPECT_EQ(engine::FileUtils::shared().getWritablePath(), data.path() + "store/");
    EXPECT_TRUE(data.exists("store")) << "the data folder is made";
    EXPECT_FLOAT_EQ(glue->getDensity(), 2.625f);
    EXPECT_EQ(glue->runningSceneName(), "engine::Layer") << "a plain scene is named by its content";
}

TEST_F(AndroidGlueTest, AFailedLaunchIsReportedAndReleasesTheGame) {
    // Must be set before the creation, since the entry function copies it into the application.
    launches = false;
    std::string error;
    EXPECT_EQ(AndroidGlue::create(settings(), entry(), &error), nullptr);
    EXPECT_EQ(error, "the game did not finish launching");
    // The record is not cleared here, so it shows both halves: the launch was tried, then the
    // release function ran.
    EXPECT_EQ(whats(), (std::vector<std::string>{"launched", "released"}));
    EXPECT_EQ(app, nullptr);
}

// The pointer ids of the surface and the touch numbers of the game are separate: a finger gets the
// lowest free number, starting at one, and keeps it until it goes up or is cancelled.
TEST_F(AndroidGlueTest, TouchesInSurfacePixelsReachTheGameAtDesignPointsNumberedFromOne) {
    create();
    glue->touchDown(0, 360.0f, 640.0f);
    glue->touchDown(1, 10.0f, 1270.0f);
    glue->touchMove(0, 400.0f, 600.0f);
    glue->touchUp(0, 410.0f, 590.0f);
    glue->touchDown(7, 100.0f, 100.0f);  // takes the number the first finger freed
    glue->touchCancel(1, 12.0f, 1260.0f);
    glue->touchMove(3, 1.0f, 1.0f);  // never went down: nothing
    // Touches wait in a queue until a frame is drawn, so nothing has reached the game before this
    // call.
    frame();

    struct Expected {
        const char* what;
        int id;
        Vec2 pixel;
    };
    // Seven calls but six entries, because the move of pointer 3 is dropped. Pointer 7 appears as
    // number 1, which was free again, while pointer 1 still holds number 2.
    const Expected expected[] = {{"began", 1, {360, 640}}, {"began", 2, {10, 1270}},
                                 {"moved", 1, {400, 600}}, {"ended", 1, {410, 590}},
                                 {"began", 1, {100, 100}}, {"cancelled", 2, {12, 1260}}};
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].what, expected[i].what);
        EXPECT_EQ(heard[i].id, expected[i].id);
        Vec2 design = designOf(expected[i].pixel.x, expected[i].pixel.y);
        EXPECT_NEAR(heard[i].location.x, design.x, 0.01f);
        EXPECT_NEAR(heard[i].location.y, design.y, 0.01f);
    }
    // Checked against plain numbers, half of 768 and half of 1212, so that a mistake in designOf
    // cannot hide one in the glue.
    EXPECT_NEAR(heard[0].location.x, 384.0f, 0.01f) << "the screen's centre is the design's";
    EXPECT_NEAR(heard[0].location.y, 606.0f, 0.01f);
}

TEST_F(AndroidGlueTest, OnALetterboxedSurfaceATouchBeginsOnlyOnTheDesignArea) {
    create();
    // The whole design must now fit the height: the scale is 720 / 1212 = 0.594, the design is
    // about 456 pixels wide, and each border about 412.
    ASSERT_TRUE(glue->surfaceChanged(1280, 720));  // the other orientation: borders at the sides
    ASSERT_TRUE(Director::getInstance()->getDesignResolution().isLetterboxed());
    // This touch begins on the border and is refused, so its end is not heard either.
    glue->touchDown(0, 20.0f, 360.0f);  // on the left border
    glue->touchUp(0, 20.0f, 360.0f);
    glue->touchDown(1, 640.0f, 360.0f);  // the middle
    glue->touchMove(1, 5.0f, 360.0f);    // a held touch follows the finger onto the border
    frame();
    // Only the second finger is heard. Its move is delivered although x = 5 lies on the border,
    // because just the beginning of a touch is tested against the design area.
    EXPECT_EQ(whats(), (std::vector<std::string>{"began", "moved"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0].location.x, 384.0f, 0.01f);
    EXPECT_NEAR(heard[0].location.y, 606.0f, 0.01f);
}

TEST_F(AndroidGlueTest, BackIsOneWholePressOfTheBackKey) {
    create();
    // One call makes both the press and the release, and a single frame delivers them in that
    // order.
    glue->backPressed();
    frame();
    EXPECT_EQ(whats(), (std::vector<std::string>{"pressed back", "released back"}));
}

TEST_F(AndroidGlueTest, PauseCancelsTouchesThenTheGameGoesToTheBackgroundOnceAndResumeBringsItBack) {
    create();
    glue->resume();  // the activity's first onResume: already in the foreground
    glue->touchDown(4, 360.0f, 640.0f);
    glue->pause();
    glue->pause();
    EXPECT_TRUE(glue->isPaused());
    glue->resume();
    glue->resume();
    EXPECT_FALSE(glue->isPaused());
    frame();
    // Lifecycle calls reach the game at once while touches wait for a frame, so the touch that
    // began before the pause is listed after "foreground". It still arrives whole, with its
    // cancel, and the repeated pause and resume add nothing.
    EXPECT_EQ(whats(), (std::vector<std::string>{"background", "foreground", "began", "cancelled"}));
}

TEST_F(AndroidGlueTest, FramesStepByTheTimeBetweenTheirStampsButNeverByTheTimeAway) {
    create();
    Director* director = Director::getInstance();
    // Draws one frame at the given stamp and answers how many steps the Director made in it.
    auto stepsOf = [&](int64_t stamp) {
        uint64_t before = director->getTotalFrames();
        glue->drawFrame(stamp);
        return director->getTotalFrames() - before;
    };
    EXPECT_EQ(stepsOf(now), 1u) << "the first frame";
    EXPECT_EQ(stepsOf(now += 20'000'000), 1u) << "20 ms owe one step, and 3 1/3 ms over";
    // The 3.333 ms left over and these 13.333334 ms add up to just one interval, so the remainder
    // must have been kept.
    EXPECT_EQ(stepsOf(now += 13'333'334), 1u) << "with what was over: the next step";
    // `now` itself is not changed here; only the one stamp lies in the past.
    EXPECT_EQ(stepsOf(now - 5'000'000), 0u) << "a stamp from before the last one owes nothing";
    // 100 ms would owe about six steps; the pacer stops at its limit for one frame.
    EXPECT_EQ(stepsOf(now += 100'000'000),
              static_cast<uint64_t>(engine::FramePacer::kDefaultMaxStepsPerFrame))
        << "a stall catches up a few steps, no more";
    // A step's length does not depend on how late the frame was; a stall gives more steps, not
    // longer ones.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), director->getAnimationInterval())
        << "every step is one interval";

    glue->pause();
    glue->resume();
    // Taken as elapsed time, thirty seconds would owe 1800 steps. After a resume the pacer starts
    // again, as at the first frame.
    EXPECT_EQ(stepsOf(now += 30'000'000'000), 1u) << "half a minute away is one step";
    EXPECT_EQ(stepsOf(now += 16'666'667), 1u);
}

TEST_F(AndroidGlueTest, TheGameStepsSixtyTimesASecondWhateverTheDisplaysRate) {
    constexpr int64_t kSecond = 1'000'000'000;
    constexpr int kSeconds = 10;
    const int rates[] = {30, 60, 90, 120, 144};  // 30: a phone saving power steps twice a frame
    for (int hertz : rates) {
        SCOPED_TRACE(hertz);
        // The old glue must be gone before create() makes another, because both would work on the
        // same Director. A new glue also gives each rate a fresh pacer.
        glue.reset();
        // Cleared after the reset, since a glue with a context tells its renderer "lost" while it
        // is destroyed.
        rendererCalls.clear();
        create();
        glue->setRenderer(std::make_unique<RecordingRenderer>(rendererCalls));
        glue->surfaceCreated();
        Director* director = Director::getInstance();
        uint64_t before = director->getTotalFrames();
        const int64_t start = now;
        // The display presents at `hertz`: frame k is stamped k/hertz seconds after the first.
        const int frames = kSeconds * hertz;
        // Each stamp is worked out from the start rather than by adding a rounded interval, so
        // rounding does not build up: at 144 Hz frame 1440 falls on exactly ten seconds. The loop
        // includes both ends, which makes `frames` + 1 calls.
        for (int k = 0; k <= frames; ++k) glue->drawFrame(start + k * kSecond / hertz);
        // At every rate this is 1 + 600 steps. At 30 Hz a frame makes two of them; at 144 Hz more
        // than half of the frames make none.
        EXPECT_EQ(director->getTotalFrames() - before, 1u + 60u * kSeconds)
            << "the first frame's step, then 60 a second";
        EXPECT_EQ(std::count(rendererCalls.begin(), rendererCalls.end(), "draw 720"), frames + 1)
            << "every frame draws, also one that owes no step";
        // No frame here owes more steps than the limit, so the pacer has nothing to throw away.
        EXPECT_EQ(glue->getPacer().getDroppedSteps(), 0);
    }
}

TEST_F(AndroidGlueTest, AFrameAnswersFalseOnceTheGameAskedToQuit) {
    create();
    EXPECT_TRUE(glue->drawFrame(now));
    // The request does not end the current call; the next frame reports it, so that the activity
    // can finish.
    engine::Platform::quit();
    EXPECT_FALSE(glue->drawFrame(now + 16'666'667));
}

// The GL surface view's callback sequences, as the activity forwards them: the engine is made in
// the first onSurfaceChanged, then hears the context it was made in.
TEST_F(AndroidGlueTest, TheSurfaceViewsSequencesEachEndDrawingWithTheRendererToldWhatItLost) {
    // One callback of the surface view; the width is read only for Changed.
    struct Step {
        enum Kind { Pause, Resume, Created, Changed, Lost, Frame } kind;
        int width = 0;
    };
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> renderer;  // what the renderer heard after the start's
        engine::Size frame;
    };
    // The cases show that a lost surface only stops the drawing, as the context may survive it. If
    // just the size comes back, drawing goes on with the old objects. Only a new Created proves
    // the old context gone, and the renderer then hears "lost" before "created".
    const Case cases[] = {
        {"home and back, the context kept: the surface goes, and only its size comes back",
         {{S::Pause}, {S::Lost}, {S::Frame}, {S::Resume}, {S::Changed, kWidth}, {S::Frame}},
         {"draw 720"},
         {kWidth, kHeight}},
        {"home and back, the context lost: a new one, its size, textures uploaded again",
         {{S::Pause}, {S::Lost}, {S::Resume}, {S::Created}, {S::Changed, kWidth}, {S::Frame}},
         {"lost", "created", "draw 720"},
         {kWidth, kHeight}},
        {"a pause that keeps the window (a dialog over it), the context kept",
         {{S::Pause}, {S::Resume}, {S::Changed, kWidth}, {S::Frame}},
         {"draw 720"},
         {kWidth, kHeight}},
        {"a size change", {{S::Changed, 1080}, {S::Frame}}, {"draw 1080"}, {1080, 1920}},
        {"the surface gone for good: nothing drawn",
         {{S::Lost}, {S::Frame}, {S::Frame}},
         {},
         {kWidth, kHeight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glue.reset();
        rendererCalls.clear();
        create();
        glue->setRenderer(std::make_unique<RecordingRenderer>(rendererCalls));
        glue->surfaceCreated();
        frame();
        // The glue already has the surface's size from its settings, so a context is enough to
        // draw the first frame.
        ASSERT_EQ(rendererCalls, (std::vector<std::string>{"created", "draw 720"}))
            << "created, changed, drawn";
        rendererCalls.clear();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case S::Pause: glue->pause(); break;
                case S::Resume: glue->resume(); break;
                case S::Created: glue->surfaceCreated(); break;
                // The height follows from the width at 16 to 9: 720 gives 1280 and 1080 gives
                // 1920.
                case S::Changed: EXPECT_TRUE(glue->surfaceChanged(step.width, step.width * 16 / 9)); break;
                case S::Lost: glue->surfaceLost(); break;
                case S::Frame: frame(); break;
            }
        }
        EXPECT_EQ(rendererCalls, c.renderer);
        EXPECT_EQ(Director::getInstance()->getFrameSize(), c.frame);
    }
    // The glue of the last case is still alive. Its surface is gone but the renderer has not been
    // told of a lost context, so that happens now.
    rendererCalls.clear();
    glue.reset();
    EXPECT_EQ(rendererCalls, (std::vector<std::string>{"lost"}))
        << "destroyed: the renderer forgets its objects";
}

TEST_F(AndroidGlueTest, TheRendererHearsTheContextComeAndGoAndDrawsOnlyWithOne) {
    create();
    glue->setRenderer(std::make_unique<RecordingRenderer>(rendererCalls));
    // Nothing is recorded for this frame: a renderer without a context is not asked to draw.
    frame();  // no context yet
    glue->surfaceCreated();
    frame();
    glue->touchDown(0, 50.0f, 50.0f);
    glue->surfaceLost();
    frame();
    glue->surfaceCreated();
    glue->surfaceCreated();  // a new context without a loss reported: the old one is gone
    EXPECT_TRUE(glue->surfaceChanged(1080, 1920));
    // A size that is not positive is refused and the former one stays, as the draw at 1080 and the
    // frame size below show.
    EXPECT_FALSE(glue->surfaceChanged(0, 1920));
    frame();
    // The surfaceLost call adds no entry of its own. Each "lost" here comes from a later
    // surfaceCreated, which reports the old context gone before it announces the new one.
    EXPECT_EQ(rendererCalls, (std::vector<std::string>{"created", "draw 720", "lost", "created", "lost",
                                                       "created", "draw 1080"}));
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(1080, 1920));
    EXPECT_EQ(whats(), (std::vector<std::string>{"began", "cancelled"})) << "a lost surface cancels touches";
}

TEST_F(AndroidGlueTest, AnAdCallbackOnAnotherThreadReachesTheGameAtItsNextFrameOnItsThread) {
    create();
    std::vector<std::string> posted;
    std::vector<std::thread::id> postedOn;
    // Only its address is used, as the key under which the two handlers are registered and
    // removed.
    const int observer = 0;
    TolmekMediationSDK::observeVideos(
        &observer,
        [&](engine::Ref*) {
            posted.push_back("finished");
            postedOn.push_back(std::this_thread::get_id());
        },
        [&](engine::Ref*) {
            posted.push_back("closed");
            postedOn.push_back(std::this_thread::get_id());
        });
    std::thread sdk([] {  // the ad SDK's own callback thread
        BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(nullptr, nullptr);
        BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(nullptr, nullptr);
    });
    // Joining first makes sure that both callbacks have run, so the empty list below shows that
    // they were queued and not merely late.
    sdk.join();
    EXPECT_TRUE(posted.empty()) << "nothing runs on the SDK's thread";
    frame();
    EXPECT_EQ(posted, (std::vector<std::string>{"finished", "closed"}));
    // Both handlers ran on the thread that drew the frame, so the game needs no locks in them.
    for (std::thread::id id : postedOn) EXPECT_EQ(id, std::this_thread::get_id());

    BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(nullptr, nullptr);  // the game's thread: at once
    // The third entry is there without another frame: a callback already on the game's thread is
    // not queued.
    EXPECT_EQ(posted.size(), 3u);
    // The handlers refer to this test's local variables, so they must be removed before those go
    // out of scope.
    TolmekMediationSDK::stopObservingVideos(&observer);
}

TEST_F(AndroidGlueTest, QuittingReleasesTheGameAndLeavesNothingRunning) {
    create();
    glue->setRenderer(std::make_unique<RecordingRenderer>(rendererCalls));
    glue->surfaceCreated();
    glue.reset();
    // Quitting goes straight to the release; the game is not sent to the background first.
    EXPECT_EQ(whats(), (std::vector<std::string>{"released"}));
    EXPECT_EQ(rendererCalls, (std::vector<std::string>{"created", "lost"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isDrawingEnabled());
    // With the glue gone nothing handles the request, so it must leave the Director as it is.
    engine::Platform::quit();
    EXPECT_FALSE(Director::getInstance()->isEnded()) << "the quit hook went with the glue";
    // Shows that the first glue left nothing behind that would stop a second launch.
    create();  // a later creation in the same process starts afresh
    EXPECT_EQ(glue->runningSceneName(), "engine::Layer");
}

}  // namespace
