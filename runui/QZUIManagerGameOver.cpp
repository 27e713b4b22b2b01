// QZUIManager's game-over popup: the run's score and the high score, replay, home,
// leaderboard, the shop's upgrades and the two shares, and the panels of hearts collected.
#include <initializer_list>
#include <string>

#include "app/QZMainDataManager.h"
#include "app/QZScreenCover.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/services/Platform.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "menus/QZHomeScene.h"
#include "menus/QZShopScene.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZUILayout.h"
#include "runui/QZUIManager.h"
#include "runui/QZUIPopupParts.h"
#include "world/QZCollectibleManager.h"
#include "world/QZNodeActions.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"

namespace {

using namespace runui;

constexpr const char* kGameOverFrame = "GameOverPopup.png";
constexpr int kGameOverZOrder = 101;
constexpr const char* kGameOverTitle = "GAME OVER";
constexpr float kGameOverTitleSize = 60.0f;
constexpr float kGameOverTitleWidth = 500.0f;
constexpr engine::Color4B kGameOverTitleOutline{125, 5, 158, 255};
constexpr const char* kLongNumber = "365984125836";  // the value labels' first text
constexpr float kRunScoreSize = 40.0f;
// These positions are fractions of the popup's content size, passed through inside(), so they
// follow the frame image if its size changes.
constexpr engine::Vec2 kRunScoreAt{0.48f, 0.64f};
constexpr engine::Vec2 kHighScoreAt{0.55f, 0.52f};
constexpr engine::Color4B kGameOverScoreColour{253, 223, 46, 255};
constexpr const char* kHighScoreParticles = "Particles/gameOverHighScore.plist";
constexpr const char* kReplayFrame = "RetryBtn.png";
constexpr engine::Vec2 kReplayAt{0.48f, 0.35f};
// The pulse runs between this scale and kReplayPulseScale, and the item rests at this one when the
// loop starts. Change the two together to keep the swell small.
constexpr float kReplayScale = 0.7f;
constexpr float kReplayPulseScale = 0.75f;
constexpr const char* kRoundFrame = "QZRoundBtn.png";
constexpr const char* kLeaderboardIconFrame = "LB_icon.png";
constexpr const char* kUpgradeIconFrame = "PowerupUpgradeIcon.png";
constexpr const char* kUpgradeText = "POWERUP UPGRADE";
constexpr float kUpgradeTextSize = 35.0f;
constexpr float kUpgradeBelowReplay = 0.3f;  // of the upgrade item's height
constexpr const char* kFacebookFrame = "FB_Share_btn.png";
constexpr const char* kGooglePlusFrame = "G+_btn.png";
constexpr float kFacebookShiftX = -0.2f;   // of the upgrade item's width
constexpr float kGooglePlusShiftX = 0.4f;  // of the G+ sprite's width
constexpr float kGameOverGap = 10.0f;
constexpr float kPanelOnPopupGap = 20.0f;
constexpr float kLeftPanelInset = 0.01f;  // of the visible width
// Placeholder for the left panel's value, and also the text handed to addTotalHearts for the right
// panel.
constexpr const char* kRunHeartsFirstText = "130000";
constexpr engine::Vec2 kGameOverTotalCaptionAt{0.6f, 0.75f};
constexpr float kShareGuard = 0.3f;  // seconds the share and leaderboard buttons rest

// Analytics actions of the game over.
constexpr const char* kTapRetry = "Tap_Retry";
constexpr const char* kTapHome = "Tap_Home";
constexpr const char* kTapLeaderboard = "Tap_Leaderboard";
constexpr const char* kTapUpgrade = "TapUpgrade";
constexpr const char* kTapFacebook = "Tap_FacebookSharing";
constexpr const char* kTapGooglePlus = "Tap_GooglePlusSharing";
// Replay and Home send these two when tapped from the pause popup; from the game over they send
// kTapRetry and kTapHome instead.
constexpr const char* kPauseRestart = "Restart";
constexpr const char* kPauseHome = "Home";
constexpr const char* kGameSceneName = "Game_Scene";
constexpr const char* kNoNetworkMessage = "No Internet Connection!";
constexpr const char* kNoNetworkTitle = "Make sure your device is connected to the internet.";
constexpr const char* kShareTextStart = "Hey! I just scored ";
constexpr const char* kShareTextEnd = " in Brontail!!! Guess I\u2019m the hero now\u2026";

// The item must already have its size, because the centre is worked out from it. The icon is
// returned so that the caller can pass it to raiseForTutorial later.
engine::Sprite* addCentredIcon(engine::Node* item, const char* image) {
    engine::Sprite* icon = frame(image);
    icon->setPosition(inside(item, engine::Vec2(0.5f, 0.5f)));
    item->addChild(icon);
    return icon;
}

// The event is sent through the current scene, so call this before a handler replaces that scene.
// The two fields after the action are filled with kNull.
void sendRunEnd(const char* action) {
    QZGameScene::current()->QZTDEvents_Run_end_and_revive(runNumber(), action, QZAnalyticsEvents::kNull,
                                                          QZAnalyticsEvents::kNull);
}

// The two tests are independent, so both loops are stopped when both power-ups are active. The
// flags are read from the current run's manager, which is why Replay and Home call this before
// they create the next scene.
void stopPowerUpLoops() {
    QZPowerUpManger* powerUps = QZGameManager::current()->powerUpManager;
    if (powerUps->superBlastActive) QZSoundManager::create()->stopSuperFlyMeterActiveSound();
    if (powerUps->wingyHeartActive) QZSoundManager::create()->stop_velmaro_WingsFlap_sound();
}

}  // namespace

