#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
    std::vector<std::string> calls;
};

class DesktopRunnerTest : public desktoptest::WindowFixture {
protected:
    void TearDown() override {
        engine::AudioPlayer::setBackend(nullptr);
        desktoptest::WindowFixture::TearDown();
    }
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
    _runner->step(0.5f);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), director()->getAnimationInterval())
        << "the first step after the return does not see the time away";
}

TEST_F(DesktopRunnerTest, MusicPlayingWhenMinimisedPausesAndResumesButMusicTheGamePausedStaysPaused) {
    testsupport::TempDir files;
    std::string clip = files.write("music.wav", "RIFF");
    for (bool pausedByGame : {false, true}) {
        SCOPED_TRACE(pausedByGame ? "paused by the game" : "playing");
        engine::AudioPlayer::setBackend(nullptr);
        engine::AudioPlayer::playBackgroundMusic(clip, true);
        unsigned effect = engine::AudioPlayer::playEffect(clip, true);
        if (pausedByGame) engine::AudioPlayer::pauseBackgroundMusic();

        windowEvent(SDL_WINDOWEVENT_MINIMIZED);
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

    director()->reset();
    ASSERT_FALSE(director()->isEnded());
    engine::Platform::quit();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(_runner->run(RunSettings{}), 0) << "an ended game runs no frame";
}

TEST_F(DesktopRunnerTest, ABoundedRunStepsEachFrameByTheIntervalAndWritesTheLastOne) {
    testsupport::TempDir files;
    scene()->addChild(desktoptest::FlatQuad::create(engine::Rect(0, 0, 100, 320), {0, 255, 0}));
    RunSettings settings;
    settings.frames = 5;
    settings.fixedStep = true;
    settings.screenshotPath = files.file("last.png");
    uint64_t before = director()->getTotalFrames();
    double time = director()->getTotalTime();

    EXPECT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames(), before + 5);
    EXPECT_NEAR(director()->getTotalTime() - time, 5.0 * director()->getAnimationInterval(), 1e-6);
    desktop::PngImage shot;
    std::string error;
    ASSERT_TRUE(desktop::PngImage::read(settings.screenshotPath, shot, &error)) << error;
    EXPECT_TRUE(desktoptest::near(shot.pixel(10, 80), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(desktoptest::near(shot.pixel(90, 80), {0, 0, 0, 255}, 0));

    settings.screenshotPath = files.file("no/folder/last.png");
    EXPECT_EQ(_runner->run(settings), 1) << "a screenshot that cannot be written fails the run";
}

TEST_F(DesktopRunnerTest, AGameThatEndsBeforeTheLastFrameFailsARunThatAskedForAScreenshot) {
    testsupport::TempDir files;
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
    settings.frames = 3;
    EXPECT_EQ(_runner->run(settings), 0);
    EXPECT_EQ(director()->getTotalFrames(), before);
}

TEST_F(DesktopRunnerTest, AResizedWindowIsANewSurfaceOfItsSize) {
    SDL_SetWindowSize(_window->getWindow(), 120, 150);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(120, 150));
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), engine::Size(120, 150));
    EXPECT_EQ(_runner->getMapping().getOutputPixels(), engine::Size(120, 150));
}

}  // namespace
