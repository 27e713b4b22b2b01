// QZShopScene: hearts buy permanent power-up upgrades; rewarded videos give a free first
// level or 100 hearts.
//
// One scene: a title, a panel holding a horizontally scrolling row of four upgrade columns
// (wingy heart, shield, super blast, hearty heart), a free-hearts side column, a balance side
// column and a back button home.
// Rules that must hold:
// - The balance is the stored "availableDiamonds"; levels live in QZPowerUpUpgradeManager.
//   The shop only raises a level by one.
// - A purchase checks the balance before it spends, so it never drives the balance below
//   zero; the "Buy" analytics event goes out on every tap, also when the purchase fails.
// - A column's entry in "Plist/PowerupUpgradeDetails.plist" is the one for its level, or the
//   last one when the level is at or beyond the table; past the last entry there is no buy
//   button. The file is read afresh at every page build and video upgrade.
// - Levels run from 0 to kTopLevel (the bars' maximum, and the run's meters): at the top no
//   buy button shows and no purchase is made, whatever the table offers beyond it.
// - A purchase rebuilds the page and then restores the scroll side the player was on.
// - Video flags are cleared only by a finish notification, which credits the first pending
//   one in the order wingy heart, shield, super blast, hearty heart, free hearts; a finish
//   with nothing pending is ignored. A close notification grants nothing.
// - Every entry builds a new scene; all flags start false.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

class QZShopScene : public engine::Scene, public engine::ui::ScrollViewDelegate {
public:
    static constexpr const char* kUpgradeFile = "Plist/PowerupUpgradeDetails.plist";
    static constexpr const char* kStoreSheet = "UI/QZStoreUI.plist";
    static constexpr const char* kCommonSheet = "UI/QZPauseReviveCommonUI.plist";
    static constexpr int kBackgroundTag = 102;
    static constexpr int kCongratsPopupTag = 184;
    static constexpr int kFirstWatchAdTag = 180;  // 180-183 in column order
    static constexpr int kTopLevel = 4;           // a power-up's last level: it is complete
    static constexpr int kBarMaximum = kTopLevel;
    static constexpr int kFreeHeartsReward = 100;
    static constexpr float kRewardDelay = 0.05f;  // seconds from the finish to the reward
    static constexpr const char* kOpenedFromStore = "Store_Scene";

    // The four columns, in their order on the page.
    enum PowerUp { WingyHeart, Shield, SuperBlast, HeartyHeart, kPowerUpCount };

    static QZShopScene* createScene();
    ~QZShopScene() override;

    void onEnter() override;
    void onExit() override;

    // The fixed parts: background and back button; title, panel and tab; the two side columns.
    void initialiseUI();
    void storeCommonUI();
    void watchAdForFreeHeart_TotalHeartCollected_Label();
    // (Re)builds the upgrade page inside the panel; the tab's handler too.
    void onclickPowerUpButton();

    // Buy the next level with hearts.
    void onClickWingyHeartUpgrade();
    void onClickShieldUpgrade();
    void onClickSuperBlastUpgrade();
    void onClickHeartyHeartUpgrade();
    // Watch a video for a free first level.
    void onclickWingsWatchAddBtn();
    void onClickShieldWatchAdBtn();
    void onClickSuperBlastWatchAdBtn();
    void onClick_heartyHeart_WatchAdBtn();
    // Watch a video for 100 hearts (not while the popup shows).
    void onClickWatchAdFoDiamonds();

    // The video notifications: a finish credits the first pending reward; a close only reports.
    void onVideoFinishCallBack(engine::Ref* object);
    void onVideoCloseCallBack(engine::Ref* object);
    // The new balance and the congrats popup (184), 0.05 s after the free hearts.
    void showPopUPOnFreeHeartsAdsAfterDelay();
    void congratsPopupForFreeHeartFromAd();
    void removeCongratsPopup();