// Settles the run first (flags, score tick, high score, games played) and builds the nodes
// afterwards, because the labels read those values once while being built. Call it once per run: a
// second call would count another game played and lay a second backdrop and popup over the first.
void QZUIManager::addingGameOverPopUp() {
    // leaveTheRun chooses its event by this flag. Left true, a Replay or Home tap here would be
    // reported as leaving a pause.
    isPausePopupOpen = false;
    isGameOverShown = true;
    QZGameScene* scene = QZGameScene::current();
    // Taken off the scene before any score is read below, so no later tick under this key runs
    // behind the popup.
    scene->unschedule(QZScoreManager::kScoreTickKey);
    uiCurrentDiamondUpdateFunctionality();
    // Has to come before addGameOverLabels, which copies returnHighScore() into a label that this
    // code does not refresh.
    QZScoreManager::sharedManager()->updateHighScore();
    settings::noOfGamePlayed.add(1);
    scene->unlockAchievement();
    QZGameManager::current()->updatingProgressValuesOnPause();

    engine::ui::Scale9Sprite* backdrop = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackdropFrame);
    // The backdrop starts at the scene's (0, 0), not at the visible origin, so the origin is added
    // to reach the visible area's far corner. With an origin of (0, 50) and a visible size of 720
    // x 1180 it measures 720 x 1230.
    backdrop->setContentSize(engine::Size(_visible.width + _origin.x, _visible.height + _origin.y));
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(engine::Vec2(0, 0));
    QZScreenCover::extendLeftAndDown(backdrop, kBackdropFrame);
    scene->addChild(backdrop, kBackdropZOrder);
    raiseForTutorial(backdrop, kTutorialBackdropZ);

    engine::Sprite* popup = frame(kGameOverFrame);
    popup->setPosition(_origin.x + _visible.width / 2, _origin.y + 0.5f * _visible.height);
    scene->addChild(popup, kGameOverZOrder);
    raiseForTutorial(popup, kTutorialPanelZ);
    scaleAndFadeEffectForBtn(popup);
    addGameOverLabels(popup);
    addGameOverButtons(popup);
    // Unlike the labels and buttons, the panels are children of the scene and take their landing
    // height from the popup's position and size, so the popup must be placed before this call.
    addGameOverPanels(popup);
}

