// QZHomeScene: the main menu between runs.
//
// Six buttons: play, free hearts (a rewarded video worth 100 hearts), store, settings,
// leaderboard and achievements; the Back key opens the exit popup. On the first home visit of
// a launch a popup may explain the runtime permissions and then ask the system for them.
// Rules that must hold:
// - One popup at a time (congrats 190, exit 200, permissions 201, children of the layer);
//   each blocks the menu through disableAllButtons().
// - Leaderboard and achievements set the games-services guard for 0.5 s; while it is set,
//   play, leaderboard and achievements do nothing.
// - The free hearts are granted only for a video started here (the pending flag), once per
//   finished video; its close notification is then ignored. A close alone grants nothing.
//   A finish notification with no video pending here is ignored.
// - The permission check runs while the registry's `shouldCheckPermissions` is set, which it
//   clears: at most once per launch. OK (or Back) requests the permissions once.
// - Every entry builds a new layer; all flags start false.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"

class QZHomeScene : public engine::Layer {
public:
    static constexpr int kCongratsPopupTag = 190;
    static constexpr int kExitPopupTag = 200;
    static constexpr int kPermissionPopupTag = 201;
    static constexpr int kFreeHeartsReward = 100;
    static constexpr float kGamesServicesGuard = 0.5f;  // seconds
    static constexpr float kFreeHeartsReenable = 0.5f;  // seconds
    static constexpr float kRewardDelay = 0.05f;        // seconds from the finish to the reward
    static constexpr const char* kHomeSheet = "UI/QZHomeStorySettingUI.plist";
    static constexpr const char* kCommonSheet = "UI/QZPauseReviveCommonUI.plist";
    // What the registry's `previousSceneName` says when the shop opens from here.
    static constexpr const char* kShopOpenedFrom = "Home";

    static engine::Scene* createScene();
    static QZHomeScene* create();
    ~QZHomeScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The effects and music follow the stored switches.
    void volumeControlInit();
    void bgMusicControlInit();
    // The title animation and the six buttons.
    void initialiseUI();

    // Buttons: a new run (not during the guard); the shop; the settings; the free-hearts video;
    // the leaderboard and the achievements (each sets the 0.5 s guard).
    void onClickOfPlayBtn();
    void onClickShopBtn();
    void onClickSettingBtn();
    void onClickFreeheartsBtn();
    void onClikLeaderBoardBtn();
    void onClikAchievementBtn();
    void disableAllButtons();
    void enableAllButtons();
    // Ends the games-services guard.
    void enableButtonForLeaderAchiveAfterDelay();

    // The 100-hearts popup (190): open, close (tap sound), and the reward that opens it.
    void qzHome_congratsPopupForFreeHeartFromAd();
    void qzHome_removeCongratsPopup();
    void qzHomeShowPopUPOnFreeHeartsAdsAfterDelay();

    // The exit popup (200): open, close ("NO"), "YES", and ending the app.
    void exitFromgamePopup();
    void removeExitFromGamepopup();
    void oncliclExitFromGame();
    void quitTheGame();

    // The permission popup (201): the once-per-launch check, open, OK, the system request.
    void tocheckToDisplayAccessPermissionOrNot();
    void displayAccessPermission();
    void onlickDisplayAccessPermissionBtn();
    void callRequestPermisionInAndroid();

    // The two video notifications (the object is ignored).
    void onVideoFinishCallBack(engine::Ref* object);
    void onVideoCloseCallBack(engine::Ref* object);
    // The Back key (released): the first matching popup rule, else the exit popup.
    void onKeyReleased(engine::KeyCode key);

    // Analytics builders; they forward to QZAnalyticsEvents.
    void QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction);
    void QZTDEvents_Homescreen(const std::string& action, const std::string& subAction);
    void QZTDEvents_Leaderboard(const std::string& action, const std::string& typeOfLb,
                                const std::string& period);
    void QZTDEvents_Ads(const std::string& adType, const std::string& videoType, const std::string& action,
                        const std::string& adCrash, const std::string& adLocation);

    // State, for the tests and the driver's report.
    bool isFreeHeartsVideoPending() const { return _freeHeartsVideoPending; }
    bool isCongratsPopupOpen() const { return _congratsPopupOpen; }
    bool isExitPopupOpen() const { return _exitPopupOpen; }
    bool isPermissionPopupOpen() const { return _permissionPopupOpen; }
    bool isGamesServicesOpening() const { return _gamesServicesOpening; }
    engine::MenuItemSprite* playButton() const { return _play.get(); }
    engine::MenuItemSprite* storeButton() const { return _store.get(); }
    engine::MenuItemSprite* settingsButton() const { return _settings.get(); }
    engine::MenuItemSprite* freeHeartsButton() const { return _freeHearts.get(); }
    engine::MenuItemSprite* achievementsButton() const { return _achievements.get(); }
    engine::MenuItemSprite* leaderboardButton() const { return _leaderboard.get(); }

private:
    QZHomeScene() = default;

    // The home tap event: "First_Homescreen" the first time of the installation.
    void sendHomeTap(const std::string& action);
    engine::MenuItemSprite* makeButton(const char* frame, void (QZHomeScene::*handler)());
    void addTitleAnimation();
    void addFreeHeartsButton();
    void addBottomRow();
    void registerBackKey();
    void observeVideos();
    void stopObservingVideos();
    void addPermissionLines(engine::Node* popup);

    engine::RefPtr<engine::MenuItemSprite> _play;
    engine::RefPtr<engine::MenuItemSprite> _store;
    engine::RefPtr<engine::MenuItemSprite> _settings;
    engine::RefPtr<engine::MenuItemSprite> _freeHearts;
    engine::RefPtr<engine::MenuItemSprite> _achievements;
    engine::RefPtr<engine::MenuItemSprite> _leaderboard;
    bool _freeHeartsVideoPending = false;
    bool _congratsPopupOpen = false;
    bool _exitPopupOpen = false;
    bool _rewardPending = false;  // a watched video's reward waits out kRewardDelay
    bool _videoFinished = false;  // the close that follows a finish is ignored
    bool _permissionPopupOpen = false;
    bool _permissionRequested = false;
    bool _gamesServicesOpening = false;
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};