    // The arrow follows the end reached; a tap jumps to the other end; after a purchase the
    // saved inner-container x picks the end to return to.
    void scrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType event);
    void onClickOfArrow();
    void onPurchaseSetSlider(float x);
    // Stores "isAllPowerUpUpgraded" once every level is at least 4.
    void checkAllPowerUpUpdated();
    // Home (with the "Back" event); the Back key the same without it, not under the popup.
    void onClickBack();
    void onKeyReleased(engine::KeyCode key);

    // Analytics builders; they forward to QZAnalyticsEvents.
    void QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction);
    void QZTDEvents_Non_IAP(const std::string& action, int currentValue, const std::string& upgradeType,
                            int upgradeValue);
    void QZTDEvents_Ads(const std::string& adType, const std::string& videoType, const std::string& action,
                        const std::string& adCrash, const std::string& adLocation);

    // State, for the tests and the driver's report.
    static int levelOf(PowerUp powerUp);
    int32_t costOf(PowerUp powerUp) const { return _columns[powerUp].cost; }
    bool isVideoPending(PowerUp powerUp) const { return _columns[powerUp].videoPending; }
    bool isFreeHeartsVideoPending() const { return _freeHeartsVideoPending; }
    bool isPopupOpen() const { return _popupOpen; }
    engine::ui::ScrollView* scrollView() const { return _scroll.get(); }
    engine::MenuItemSprite* arrowButton() const { return _arrow.get(); }
    bool isArrowMirrored() const;
    engine::Label* balanceLabel() const { return _balanceLabel.get(); }
    engine::MenuItemSprite* buyButton(PowerUp powerUp) const { return _columns[powerUp].buy.get(); }
    engine::Menu* watchAdMenu(PowerUp powerUp) const { return _columns[powerUp].watchAd.get(); }
    engine::ui::Slider* upgradeBar(PowerUp powerUp) const { return _columns[powerUp].bar.get(); }
    engine::Label* costLabel(PowerUp powerUp) const { return _columns[powerUp].costLabel.get(); }
    engine::MenuItemSprite* freeHeartsButton() const { return _freeHeartsButton.get(); }
    engine::MenuItemSprite* backButton() const { return _backButton.get(); }

private:
    struct Column {
        engine::RefPtr<engine::Sprite> sprite;
        engine::RefPtr<engine::ui::Slider> bar;
        engine::RefPtr<engine::MenuItemSprite> buy;
        engine::RefPtr<engine::Label> costLabel;
        engine::RefPtr<engine::Menu> watchAd;
        int32_t cost = 0;
        int lastLevel = 0;  // entries − 1
        bool videoPending = false;
    };

    QZShopScene() = default;
    bool initShop();

    void addTitle();
    void addPanelAndTab();
    void addTab();
    void addBackButton();
    void addScrollAndArrow();
    void buildColumn(PowerUp powerUp, const engine::ValueMap& table, float x);
    // Buys the next level with hearts, when the balance covers it.
    void buy(PowerUp powerUp);
    // A free first level by video.
    void watchVideoFor(PowerUp powerUp);
    // A finished video for a power-up: its level up, no hearts spent.
    void grantVideoUpgrade(PowerUp powerUp, const engine::ValueMap& table);
    void showBalance();
    void setArrowMirrored(bool mirrored);
    void leave();
    void observeVideos();

    bool _freeHeartsVideoPending = false;
    bool _popupOpen = false;
    engine::Vec2 _titleRestingPosition;
    engine::RefPtr<engine::Sprite> _panel;
    engine::RefPtr<engine::Sprite> _title;
    engine::RefPtr<engine::MenuItemSprite> _tab;
    engine::RefPtr<engine::ui::ScrollView> _scroll;
    engine::RefPtr<engine::MenuItemSprite> _arrow;
    engine::RefPtr<engine::Label> _balanceLabel;
    engine::RefPtr<engine::MenuItemSprite> _freeHeartsButton;
    engine::RefPtr<engine::MenuItemSprite> _backButton;
    std::array<Column, kPowerUpCount> _columns;
    float _savedScrollX = 0.0f;
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};