void QZUIManager::addGameOverLabels(engine::Sprite* popup) {
    engine::Size size = popup->getContentSize();
    engine::Label* title = popupLabel(kGameOverTitle, kGameOverTitleSize, kWhite);
    // A height of 0 leaves the height to the text, wrapped at the given width. The y below is
    // taken from the resulting height, so the dimensions are set before the position.
    title->setDimensions(kGameOverTitleWidth, 0);
    title->setAlignment(engine::TextHAlignment::CENTER);
    title->setPosition(size.width / 2, size.height - title->getContentSize().height);
    title->enableOutline(kGameOverTitleOutline, kPopupOutlineWidth);
    popup->addChild(title);

    popupScoreLabel = popupLabel(kLongNumber, kRunScoreSize, kGameOverScoreColour);
    popupScoreLabel->setPosition(inside(popup, kRunScoreAt));
    popupScoreLabel->setString(std::to_string(QZGameManager::current()->score));
    popupScoreLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    popup->addChild(popupScoreLabel);

    popupHighScoreLabel = popupLabel(kLongNumber, kPopupValueSize, kGameOverScoreColour);
    popupHighScoreLabel->setPosition(inside(popup, kHighScoreAt));
    popupHighScoreLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    popupHighScoreLabel->setString(std::to_string(QZScoreManager::sharedManager()->returnHighScore()));
    popup->addChild(popupHighScoreLabel);
    raiseForTutorial(kTutorialTextZ, {title, popupScoreLabel, popupHighScoreLabel});
    // Uses the label's position, so the label must be placed by now. There is no test for a new
    // record: the particles appear at every game over.
    QZGameManager::current()->particleManager->addingTheParticleEffects(
        popup, popupHighScoreLabel->getPosition(), kHighScoreParticles, false);
}

