// The background and foreground sequence every backend shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/PlistReader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/TouchInput.h"
#include "engine/scene/Layer.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/HeadlessAudioBackend.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AudioPlayer;

// Records the lifecycle calls, and whether the players were already paused when each came.
class LifecycleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    // The music state is read at the moment of the call, so the recorded text shows whether the
    // players were paused before or after the application was told.
    void applicationDidEnterBackground() override {
        calls.push_back(std::string("background, music ") +
                        (AudioPlayer::isBackgroundMusicPlaying() ? "on" : "off"));
    }
    void applicationWillEnterForeground() override {
        calls.push_back(std::string("foreground, music ") +
                        (AudioPlayer::isBackgroundMusicPlaying() ? "on" : "off"));
    }
    std::vector<std::string> calls;
};

// Joins a lifecycle to the real director's event dispatcher and a headless audio backend, so the
// tests can follow one move to the background through sound, touches, settings and the
// application's own callbacks.
class AppLifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioPlayer::setBackend(nullptr);  // a fresh headless backend
    }
    void TearDown() override {
        // The backend is shared by the whole process; replacing it keeps this test's sounds out of
        // the next one.
        AudioPlayer::setBackend(nullptr);
        EngineFixture::TearDown();
    }

    // The cast holds because SetUp leaves the default headless backend in place. The id must come
    // from a playEffect() call of the same test, as the result of effect() is dereferenced
    // unchecked.
    engine::HeadlessAudioBackend::EffectStatus effectStatus(unsigned id) {
        return static_cast<engine::HeadlessAudioBackend&>(AudioPlayer::backend()).effect(id)->status;
    }

    // Members are built in the order written, and two of them depend on it: clip is written
    // through files, and lifecycle is given touches.
    testsupport::TempDir files;
    // No test here listens to samples; what counts is that the path names a file that exists.
    std::string clip = files.write("theme.wav", "RIFF");
    LifecycleApplication app;
    engine::TouchInput touches{engine::Director::getInstance()->getEventDispatcher()};
    engine::AppLifecycle lifecycle{touches};
};

TEST_F(AppLifecycleTest, EachMoveIsHeardOnceWithThePlayersAlreadyPausedOrResumed) {
    AudioPlayer::playBackgroundMusic(clip, true);
    unsigned effect = AudioPlayer::playEffect(clip, true);
    lifecycle.enterForeground();  // a return at start-up: already there
    lifecycle.enterBackground();
    lifecycle.enterBackground();
    EXPECT_TRUE(lifecycle.isInBackground());
    EXPECT_EQ(effectStatus(effect), engine::HeadlessAudioBackend::EffectStatus::Paused);
    lifecycle.enterForeground();
    EXPECT_EQ(effectStatus(effect), engine::HeadlessAudioBackend::EffectStatus::Playing);
    lifecycle.enterForeground();
    EXPECT_FALSE(lifecycle.isInBackground());
    // Five moves leave two entries, as repeated ones are ignored. "off" and then "on" show that
    // the players are paused before the application hears of the background and resumed before it
    // hears of the return.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background, music off", "foreground, music on"}));
}

TEST_F(AppLifecycleTest, MusicTheGamePausedItselfStaysPausedOnReturn) {
    AudioPlayer::playBackgroundMusic(clip, true);
    // The music is already paused when the background comes, so the lifecycle must not take it for
    // something it paused itself and has to resume.
    AudioPlayer::pauseBackgroundMusic();
    lifecycle.enterBackground();
    lifecycle.enterForeground();
    EXPECT_FALSE(AudioPlayer::isBackgroundMusicPlaying());
}

// The pause popup holds the wings and the super-blast meter: coming back must not start them.
TEST_F(AppLifecycleTest, ALoopTheGamePausedItselfStaysPausedOnReturn) {
    // Two loops of the same clip differ just in who paused them, so the decision to resume has to
    // be kept per effect and not per file.
    unsigned held = AudioPlayer::playEffect(clip, true);
    unsigned running = AudioPlayer::playEffect(clip, true);
    AudioPlayer::pauseEffect(held);
    lifecycle.enterBackground();
    lifecycle.enterForeground();
    EXPECT_EQ(effectStatus(held), engine::HeadlessAudioBackend::EffectStatus::Paused);
    EXPECT_EQ(effectStatus(running), engine::HeadlessAudioBackend::EffectStatus::Playing);
}

TEST_F(AppLifecycleTest, GoingToTheBackgroundCancelsTheTouchesInProgress) {
    std::vector<std::string> heard;
    auto* layer = engine::Layer::create();
    scene()->addChild(layer);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The comma expression records the call and returns true, which claims the touch; a listener
    // that declined it would not be told of its end.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return heard.push_back("began"), true; };
    listener->onTouchCancelled = [&](engine::Touch*, engine::Event*) { heard.push_back("cancelled"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // No matching pointer-up follows, so the touch can end only through the move to the
    // background.
    touches.pointerDown(3, engine::Vec2(100, 100));
    lifecycle.enterBackground();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
    // The input must also forget the pointer, or it would stay held after the return with no
    // release to come.
    EXPECT_EQ(touches.heldCount(), 0u);
}

// What the store still holds back (the launch's sets before the first frame) is written as the
// app leaves the screen: a backgrounded app may be killed without notice.
TEST_F(AppLifecycleTest, TheBackgroundWritesWhatTheStoreHoldsBack) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // Hides the fixture's member of the same name, so the settings file goes into a directory that
    // lasts for this test alone.
    testsupport::TempDir files;  // a store of its own, whatever an earlier test left open
    // The store is shared across tests, so its path is kept and opened again at the end, before
    // the temporary directory goes.
    const std::string previous = store.getFilePath();
    store.openFile(files.path() + "settings.plist");
    store.deferToNextBatch();
    store.setIntegerForKey("availableDiamonds", 321);
    // Counted after the set, so the one write expected below belongs to the background and not to
    // the set itself.
    const long before = store.writeCount();
    lifecycle.enterBackground();
    EXPECT_EQ(store.writeCount(), before + 1);
    // Read back from the disk by a separate reader: the store would answer 321 from memory even if
    // nothing had been written.
    EXPECT_EQ(engine::PlistReader().readFile(store.getFilePath(), nullptr).find("availableDiamonds"),
              engine::Value(321));
    store.openFile(previous);
}

}  // namespace
