/*
 * Drives a DesktopRunner with made-up SDL events, single steps and bounded runs, and checks what
 * the director, the application, the audio backend and the session observer see of it. Window and
 * key events go straight into handleEvent(), and frame counts taken before and after show which
 * calls stepped the game. PacedRunnerTest swaps in a runner on a clock that moves only when the
 * loop sleeps, which makes the step counts of a real-time run exact. Observers and overlays live
 * on a test's stack while the runner belongs to the fixture, so each test that sets one takes it
 * off again before it returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopOverlay.h"
#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/HeadlessAudioBackend.h"
#include "engine/services/Platform.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::RunSettings;

// An application that only records what the platform told it, and stops and starts the
// frame loop as the game does.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // With the animation stopped, a later step() leaves the director's frame count alone,
        // which is how the tests see that the game is away.
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
    std::vector<std::string> calls;
};

// Adds window events and a view into the audio backend to the window fixture. audio() casts
// without a check, so it may be used only while the backend in place is a headless one.
class DesktopRunnerTest : public desktoptest::WindowFixture {
protected:
    void TearDown() override {
        // Drops whatever backend a test installed, so the next test does not inherit it.
        engine::AudioPlayer::setBackend(nullptr);
        desktoptest::WindowFixture::TearDown();
    }
    // Builds a zeroed event that carries the fixture window's own id and hands it to the runner.
    // The real window is not minimised or restored by this; the runner is merely told that it was.
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = _window->getWindowId();
        e.window.event = static_cast<Uint8>(id);
        _runner->handleEvent(e);
    }
    engine::HeadlessAudioBackend& audio() {
        return static_cast<engine::HeadlessAudioBackend&>(engine::AudioPlayer::backend());
    }
};

TEST_F(DesktopRunnerTest, TheWindowIsTheDirectorsSurfaceAndDrawingIsOn) {
    EXPECT_TRUE(director()->isDrawingEnabled());
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), kFrame);
    EXPECT_EQ(director()->getFrameSize(), kFrame);
}

TEST_F(DesktopRunnerTest, MinimisingSendsTheAppToTheBackgroundAndRestoringBringsItBack) {
    RecordingApplication app;
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still minimised: nothing new
    EXPECT_TRUE(_runner->isMinimised());
    uint64_t frames = director()->getTotalFrames();
    _runner->step(0.5f);
    EXPECT_EQ(director()->getTotalFrames(), frames) << "the app stopped the animation";

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_SHOWN);  // already back: nothing new
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    // Half a second is far more than one interval, so the delta check below can tell a replaced
    // delta from one that was passed through.
    _runner->step(0.5f);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), director()->getAnimationInterval())
        << "the first step after the return does not see the time away";
}

// What the observer hears of the lifecycle and the steps, and the overlay's countdown ends.
class LifecycleLog : public desktop::SessionObserver {
public:
    void wentToBackground() override { heard.push_back("background"); }
    void cameToForeground() override { heard.push_back("foreground"); }
    void afterStep() override { heard.push_back("step"); }
    std::vector<std::string> heard;
};

// A screen that covers the game is a phone's other activity: the game goes away after the
// step that showed it and returns when it closes, and the window's own minimise and restore
// in between send nothing more.
TEST_F(DesktopRunnerTest, AScreenThatCoversTheGameSendsItAwayUntilBothItAndTheMinimiseAreGone) {
    RecordingApplication app;
    LifecycleLog log;
    desktop::DesktopOverlay overlay;
    _runner->setObserver(&log);
    _runner->setOverlay(&overlay);
    desktop::DesktopOverlay::Screen panel;
    overlay.show(panel);
    _runner->stepOnce();
    EXPECT_TRUE(app.calls.empty()) << "a panel that does not cover the game sends it nowhere";
    overlay.close();

    desktop::DesktopOverlay::Screen video;
    video.coversTheGame = true;
    overlay.show(video);  // as the game's call into Java does, during a step
    EXPECT_TRUE(app.calls.empty()) << "not in the middle of the step";
    // show() itself sends nothing; the background call goes out with the next step that has the
    // covering screen up.
    _runner->stepOnce();
    EXPECT_EQ(app.calls, std::vector<std::string>{"background"});
    // Two reasons now keep the game away, the video and the minimise. Taking one of them away
    // leaves the other, so the restore sends no foreground, and the second minimise sends no
    // further background.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event escape{};
    // The release of the key is enough to close the screen; no key press is sent before it.
    escape.type = SDL_KEYUP;
    escape.key.keysym.sym = SDLK_ESCAPE;
    _runner->handleEvent(escape);  // closes the video while the window is still minimised
    EXPECT_FALSE(overlay.isShowingScreen());
    EXPECT_EQ(app.calls, std::vector<std::string>{"background"}) << "still minimised";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));

    // A second round with the window restored: closing the video now removes the last reason to be
    // away.
    overlay.show(video);
    _runner->stepOnce();
    _runner->handleEvent(escape);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background", "foreground"}))
        << "closed with the window on screen: back at once";
    EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), "background"), 2);
    EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), "foreground"), 2);
    _runner->setObserver(nullptr);
    _runner->setOverlay(nullptr);
}

// A callback the overlay sends when its countdown ends comes after the step it ended in is
// counted, where a replay's command comes between two steps.
TEST_F(DesktopRunnerTest, ACountdownEndsBetweenTwoSteps) {
    LifecycleLog log;
    desktop::DesktopOverlay overlay;
    _runner->setObserver(&log);
    _runner->setOverlay(&overlay);
    desktop::DesktopOverlay::Screen timed;
    // One and a half intervals put the end in the middle of the second step: after one step half
    // an interval is left, after two it is overrun by half. Float rounding therefore cannot move
    // the end into another step.
    timed.countdownSeconds = 1.5f * director()->getAnimationInterval();
    // Writes into the same log as afterStep(), so one vector shows the order. Capturing by
    // reference holds because `log` is declared before `overlay` and outlives it.
    timed.onCountdownEnd = [&log] { log.heard.push_back("ended"); };
    overlay.show(timed);
    _runner->stepOnce();
    _runner->stepOnce();
    _runner->stepOnce();
    EXPECT_EQ(log.heard, (std::vector<std::string>{"step", "step", "ended", "step"}));
    _runner->setObserver(nullptr);
    _runner->setOverlay(nullptr);
}

TEST_F(DesktopRunnerTest, MusicPlayingWhenMinimisedPausesAndResumesButMusicTheGamePausedStaysPaused) {
    testsupport::TempDir files;
    std::string clip = files.write("music.wav", "RIFF");
    // The same minimise and restore run twice, first with the music playing and then with it
    // already paused by the game. The effect plays both times and must come back both times; what
    // differs is the music's state at the end.
    for (bool pausedByGame : {false, true}) {
        SCOPED_TRACE(pausedByGame ? "paused by the game" : "playing");
        // Each pass gives up the backend of the pass before, so no music or effect state carries
        // over.
        engine::AudioPlayer::setBackend(nullptr);
        engine::AudioPlayer::playBackgroundMusic(clip, true);
        unsigned effect = engine::AudioPlayer::playEffect(clip, true);
        if (pausedByGame) engine::AudioPlayer::pauseBackgroundMusic();

        windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        // In the second pass this holds even before the minimise; the check after the restore is
        // what tells the two passes apart.
        EXPECT_FALSE(engine::AudioPlayer::isBackgroundMusicPlaying());
        EXPECT_EQ(audio().effect(effect)->status, engine::HeadlessAudioBackend::EffectStatus::Paused);
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        EXPECT_EQ(engine::AudioPlayer::isBackgroundMusicPlaying(), !pausedByGame);
        EXPECT_EQ(audio().effect(effect)->status, engine::HeadlessAudioBackend::EffectStatus::Playing);
    }
}

TEST_F(DesktopRunnerTest, ClosingTheWindowAndTheQuitHookEndTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    _runner->handleEvent(quit);
    EXPECT_TRUE(director()->isEnded());

    // The first ending has to be undone, or the check after Platform::quit() would pass without
    // the hook doing anything.
    director()->reset();
    ASSERT_FALSE(director()->isEnded());
    engine::Platform::quit();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(_runner->run(RunSettings{}), 0) << "an ended game runs no frame";
}

TEST_F(DesktopRunnerTest, ABoundedRunStepsEachFrameByTheIntervalAndWritesTheLastOne) {
    testsupport::TempDir files;
    // The quad fills the left half of the 200-point design width, so at half scale it covers
    // columns 0 to 49: pixel 10 must be green and pixel 90 black.
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(0, 0, 100, 320), {0, 255, 0}));
    RunSettings settings;
    settings.frames = 5;
    // With a fixed step the director's time grows by the animation interval per frame, however
    // long the frames really take; the small tolerance below covers float sums.
    settings.fixedStep = true;
    settings.screenshotPath = files.file("last.png");
    uint64_t before = director()->getTotalFrames();
    double time = director()->getTotalTime();

    EXPECT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames(), before + 5);
    EXPECT_NEAR(director()->getTotalTime() - time, 5.0 * director()->getAnimationInterval(), 1e-6);
    engine::PngImage shot;
    std::string error;
    ASSERT_TRUE(engine::PngImage::read(settings.screenshotPath, shot, &error)) << error;
    EXPECT_TRUE(desktoptest::near(shot.pixel(10, 80), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(desktoptest::near(shot.pixel(90, 80), {0, 0, 0, 255}, 0));

    settings.screenshotPath = files.file("no/folder/last.png");
    EXPECT_EQ(_runner->run(settings), 1) << "a screenshot that cannot be written fails the run";
}

// A backend that notes the frames the director had run each time it is told one was shown.
class FrameWatchingAudio : public engine::HeadlessAudioBackend {
public:
    // Reads the total at the moment of the call, so the entries show between which two steps each
    // call fell.
    void frameShown() override { shownAfter.push_back(engine::Director::getInstance()->getTotalFrames()); }
    std::vector<uint64_t> shownAfter;
};

// Four frames give three calls. The call that sees before + 1 falls after the first frame's step
// and ahead of the second's, and so on; after the fourth frame the run ends, with no further turn
// to report it.
TEST_F(DesktopRunnerTest, TheAudioHearsOfEachShownFrameOnlyAfterTheFirst) {
    auto watching = std::make_unique<FrameWatchingAudio>();
    // Kept because setBackend() takes over the ownership; the pointer stays good until TearDown()
    // replaces the backend.
    FrameWatchingAudio* audio = watching.get();
    engine::AudioPlayer::setBackend(std::move(watching));
    RunSettings settings;
    settings.frames = 4;
    settings.fixedStep = true;
    uint64_t before = director()->getTotalFrames();
    ASSERT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(audio->shownAfter, (std::vector<uint64_t>{before + 1, before + 2, before + 3}))
        << "nothing before the first frame is shown, then once a turn";
}

TEST_F(DesktopRunnerTest, AGameThatEndsBeforeTheLastFrameFailsARunThatAskedForAScreenshot) {
    testsupport::TempDir files;
    // At sixty steps a second 0.05 s passes in about three steps, well short of the ten asked for,
    // so the frame meant for the screenshot is never reached.
    scene()->scheduleOnce([](float) { engine::Director::getInstance()->end(); }, 0.05f, "end");
    RunSettings settings;
    settings.frames = 10;
    settings.fixedStep = true;
    settings.screenshotPath = files.file("never.png");
    EXPECT_EQ(_runner->run(settings), 1);
    EXPECT_FALSE(files.exists("never.png"));
    EXPECT_LT(director()->getTotalFrames(), 10u);
}

TEST_F(DesktopRunnerTest, WhileTheAnimationIsStoppedNothingSteps) {
    director()->stopAnimation();
    uint64_t before = director()->getTotalFrames();
    RunSettings settings;
    // The run returns although no step is ever counted, so this bound counts turns of the loop and
    // not the director's frames. If it waited for three director frames, the test would hang.
    settings.frames = 3;
    EXPECT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames(), before);
}

TEST_F(DesktopRunnerTest, AResizedWindowIsANewSurfaceOfItsSize) {
    // The test pumps no SDL events, so the size change is reported by hand. The new size is then
    // checked in each of the three places that hold it: the director, its surface and the runner's
    // mapping.
    SDL_SetWindowSize(_window->getWindow(), 120, 150);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(120, 150));
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), engine::Size(120, 150));
    EXPECT_EQ(_runner->getMapping().getOutputPixels(), engine::Size(120, 150));
}

}  // namespace

// A monotonic clock for the loop: each sleep ends `lateness` after its deadline.
class LateClock : public engine::MonotonicClock {
public:
    int64_t nowNanoseconds() override { return now; }
    // Notes where the sleep began and moves the clock on. Taking the later of `now` and the
    // deadline keeps time from running backwards when the deadline has passed: with now at 500, a
    // deadline of 400 and a lateness of 50 the sleep ends at 550.
    void sleepUntil(int64_t deadline) override {
        ++sleeps;
        lastSleepFrom = now;
        now = std::max(now, deadline) + lateness;
    }
    int64_t lastSleepFrom = 0;
    // Only sleepUntil() changes this, so stepping and drawing take no time on this clock.
    int64_t now = 1000000000;
    int64_t lateness = 0;
    int sleeps = 0;
};

// The runner is given the address of `_clock`, a member of this class. That is sound because
// TearDown() destroys the runner before the fixture's members go.
class PacedRunnerTest : public DesktopRunnerTest {
protected:
    void SetUp() override {
        DesktopRunnerTest::SetUp();
        // The new runner is built before the assignment destroys the old one, so attach() waits
        // until after it, when the new runner is the only one left.
        _runner = std::make_unique<desktop::DesktopRunner>(*_window, &_clock);
        _runner->attach();
    }
    LateClock _clock;
};

TEST_F(PacedRunnerTest, EachTurnSleepsToTheNextStepAndStepsOnce) {
    uint64_t before = director()->getTotalFrames();
    RunSettings settings;
    settings.frames = 30;
    // Without lateness each sleep ends exactly on its deadline, so thirty turns make thirty
    // sleeps, thirty steps and thirty frames a sixtieth of a second apart.
    settings.frameStats = true;
    ASSERT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames() - before, 30u);
    EXPECT_EQ(_clock.sleeps, 30);
    EXPECT_EQ(_runner->getFrameStats().getFramesPresented(), 30u);
    EXPECT_DOUBLE_EQ(_runner->getFrameStats().shareNear(1.0 / 60.0), 1.0);
    EXPECT_EQ(_runner->getFrameStats().getRepeatedPresents(), 0u);
    EXPECT_EQ(_runner->getFrameStats().getCatchUpPresents(), 0u);
    EXPECT_FALSE(_runner->isPacedByVsync()) << "the software renderer has no vsync";
}

TEST_F(PacedRunnerTest, ASlowMachineCatchesUpAFewStepsAFrameAndLetsTheRestGo) {
    _clock.lateness = 40000000;  // every frame ends 40 ms late: 56.7 ms a frame, 3.4 steps' worth
    uint64_t before = director()->getTotalFrames();
    int64_t start = _clock.now;
    RunSettings settings;
    settings.frames = 10;
    settings.frameStats = true;
    ASSERT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(_runner->getFrameStats().getFramesPresented(), 10u);
    EXPECT_EQ(_runner->getFrameStats().getCatchUpPresents(), 9u) << "every frame after the first caught up";
    // The last turn took its steps where its sleep began: one step at the start, then one per
    // sixtieth of a second.
    uint64_t owed = 1 + static_cast<uint64_t>((_clock.lastSleepFrom - start) * 60 / 1000000000);
    // `owed` multiplies before it divides, so just the unfinished step is dropped: a last sleep
    // that began 100 ms after the start gives 100000000 * 60 / 1000000000 = 6, and 7 with the step
    // at the start.
    EXPECT_EQ(director()->getTotalFrames() - before, owed)
        << "the logic keeps its pace though the frames do not";
    EXPECT_GT(owed, 2u * 10u) << "frames that took over three steps of time caught up";
    EXPECT_EQ(_runner->getPacer().getDroppedSteps(), 0);

    // Each stall is worth some 120 steps. No turn follows the third sleep, so two stalls count:
    // about 240 steps fall due, the two later turns take one bound's worth each, and more than 200
    // are dropped.
    _clock.lateness = 2000000000;  // a two-second stall each frame
    before = director()->getTotalFrames();
    settings.frames = 3;
    ASSERT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames() - before, 1u + 2u * engine::FramePacer::kDefaultMaxStepsPerFrame)
        << "a stall is never a burst: the first turn steps once, each later one at most the bound";
    EXPECT_GT(_runner->getPacer().getDroppedSteps(), 200);
}

TEST_F(DesktopRunnerTest, ALandscapeResizeLetterboxesTheWholeDesignAreaAtOnce) {
    // The design area (200×320) in green, and content beyond its left edge in red, as a scene
    // may place what slides in later.
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(0, 0, 200, 320), {0, 255, 0}));
    // At half scale this would land on columns 0 to 99, the whole left border. Black samples there
    // show that drawing is cut off at the design area, and not just that nothing was placed beside
    // it.
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(-200, 0, 200, 320), {255, 0, 0}));
    SDL_SetWindowSize(_window->getWindow(), 300, 160);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(director()->getDesignResolution().isLetterboxed())
        << "re-applied in the resize, before any step";
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(200, 320));
    drawFrame();
    engine::PngImage shot = capture();
    ASSERT_EQ(shot.getWidth(), 300);
    // The whole design area at half size between two 100-pixel borders.
    for (auto [x, y] : {std::pair{101, 1}, {198, 1}, {101, 158}, {198, 158}, {150, 80}})
        EXPECT_TRUE(desktoptest::near(shot.pixel(x, y), {0, 255, 0, 255}, 0)) << x << "," << y;
    for (auto [x, y] : {std::pair{50, 80}, {98, 1}, {202, 80}, {290, 150}})
        EXPECT_TRUE(desktoptest::near(shot.pixel(x, y), {0, 0, 0, 255}, 0)) << "border at " << x << "," << y;

    SDL_SetWindowSize(_window->getWindow(), 100, 160);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_FALSE(director()->getDesignResolution().isLetterboxed()) << "a phone's shape crops again";
}

TEST_F(DesktopRunnerTest, ANarrowerResizeKeepsTheRunningScenesEdgesInSightUntilTheNextScene) {
    // The scene was laid out for the whole 200x320 design area: its edges in green and blue,
    // as buttons at the screen's sides would be.
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(0, 0, 20, 320), {0, 255, 0}));
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(180, 0, 20, 320), {0, 0, 255}));
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(20, 0, 160, 320), {255, 0, 0}));
    // The width fits at 80 / 200 = 0.4 and the height at 160 / 320 = 0.5. Showing everything takes
    // the smaller factor, so the picture is 320 * 0.4 = 128 pixels high and 32 are left over for
    // the two bands.
    SDL_SetWindowSize(_window->getWindow(), 80, 160);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    drawFrame();
    engine::PngImage shot = capture();
    ASSERT_EQ(shot.getWidth(), 80);
    // The whole area at 0.4 between 16-pixel bands above and below, instead of its middle band.
    EXPECT_TRUE(desktoptest::near(shot.pixel(2, 80), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(desktoptest::near(shot.pixel(77, 80), {0, 0, 255, 255}, 0));
    for (auto [x, y] : {std::pair{40, 5}, {40, 154}})
        EXPECT_TRUE(desktoptest::near(shot.pixel(x, y), {0, 0, 0, 255}, 0)) << "band at " << x << "," << y;
    // Back from the pixel: 2 / 0.4 = 5 points across, and (80 - 16) / 0.4 = 160 points down from
    // the top, which is 320 - 160 = 160 in design space.
    EXPECT_TRUE(_runner->getMapping().pixelToDesign({2, 80}).fuzzyEquals({5, 160}, 0.01f))
        << "a click lands on what is drawn under it";

    director()->replaceScene(engine::Scene::create());  // laid out for the new window
    drawFrame();
    EXPECT_FALSE(director()->getDesignResolution().isShowingWhole());
    // Filling the window takes the larger factor, 0.5. It then shows 80 / 0.5 = 160 of the 200
    // points, 20 are cut off at each side, and the top left pixel is design (20, 320).
    EXPECT_TRUE(_runner->getMapping().pixelToDesign({0, 0}).fuzzyEquals({20, 320}, 0.01f))
        << "the next scene fills the window as a phone's would";
}

TEST_F(DesktopRunnerTest, F11TogglesFullScreenAndIsNoKeyOfTheGame) {
    struct KeyCounter : desktop::SessionObserver {
        void keyQueued(engine::KeyCode, bool) override { ++keys; }
        int keys = 0;
    } counter;
    _runner->setObserver(&counter);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so a nonzero result
    // means either kind of full screen.
    auto fullScreen = [this] {
        return (SDL_GetWindowFlags(_window->getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    _runner->handleEvent(f11);
    EXPECT_TRUE(fullScreen());
    // SDL sets `repeat` on the key-down events of a held key. Setting it back to 0 below makes a
    // fresh press, which leaves full screen again.
    f11.key.repeat = 1;
    _runner->handleEvent(f11);
    EXPECT_TRUE(fullScreen()) << "a held key toggles once";
    f11.key.repeat = 0;
    _runner->handleEvent(f11);
    EXPECT_FALSE(fullScreen());
    EXPECT_EQ(counter.keys, 0);
    _runner->setObserver(nullptr);
}