// The layout hangs on the replay button: Home to its right, the leaderboard to its left, the
// upgrade item below it, and the two shares below that. Moving kReplayAt moves the whole group.
void QZUIManager::addGameOverButtons(engine::Sprite* popup) {
    replayItem = twoImageItem(kReplayFrame, [this](engine::Ref*) { onClickOfReplayBtn(); });
    replayItem->setPosition(inside(popup, kReplayAt));
    replayItem->setScale(kReplayScale);
    // The sequence ends on the scale set just above, 0.7 to 0.75 and back to 0.7, so the loop
    // repeats without a jump.
    replayItem->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseHalf, kReplayPulseScale),
                                  engine::ScaleTo::create(kPulseHalf, kReplayScale)})));
    engine::Vec2 replay = replayItem->getPosition();
    // The offsets below use this content size with no kReplayScale factor, so the visible gaps
    // around the smaller drawn button are wider than kGameOverGap.
    engine::Size replaySize = replayItem->getContentSize();

    homeItem = twoImageItem(kRoundFrame, [this](engine::Ref*) { onClickOfHomeBtn(); });
    // Half of each width plus the gap: with a replay width of 200 and a home width of 120, the
    // centre lies 100 + 60 + 10 = 170 to the right of replay's. The leaderboard item mirrors this
    // on the left.
    homeItem->setPosition(
        replay.x + replaySize.width / 2 + homeItem->getContentSize().width / 2 + kGameOverGap, replay.y);
    engine::Sprite* homeIcon = addCentredIcon(homeItem, kHomeIconFrame);

    leaderboardItem = twoImageItem(kRoundFrame, [this](engine::Ref*) { onClickLbButon(); });
    leaderboardItem->setPosition(
        replay.x - replaySize.width / 2 - leaderboardItem->getContentSize().width / 2 - kGameOverGap,
        replay.y);
    engine::Sprite* leaderboardIcon = addCentredIcon(leaderboardItem, kLeaderboardIconFrame);

    upgradeItem = twoImageItem(kButtonFrame, [this](engine::Ref*) { onclickPowerUpgreadeBtn(); });
    engine::Size upgrade = upgradeItem->getContentSize();
    // Subtracting 0.3 of the item's height, not half, lets it overlap the replay item's content
    // box. With heights of 200 and 100 its centre is 130 below replay's and its top edge 80 below,
    // still clear of the replay image, which reaches 75 down at the peak of its pulse.
    upgradeItem->setPosition(replay.x,
                             replay.y - replaySize.height / 2 - kUpgradeBelowReplay * upgrade.height);
    engine::Sprite* upgradeIcon = frame(kUpgradeIconFrame);
    upgradeIcon->setPosition(0.05f * upgrade.width + upgradeIcon->getContentSize().width, upgrade.height / 2);
    upgradeItem->addChild(upgradeIcon);
    engine::Label* upgradeText = popupLabel(kUpgradeText, kUpgradeTextSize, kWhite);
    upgradeText->setDimensions(upgrade.width, 0);
    upgradeText->setAlignment(engine::TextHAlignment::CENTER);
    // Centred slightly right of the middle to leave room for the icon on the left.
    upgradeText->setPosition(0.55f * upgrade.width, upgrade.height / 2);
    upgradeItem->addChild(upgradeText);

    // The common top edge of the two share buttons. Each subtracts half its own height from it, so
    // their tops line up even if the images differ in height.
    float shareY = upgradeItem->getPositionY() - upgrade.height / 2 - kGameOverGap;
    facebookShareItem = twoImageItem(kFacebookFrame, [this](engine::Ref*) { onclick_Facebook_sharing(); });
    // The two shares are offset by different measures: this one by the upgrade item's width,
    // Google+ by its own. With widths of 300 and 150 they sit 60 to the left and 60 to the right
    // of the upgrade item's centre.
    facebookShareItem->setPosition(upgradeItem->getPositionX() + kFacebookShiftX * upgrade.width,
                                   shareY - facebookShareItem->getContentSize().height / 2);
    googlePlusShareItem =
        twoImageItem(kGooglePlusFrame, [this](engine::Ref*) { onclick_google_plus_sharing(); });
    engine::Size gplus = googlePlusShareItem->getContentSize();
    googlePlusShareItem->setPosition(upgradeItem->getPositionX() + kGooglePlusShiftX * gplus.width,
                                     shareY - gplus.height / 2);
    addMenu(popup,
            {replayItem, homeItem, leaderboardItem, upgradeItem, facebookShareItem, googlePlusShareItem});
    for (engine::MenuItemSprite* item : {replayItem, homeItem, leaderboardItem, upgradeItem})
        raiseItemForTutorial(item, kTutorialTextZ);
    for (engine::MenuItemSprite* item : {facebookShareItem, googlePlusShareItem})
        raiseItemForTutorial(item, kTutorialPanelZ);
    raiseForTutorial(kTutorialIconZ, {homeIcon, leaderboardIcon, upgradeIcon, upgradeText});
}

