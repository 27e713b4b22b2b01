// The settings scene: the two switches stored and shown, the tutorial replay, rate and login
// online and offline, the way to the story, the credits and home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/Platform.h"
#include "engine/ui/Sprite.h"
#include "kit/PluginFacebook.h"
#include "menus/QZCreditsScene.h"
#include "menus/QZHomeScene.h"
#include "menus/QZSettingScene.h"
#include "menus/QZStoryScene.h"
#include "platform/QZShareAddresses.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "tests/menus/MenuFixture.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// The bridge query that decides whether rate and login may proceed: tests that answer it true run
// online, and the offline test leaves it unanswered. Each test opens a settings scene through
// openSettings, taps a button or calls its handler, and steps frames so that a scene change or
// login can take effect. It then reads the stored settings, the recorded platform calls or the
// scene now running.
constexpr const char* kOnline = "BaseConnection.isConnectedToNetwork";

class SettingSceneTest : public MenuFixture {
protected:
    // Events and platform calls are dropped only after the 70 frames, so whatever the opening
    // itself sends is gone and a test can count from zero. Once another scene is shown, fetch the
    // scene again with running instead of using the old pointer.
    QZSettingScene* openSettings() {
        show(QZSettingScene::createScene());
        step(70);
        takeEvents();
        engine::Platform::clearCalls();
        return running<QZSettingScene>();
    }
    // True when the button's normal image shows the sprite frame `name`.
    static bool shows(engine::ui::Button* button, const std::string& name) {
        // Frames are compared by identity, which works because the cache hands out one shared
        // frame per name. The null check keeps an unknown name from matching a button that has no
        // frame either.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
        return frame != nullptr && button->getNormalImage()->getSpriteFrame() == frame;
    }
};

// Each switch: what the store held, what the button shows, and after one tap.
struct SwitchCase {
    const char* what;
    // Holds the raw value, not "on" or "off" as the name suggests: BGMusicMute set to true goes
    // with playing music and the plain music icon.
    const settings::BoolSetting* key;
    bool stored;
    bool music;  // the music switch, else the sound switch
    const char* shownBefore;
    const char* shownAfter;
};

TEST_F(SettingSceneTest, TheSwitchesShowTheStoredStateAndStoreTheFlip) {
    const SwitchCase cases[] = {
        {"music off", &settings::BGMusicMute, false, true, "QZMusicIconOff.png", "QZMusicIcon.png"},
        {"music on", &settings::BGMusicMute, true, true, "QZMusicIcon.png", "QZMusicIconOff.png"},
        {"sound off", &settings::BGVolumeEnable, false, false, "QZSoundIconOff.png", "QZSoundIcon.png"},
        {"sound on", &settings::BGVolumeEnable, true, false, "QZSoundIcon.png", "QZSoundIconOff.png"},
    };
    for (const SwitchCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Runs the fixture's setup again for each row, so that no row inherits the settings or the
        // scene of the row before.
        MenuFixture::SetUp();
        // Must come before openSettings, because the icon is checked against the value stored when
        // the scene opens.
        row.key->set(row.stored);
        QZSoundManager::create()->addingBgMusic();  // as the home left it
        // Brings the player in line with the setting. Without it the "music off" row would start
        // with music playing, and the playing check after the tap would pass even if the tap did
        // nothing.
        if (!settings::BGMusicMute.get()) QZSoundManager::create()->DisableBgMusic();
        QZSettingScene* scene = openSettings();
        engine::ui::Button* button = row.music ? scene->musicButton() : scene->soundButton();
        EXPECT_TRUE(shows(button, row.shownBefore));
        // The counter runs on across rows, so only the difference around the tap is meaningful.
        int tapsBefore = tapSounds();
        tapOn(button);
        EXPECT_EQ(row.key->get(), !row.stored);
        EXPECT_TRUE(shows(button, row.shownAfter));
        // Switching effects off is silent; every other flip taps.
        bool silent = !row.music && row.stored;
        EXPECT_EQ(tapSounds() - tapsBefore, silent ? 0 : 1);
        if (row.music) {
            // After the flip the player must match the new value: the row stored as false ends
            // with music playing, the row stored as true with silence.
            EXPECT_EQ(engine::AudioPlayer::isBackgroundMusicPlaying(), !row.stored);
        }
        std::vector<SentEvent> events = takeEvents();
        // Stops the test here when nothing was sent, since back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(hasPair(events.back(), "Sub_Action", row.music ? "Tap_BGMusic" : "Tap_GameVolume"));
        EXPECT_TRUE(hasPair(events.back(), "Action", "Tap_Settings"));

        scene = openSettings();  // a new visit shows the stored state
        EXPECT_TRUE(shows(row.music ? scene->musicButton() : scene->soundButton(), row.shownAfter));
    }
}

TEST_F(SettingSceneTest, TheTutorialButtonArmsTheTutorialEvenAfterItEndedAndStartsARun) {
    // The state a finished tutorial leaves: ended, not due, and at a step other than 0 so that the
    // reset to 0 shows.
    settings::IsTutorialEnded.set(true);
    settings::ShouldDisplayTutorial.set(false);
    settings::TutorialNum.set(12);
    QZSettingScene* scene = openSettings();
    scene->onclickTotorial();
    EXPECT_EQ(settings::TutorialNum.get(), 0);
    EXPECT_TRUE(settings::IsTutorialEnded.get());
    step();
    // Fatal, because the next check reaches through the game manager of the run that has to exist
    // by now.
    ASSERT_NE(running<QZGameScene>(), nullptr);
    EXPECT_TRUE(QZGameManager::current()->tutorialManager->isTutorialActive);
    EXPECT_FALSE(settings::ShouldDisplayTutorial.get());  // the run consumed it
}

