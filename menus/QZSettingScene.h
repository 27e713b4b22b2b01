// QZSettingScene: the two sound switches and the tutorial, credits, story, rate, login and
// back buttons.
//
// Rules:
// - Each entry builds a new layer from the stored settings, so the switches always show the
//   stored state. "BGMusicMute" true means the music is ON (the key's name reads inverted).
// - Every tap sends the settings tap event ("Tap_Settings" with its sub-action):
//   "First_Homescreen" for the installation's first menu tap, "Homescreen" afterwards.
// - Offline, rate and login show the message box and change nothing.
// - The rate button opens the store page of QZShareAddresses::current(), the app's one
//   setting for its store address.
// - The back button and the Back key lead home; other keys are ignored.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/QZSocialShareLayer.h"

class QZSettingScene : public engine::Layer {
public:
    static constexpr const char* kMusicOnFrame = "QZMusicIcon.png";
    static constexpr const char* kMusicOffFrame = "QZMusicIconOff.png";
    static constexpr const char* kSoundOnFrame = "QZSoundIcon.png";
    static constexpr const char* kSoundOffFrame = "QZSoundIconOff.png";
    static constexpr const char* kLogoutText = " LOGOUT";
    static constexpr const char* kLoginText = " LOGIN";
    static constexpr const char* kOfflineMessage = "No Internet Connection!";
    static constexpr const char* kOfflineTitle = "Make sure your device is connected to the internet.";
    static constexpr float kRefreshDelay = 0.1f;   // seconds from a login to the rebuilt scene
    static constexpr float kSwitchesDelay = 0.3f;  // seconds before the switches' entrance
    static constexpr const char* kSettingsSheet = "UI/QZHomeStorySettingUI.plist";
    static constexpr const char* kCommonSheet = "UI/QZPauseReviveCommonUI.plist";

    static engine::Scene* createScene();
    static QZSettingScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Background, title, the two switches, the five buttons and back.
    void settingSceneUI();
    // Flip a switch: the sound, the stored key, the image.
    void musicStatusChange();
    void volumeStatusChange();
    // The switches' entrance, 0.3 s after the build.
    void addingMusicBtnsAfterDelay();
    void onclickTotorial();
    void onclickCredits();
    void onClickStory();
    void onClickRateGame();
    void onclickLogout();
    void onclickBackBtn();
    // Replaces the running scene with a new settings scene.
    void refreshScene();
    // The login label shows the kit's login state (called by each login answer).
    void showLoginState();
    // Back leads home; other keys are ignored.
    void onKeyReleased(engine::KeyCode key);

    // Analytics builders; they forward to QZAnalyticsEvents.
    void QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction);
    void QZTDEvents_Homescreen(const std::string& action, const std::string& subAction);

    bool isMusicOn() const { return _musicOn; }
    bool isSoundOn() const { return _soundOn; }
    engine::ui::Button* musicButton() const { return _musicButton.get(); }
    engine::ui::Button* soundButton() const { return _soundButton.get(); }
    engine::Label* loginLabel() const { return _loginLabel.get(); }

private:
    QZSettingScene() = default;

    void sendSettingsTap(const std::string& subAction);
    void addTitle();
    // The two switch columns; returns the sound column (the buttons stack under it).
    engine::Node* addSwitchColumns(float titleHeight);
    void addButtons(engine::Node* soundColumn);
    engine::ui::Button* makeSwitch(const char* frame, engine::Node* column);
    void registerBackKey();

    bool _musicOn = false;
    bool _soundOn = true;
    engine::RefPtr<engine::ui::Button> _musicButton;
    engine::RefPtr<engine::ui::Button> _soundButton;
    engine::RefPtr<QZSocialShareLayer> _socialShare;
    engine::RefPtr<engine::Label> _loginLabel;
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};