// The run's hearts on the left, the stored total (this run included) on the right; both drop
// onto the popup's top edge.
void QZUIManager::addGameOverPanels(engine::Sprite* popup) {
    QZGameScene* scene = QZGameScene::current();
    // The panels are anchored at their bottom edge, so this is where that edge lands. A popup
    // centred at 640 and 600 high gives 640 + 300 + 20 = 960.
    float y = popup->getPositionY() + popup->getContentSize().height / 2 + kPanelOnPopupGap;

    engine::Sprite* left = frame(kLeftPanelFrame);
    left->setAnchorPoint(engine::Vec2(0, 0));
    // The x is final here; the panel starts at kAboveScreenY and the move effect brings it to y.
    left->setPosition(_origin.x + kLeftPanelInset * _visible.width, kAboveScreenY);
    scene->addChild(left, kGameOverZOrder);
    moveEffectForNodeOnYaxis(left, y);
    engine::Size cell = left->getContentSize();
    engine::Sprite* icon = frame(kHeartIconFrame);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(0.01f * cell.width, 0.4f * cell.height);
    left->addChild(icon);
    engine::Label* caption = popupLabel("COLLECTED", kCaptionSize, kWhite);
    caption->setDimensions(kTotalCaptionWidth * cell.width, 0);
    caption->setAlignment(engine::TextHAlignment::CENTER);
    caption->setPosition(0.3f * cell.width, 0.75f * cell.height);
    left->addChild(caption);
    popupRunHeartsLabel = popupLabel(kRunHeartsFirstText, kPopupValueSize, kTotalHeartsColour);
    popupRunHeartsLabel->setDimensions(kTotalValueWidth * cell.width, 0);
    popupRunHeartsLabel->setAlignment(engine::TextHAlignment::LEFT);
    popupRunHeartsLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The icon is anchored at its left edge, so x plus width is its right edge, and the number
    // starts 5 beyond it. In a panel 300 wide with an icon 60 wide that is 3 + 60 + 5 = 68.
    popupRunHeartsLabel->setPosition(icon->getPositionX() + icon->getContentSize().width + 5,
                                     0.4f * cell.height);
    popupRunHeartsLabel->setString(
        std::to_string(QZGameManager::current()->collectibleManager->heartsCollected));
    popupRunHeartsLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    left->addChild(popupRunHeartsLabel);
    raiseForTutorial(kTutorialTextZ, {icon, caption, popupRunHeartsLabel});

    engine::Sprite* right = frame(kRightPanelFrame);
    // Anchored at its right edge, so the panel sits flush with the visible area's right side
    // whatever its width.
    right->setAnchorPoint(engine::Vec2(1.0f, 0));
    right->setPosition(_origin.x + _visible.width, kAboveScreenY);
    scene->addChild(right, kGameOverZOrder);
    moveEffectForNodeOnYaxis(right, y);
    addTotalHearts(right, kGameOverTotalCaptionAt, kRunHeartsFirstText);
    raiseForTutorial(left, kTutorialPanelZ);
    raiseForTutorial(right, kTutorialPanelZ);
}

// Replay and Home leave the run from the game over (its run-end event) or from the pause popup
// (the pause event, the popup's buttons off).
void QZUIManager::leaveTheRun(const char* runEndAction, const char* pauseAction) {
    // The two popups share the Replay and Home handlers, and this flag tells them apart. One event
    // goes out per call, never both.
    if (!isPausePopupOpen) {
        sendRunEnd(runEndAction);
        return;
    }
    isPausePopupOpen = false;
    disablePauseItems();
    QZTDEvents_Game_Pause(pauseAction);
}

// The order matters: the loops are stopped and the event is sent while current() still means the
// run being left, and the next scene is created last.
void QZUIManager::onClickOfReplayBtn() {
    tapSound();
    isGameOverShown = false;
    isRevivePopupOpen = false;
    stopPowerUpLoops();
    // Called ahead of createScene() so that the tutorial state is set up before the next run is
    // built.
    QZMainDataManager::sharedManager()->initTutorial();
    leaveTheRun(kTapRetry, kPauseRestart);
    engine::Director::getInstance()->replaceScene(QZGameScene::createScene());
}

void QZUIManager::onClickOfHomeBtn() {
    tapSound();
    isGameOverShown = false;
    isRevivePopupOpen = false;
    // Set before the home scene is created, so the name is already in place while that scene is
    // being built.
    QZMainDataManager::sharedManager()->previousSceneName = kGameSceneName;
    stopPowerUpLoops();
    pauseButton->setEnabled(true);
    leaveTheRun(kTapHome, kPauseHome);
    engine::Director::getInstance()->replaceScene(QZHomeScene::createScene());
}

void QZUIManager::onClickLbButon() {
    tapSound();
    // Disabled before the event goes out, so quick repeated taps do not send it again. The run is
    // not left: the popup stays, and the buttons come back after the guard whether or not the
    // leaderboard has been closed.
    disableAllButtonsInGameOverPopup();
    sendRunEnd(kTapLeaderboard);
    JNICommunicator::sharedManager()->showLeaderBoard();
    afterShareGuard();
}

// No tap sound.
void QZUIManager::onclickPowerUpgreadeBtn() {
    isGameOverShown = false;
    // Sent directly and not through leaveTheRun, so the pause flag plays no part here.
    sendRunEnd(kTapUpgrade);
    QZMainDataManager::sharedManager()->previousSceneName = kGameSceneName;
    engine::Director::getInstance()->replaceScene(QZShopScene::createScene());
}