// Offline, rate and login both show the message box and change nothing.
TEST_F(SettingSceneTest, RateAndLoginOfflineShowTheMessageBox) {
    QZSettingScene* scene = openSettings();
    scene->onClickRateGame();
    scene->onclickLogout();
    step(10);
    const std::vector<engine::PlatformCall>& calls = engine::Platform::calls();
    // One call per handler; openSettings cleared whatever came before.
    ASSERT_EQ(calls.size(), 2u);
    for (const engine::PlatformCall& call : calls) {
        EXPECT_EQ(call.name, "messageBox");
        EXPECT_EQ(call.first, "No Internet Connection!");
        EXPECT_EQ(call.second, "Make sure your device is connected to the internet.");
    }
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    EXPECT_EQ(running<QZSettingScene>(), scene);
}

TEST_F(SettingSceneTest, RateOnlineOpensTheStorePageSetting) {
    JavaDoubles::answerBoolean(kOnline, true);
    // A copy, because current() gives access to state shared by the whole process. It is put back
    // before the first ASSERT, which would leave the function early and let the test address leak
    // into later tests.
    QZShareAddresses saved = QZShareAddresses::current();
    QZShareAddresses::current().storePage = "https://store.example/brontail";
    openSettings()->onClickRateGame();
    QZShareAddresses::current() = saved;
    ASSERT_EQ(engine::Platform::calls().size(), 1u);
    EXPECT_EQ(engine::Platform::calls()[0].name, "openURL");
    EXPECT_EQ(engine::Platform::calls()[0].first, "https://store.example/brontail");
}

TEST_F(SettingSceneTest, LoginOnlineRebuildsTheSceneWithTheNewLabel) {
    JavaDoubles::answerBoolean(kOnline, true);
    kit::PluginFacebook::init();
    // With no delay the answer comes within the ten frames below, which must also span the rebuild
    // timer.
    kit::PluginFacebook::setLoginDelay(0.0f);
    QZSettingScene* scene = openSettings();
    EXPECT_EQ(scene->loginLabel()->getString(), " LOGIN");
    scene->onclickLogout();
    step(10);  // the login completes, then the 0.1 s rebuild
    ASSERT_TRUE(kit::PluginFacebook::isLoggedIn());
    QZSettingScene* rebuilt = running<QZSettingScene>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, scene);
    EXPECT_EQ(rebuilt->loginLabel()->getString(), " LOGOUT");
    // The same handler logs out when a session exists. This takes effect within one frame, while
    // the login needed ten.
    rebuilt->onclickLogout();
    step();
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    // Asks for the running scene again, so the check holds whether or not the logout replaced it.
    EXPECT_EQ(running<QZSettingScene>()->loginLabel()->getString(), " LOGIN");
}

// The label follows the kit's answer whenever it comes: before the 0.1 s rebuild, after it
// (the rebuilt scene hears it), or a failure that leaves it at " LOGIN".
TEST_F(SettingSceneTest, TheLoginLabelFollowsTheKitsAnswerWheneverItComes) {
    const struct {
        const char* name;
        float loginDelay;
        bool succeeds;
        const char* label;
    } cases[] = {{"answer before the rebuild", 0.05f, true, " LOGOUT"},
                 {"answer after the rebuild", 0.2f, true, " LOGOUT"},
                 {"answer long after", 1.5f, true, " LOGOUT"},
                 {"a failed login", 0.2f, false, " LOGIN"}};
    JavaDoubles::answerBoolean(kOnline, true);
    kit::PluginFacebook::init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that succeeded leaves a session behind; without this, onclickLogout would log out
        // in the next row instead of starting a login.
        kit::PluginFacebook::logout();
        kit::PluginFacebook::setLoginDelay(c.loginDelay);
        kit::PluginFacebook::setLoginOutcome(c.succeeds);
        QZSettingScene* scene = openSettings();
        scene->onclickLogout();
        // 0.15 s lies past the 0.1 s rebuild but before the 0.2 s answers, so only the 0.05 s row
        // has its answer by now.
        advance(0.15);  // the rebuild
        EXPECT_NE(running<QZSettingScene>(), scene);
        // Goes well past the answer in every row: with a delay of 1.5 s this adds 1.6 s, 1.75 s
        // after the tap in total.
        advance(c.loginDelay + 0.1);
        ASSERT_EQ(kit::PluginFacebook::isLoggedIn(), c.succeeds);
        EXPECT_EQ(running<QZSettingScene>()->loginLabel()->getString(), c.label);
    }
}

// Where each button leads, and the Back key.
TEST_F(SettingSceneTest, TheButtonsAndBackLeadToTheirScenes) {
    openSettings()->onClickStory();
    step();
    EXPECT_NE(running<QZStoryScene>(), nullptr);
    openSettings()->onclickCredits();
    step();
    EXPECT_NE(running<QZCreditsScene>(), nullptr);
    openSettings()->onclickBackBtn();
    step();
    EXPECT_NE(running<QZHomeScene>(), nullptr);
    openSettings();
    pressKey(engine::KeyCode::Enter);
    EXPECT_NE(running<QZSettingScene>(), nullptr) << "other keys are ignored";
    // Counted after Enter, so the difference below belongs to Back alone, which must sound exactly
    // once.
    int taps = tapSounds();
    pressKey(engine::KeyCode::Back);
    step();
    EXPECT_NE(running<QZHomeScene>(), nullptr);
    EXPECT_EQ(tapSounds() - taps, 1);
}

}  // namespace