void QZUIManager::onclick_Facebook_sharing() {
    // Tested before anything else, so an offline tap plays no sound and sends no run-end event; it
    // shows the message and rests the buttons.
    if (!JNICommunicator::sharedManager()->isConnetToNetwork()) {
        engine::Platform::messageBox(kNoNetworkMessage, kNoNetworkTitle);
        disableAllButtonsInGameOverPopup();
        afterShareGuard();
        return;
    }
    tapSound();
    QZSocialShareLayer* social = QZGameManager::current()->socialShareLayer;
    // When already logged in, the share method does its own disabling, event and guard, so nothing
    // more is needed here.
    if (social->isFacebooklogedIn()) {
        shareScoreIfFaceBookLogedIn();
        return;
    }
    disableAllButtonsInGameOverPopup();
    social->onClickFacebookLogIn();
    // The share is tried once more when the guard ends, in case the login has completed.
    QZGameScene* scene = QZGameScene::current();
    // The callback holds the scene, on which the action itself runs, and looks the managers up
    // again when it fires. If the game manager is gone by then, it does nothing.
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShareGuard), engine::CallFunc::create([scene] {
             if (!scene->gameManager) return;
             // Enable first, then share: a share that goes ahead disables the buttons again for a
             // guard of its own, about 0.6 seconds of rest in total. In the reverse order this
             // call would cut that second rest short.
             scene->gameManager->uiManager->enableAllButtonsInGameOverPopupAfterDelay();
             scene->gameManager->uiManager->shareScoreIfFaceBookLogedIn();
         })}));
}

void QZUIManager::shareScoreIfFaceBookLogedIn() {
    QZSocialShareLayer* social = QZGameManager::current()->socialShareLayer;
    // The delayed retry can arrive before the login has completed. It then ends here with no event
    // sent and the buttons enabled, and the player has to tap again.
    if (!social->isFacebooklogedIn()) return;
    disableAllButtonsInGameOverPopup();
    sendRunEnd(kTapFacebook);
    social->onClickOfShareBtn();
    afterShareGuard();
}

// The text names the stored high score, not the run's score.
void QZUIManager::onclick_google_plus_sharing() {
    tapSound();
    disableAllButtonsInGameOverPopup();
    // Sent before the network test, so offline taps are counted too, unlike on the Facebook path.
    sendRunEnd(kTapGooglePlus);
    std::string message = kShareTextStart + std::to_string(settings::highScore.get()) + " " + kShareTextEnd;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (!bridge->isConnetToNetwork())
        engine::Platform::messageBox(kNoNetworkMessage, kNoNetworkTitle);
    else
        bridge->doGooglePlusShareWithMessage(message);
    afterShareGuard();
}

// Despite the name, this covers the two shares and the leaderboard. Replay, Home and the upgrade
// button stay live, so the player can leave during the guard.
void QZUIManager::disableAllButtonsInGameOverPopup() { setShareButtonsEnabled(false); }
void QZUIManager::enableAllButtonsInGameOverPopupAfterDelay() { setShareButtonsEnabled(true); }

void QZUIManager::setShareButtonsEnabled(bool enabled) {
    // The null test lets this be called while the popup's items are not set.
    for (engine::MenuItemSprite* item : {facebookShareItem, googlePlusShareItem, leaderboardItem})
        if (item) item->setEnabled(enabled);
}

// Pairs with disableAllButtonsInGameOverPopup: a handler that disables the buttons must end here,
// or they stay off. The scene's manager is looked up when the delay ends, and without one nothing
// is enabled.
void QZUIManager::afterShareGuard() {
    QZGameScene* scene = QZGameScene::current();
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShareGuard), engine::CallFunc::create([scene] {
             if (scene->gameManager)
                 scene->gameManager->uiManager->enableAllButtonsInGameOverPopupAfterDelay();
         })}));
}
