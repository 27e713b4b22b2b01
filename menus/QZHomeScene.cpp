/*
 * Builds the main menu and turns its buttons, the Back key and the video notifications into scene
 * changes, popups and calls to the platform bridge. createScene() wraps a fresh layer, but the
 * menu itself is built in onEnter(), which loads the sprite sheets before the nodes that use them.
 * The handlers share a set of flags: some turn taps away, others tell the Back key which popup to
 * close. A free-hearts tap spans several callbacks: it marks a video as pending, the finish
 * notification clears the mark and schedules the reward, and the reward adds the hearts and opens
 * the popup.
 */
#include "menus/QZHomeScene.h"

#include "app/QZMainDataManager.h"
#include "app/QZScreenCover.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "menus/QZMenuPopup.h"
#include "menus/QZMenuTapEvents.h"
#include "menus/QZSettingScene.h"
#include "menus/QZShopScene.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/TolmekMediationSDK.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "world/QZNodeActions.h"

using engine::Director;
using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kLogTag = "home";
constexpr const char* kTitleSkeleton = "SpineAnimation/MainScreen/skeleton.json";
constexpr const char* kTitleAtlas = "SpineAnimation/MainScreen/skeleton.atlas";
constexpr const char* kTitleAnimation = "animation";
constexpr float kTitleScale = 0.5f;
constexpr const char* kBackdropFrame = "CommonBg.png";  // the menus' dusk sky, from the common sheet
constexpr const char* kFreeHeartsFrame = "FreeHeartsBtn.png";
constexpr const char* kPlayFrame = "PlayBtn.png";
constexpr const char* kAchievementsFrame = "AchievemntIcon.png";
constexpr const char* kLeaderboardFrame = "LB_btn.png";
constexpr const char* kStoreFrame = "StoreBtn.png";
constexpr const char* kSettingsFrame = "SettngsBtn.png";
constexpr const char* kFreeHeartsText = "FREE HEARTS";
constexpr float kFreeHeartsTextSize = 25.0f;
const engine::Color4B kFreeHeartsTextColour{244, 244, 244, 255};
// Serves as the x of the free-hearts button and as the y of the four buttons in the bottom row,
// since they slide in along different axes.
constexpr float kOffScreen = -2000.0f;  // where a sliding button starts
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.5f;  // seconds each way
constexpr int kMenuZOrder = 1;

// Analytics texts.
constexpr const char* kNull = "NULL";
// Lower case, unlike kNull: the two reach the analytics as different texts, so they are not
// interchangeable.
constexpr const char* kAdsNull = "null";
constexpr const char* kTapPlay = "Tap_play";
constexpr const char* kTapLeaderboard = "Tap_Leaderboard";
constexpr const char* kTapAchievement = "Tap_Achievement";
constexpr const char* kTapFreehearts = "Tap_Freehearts";
constexpr const char* kLeaderboardAction = "DeafaultRunenddisplay";
constexpr const char* kLeaderboardType = "Social";
constexpr const char* kLeaderboardPeriod = "Today";
constexpr const char* kAdVideo = "Video";
constexpr const char* kAdReward = "Reward";
constexpr const char* kAdLocation = "Freehearts";

// Popup texts.
constexpr const char* kCongratsBody = "You've won 100 hearts!!";
constexpr const char* kExitTitle = "EXIT";
constexpr const char* kExitBody = "Do you want to exit the game?";
constexpr const char* kPermissionTitle = "PERMISSIONS";
// One label is made per entry, in this order. The numbers are part of the texts, so an entry added
// in the middle means renumbering the ones after it by hand.
constexpr const char* kPermissionLines[] = {
    "This game requires the following permissions to function:",
    "1. External Storage - to save game progress.",
    "2. Location - To serve better content.",
    "3. Record Audio.",
};
constexpr float kPermissionLineSize = 27.0f;
// Free space between the edges of neighbouring lines, and between the last line and OK. The
// distance from the title to the first line is worked out differently, from the title's height.
constexpr float kPermissionLineGap = 20.0f;

QZSoundManager* sound() { return QZSoundManager::create(); }

}  // namespace

// Without a scene the result is null. Without a layer the scene is still returned, just empty, so
// a non-null result does not prove that the menu exists.
engine::Scene* QZHomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (QZHomeScene* layer = create()) scene->addChild(layer);
    return scene;
}

// init() is evaluated as an argument, so it has already run when finishCreate() receives the layer
// and the outcome.
QZHomeScene* QZHomeScene::create() {
    auto* layer = new QZHomeScene();
    return engine::finishCreate(layer, layer->init());
}

// Drops what is still registered in the notification center under this layer, so that no callback
// from there is left with a pointer to a destroyed object.
QZHomeScene::~QZHomeScene() { engine::NotificationCenter::shared().removeAllObservers(this); }

// No UI is built here: the buttons need frames from sheets that onEnter() loads.
bool QZHomeScene::init() { return Layer::init(); }

// Entering, in order: the showing flag and "gameFromGamePlay"; the sheets; the sound
// switches and the UI; the Back key; the buttons and the permission check; the video
// observers; one "Ads" event with every field "null".
void QZHomeScene::onEnter() {
    Layer::onEnter();
    QZMainDataManager::sharedManager()->isHomeSceneShowing = true;
    settings::gameFromGamePlay.set(false);
    // Both sheets have to be in the cache before initialiseUI(), which creates the backdrop and
    // the buttons by frame name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kHomeSheet);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCommonSheet);
    volumeControlInit();
    bgMusicControlInit();
    // Adds its nodes without looking for earlier ones, so it relies on each visit having a new
    // layer.
    initialiseUI();
    registerBackKey();
    enableAllButtons();
    // Must follow enableAllButtons(): the popup it may open disables the menu, and enabling the
    // buttons afterwards would leave them live underneath it.
    tocheckToDisplayAccessPermissionOrNot();
    observeVideos();
    QZTDEvents_Ads(kAdsNull, kAdsNull, kAdsNull, kAdsNull, kAdsNull);
}

// The counterpart of onEnter(): clears the showing flag, releases the same two sheets by name and
// unregisters the video observers, so a video that ends after the menu has gone does not reach
// this layer.
void QZHomeScene::onExit() {
    QZMainDataManager::sharedManager()->isHomeSceneShowing = false;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kHomeSheet);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kCommonSheet);
    stopObservingVideos();
    Layer::onExit();
}

// Applies the stored switch on each entry without asking for the current state, unlike the music
// below, which is touched only when it differs from its switch.
void QZHomeScene::volumeControlInit() {
    if (settings::BGVolumeEnable.get())
        sound()->EnableSound();
    else
        sound()->disableSound();
}

// "BGMusicMute" true means the music is ON.
void QZHomeScene::bgMusicControlInit() {
    // Acts only when the switch and the player disagree. With the switch on and music already
    // playing, nothing is called, so the tune runs on across a change of screen instead of being
    // started again.
    bool musicOn = settings::BGMusicMute.get();
    bool playing = engine::AudioPlayer::isBackgroundMusicPlaying();
    if (musicOn && !playing) sound()->addingBgMusic();
    if (!musicOn && playing) sound()->DisableBgMusic();
}

// The three helpers fill the button members, so they have to run before the menu is created from
// those members. The menu gets a z order of 1 to lie above the backdrop and title, which are added
// with the default order.
void QZHomeScene::initialiseUI() {
    addTitleAnimation();
    addFreeHeartsButton();
    addBottomRow();
    engine::Menu* menu = engine::Menu::create({_play.get(), _store.get(), _settings.get(), _freeHearts.get(),
                                               _achievements.get(), _leaderboard.get()});
    // With the menu at the origin, button positions can be read as positions in the layer, which
    // is what the layout code below assumes.
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder);
}

// Wraps a member function as a tap callback. The same frame is used for the normal and the
// selected state, so a press does not change the picture. The callback holds a plain pointer to
// the layer, so the item must not be used after the layer is gone.
engine::MenuItemSprite* QZHomeScene::makeButton(const char* frame, void (QZHomeScene::*handler)()) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(frame), engine::Sprite::createWithSpriteFrameName(frame),
        [this, handler](engine::Ref*) { (this->*handler)(); });
    // The layout code treats every button position as a centre, and the pulse of the play button
    // grows evenly around it.
    item->setAnchorPoint({0.5f, 0.5f});
    return item;
}

void QZHomeScene::addTitleAnimation() {
    engine::Vec2 origin = Director::getInstance()->getVisibleOrigin();
    engine::Size visible = Director::getInstance()->getVisibleSize();
    // The dusk sky fills the screen behind the title, as it does behind the other menus.
    engine::Sprite* backdrop = engine::Sprite::createWithSpriteFrameName(kBackdropFrame);
    QZScreenCover::stretchOver(backdrop);
    // Added ahead of the title with the same default z order, so the title is drawn over it.
    addChild(backdrop);
    engine::SkeletonAnimation* title =
        engine::SkeletonAnimation::createWithJsonFile(kTitleSkeleton, kTitleAtlas, kTitleScale);
    // Track 0, with looping on: the title keeps moving for as long as the menu is shown.
    title->setAnimation(0, kTitleAnimation, true);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(title);
}

// Puts the button in the top left corner, with margins taken from its own size. For a button of
// 200 by 100, the centre ends 120 right of the visible left edge and 70 below the top, which
// leaves a margin of 20 on both sides. Only x starts off screen; y is final from the beginning.
void QZHomeScene::addFreeHeartsButton() {
    engine::Vec2 origin = Director::getInstance()->getVisibleOrigin();
    engine::Size visible = Director::getInstance()->getVisibleSize();
    _freeHearts = makeButton(kFreeHeartsFrame, &QZHomeScene::onClickFreeheartsBtn);
    engine::Size size = _freeHearts->getContentSize();
    _freeHearts->setPosition(kOffScreen, origin.y + visible.height - 0.7f * size.height);
    moveEffectForNodeOnXaxis(_freeHearts.get(), origin.x + 0.6f * size.width);
    engine::Label* label =
        engine::Label::createWithTTF(kFreeHeartsText, QZMenuPopup::kTitleFont, kFreeHeartsTextSize);
    label->setTextColor(kFreeHeartsTextColour);
    // In the button's own coordinates, right of its middle. As a child of the button, the label
    // slides in with it.
    label->setPosition(0.67f * size.width, 0.55f * size.height);
    _freeHearts->addChild(label);
}

// Play in the middle, pulsing; achievements and leaderboard beside it, store and settings
// outside them, all four sliding up to one row below play.
void QZHomeScene::addBottomRow() {
    engine::Vec2 origin = Director::getInstance()->getVisibleOrigin();
    engine::Size visible = Director::getInstance()->getVisibleSize();
    _play = makeButton(kPlayFrame, &QZHomeScene::onClickOfPlayBtn);
    engine::Size play = _play->getContentSize();
    // The y is a centre, so the lower edge of the button is 0.75 of its height above the layer's
    // bottom: with a height of 200, the centre is at 250 and the edge at 150.
    _play->setPosition(origin.x + visible.width / 2, 1.25f * play.height);
    // One cycle takes a second: half up to 1.1, half back to 1.0. Ending at exactly 1.0 keeps the
    // size from drifting over the repeats.
    _play->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseTime, kPulseScale), engine::ScaleTo::create(kPulseTime, 1.0f)})));

    _achievements = makeButton(kAchievementsFrame, &QZHomeScene::onClikAchievementBtn);
    engine::Size achievements = _achievements->getContentSize();
    // The row's centre line lies a tenth of an icon height below the lower edge of play. With play
    // 200 high and centred at 250, and an icon 100 high, that is 250 - (100 + 10) = 140.
    float rowY = _play->getPositionY() - (play.height / 2 + 0.1f * achievements.height);
    // The centre is just 0.2 of the icon's width beyond play's edge, so the icon reaches partly
    // under play. With play 300 wide and an icon 100 wide, it is 170 left of play's centre. The
    // leaderboard mirrors this with its own width.
    _achievements->setPosition(_play->getPositionX() - (play.width / 2 + 0.2f * achievements.width),
                               kOffScreen);

    _leaderboard = makeButton(kLeaderboardFrame, &QZHomeScene::onClikLeaderBoardBtn);
    engine::Size leaderboard = _leaderboard->getContentSize();
    _leaderboard->setPosition(_play->getPositionX() + play.width / 2 + 0.2f * leaderboard.width, kOffScreen);

    _store = makeButton(kStoreFrame, &QZHomeScene::onClickShopBtn);
    // Steps out by the width of the achievements icon, not of the store icon: in the same example,
    // 270 left of play's centre. Settings does likewise with the leaderboard's width, so resizing
    // an inner icon also moves its outer neighbour.
    _store->setPosition(_achievements->getPositionX() - achievements.width, kOffScreen);

    _settings = makeButton(kSettingsFrame, &QZHomeScene::onClickSettingBtn);
    _settings->setPosition(_leaderboard->getPositionX() + leaderboard.width, kOffScreen);

    // The x positions set above are final; this supplies the shared target height for the slide.
    for (engine::Node* button : {_achievements.get(), _leaderboard.get(), _store.get(), _settings.get()})
        moveEffectForNodeOnYaxis(button, rowY);
}

// The listener is tied to this layer in the scene graph and also kept in a member. It reacts to
// the release of a key, not to the press.
void QZHomeScene::registerBackKey() {
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener,
                                                                                          this);
}

// The layer itself is the key of the registration, and stopObservingVideos() must pass the same
// one. Both callbacks capture the layer, so they have to be unregistered before it goes away.
void QZHomeScene::observeVideos() {
    TolmekMediationSDK::observeVideos(
        this, [this](engine::Ref* object) { onVideoFinishCallBack(object); },
        [this](engine::Ref* object) { onVideoCloseCallBack(object); });
}

void QZHomeScene::stopObservingVideos() { TolmekMediationSDK::stopObservingVideos(this); }

// --- Buttons ------------------------------------------------------------------------------

void QZHomeScene::onClickOfPlayBtn() {
    // While the leaderboard or achievements are being opened, a tap on play is dropped silently,
    // before any sound or event.
    if (_gamesServicesOpening) return;
    sound()->ButtonTapSound();
    // Comes before the scene change so that a second tap cannot start another one.
    disableAllButtons();
    QZMainDataManager::sharedManager()->initTutorial();
    sendHomeTap(kTapPlay);
    Director::getInstance()->replaceScene(QZGameScene::createScene());
}

// Not held back by the games-services guard: it clears the flag and leaves for the shop anyway.
void QZHomeScene::onClickShopBtn() {
    disableAllButtons();
    _gamesServicesOpening = false;
    // Set before the shop scene is created, so the value is already in place while the shop is
    // being built.
    QZMainDataManager::sharedManager()->previousSceneName = kShopOpenedFrom;
    Director::getInstance()->replaceScene(QZShopScene::createScene());
}

// Like the shop button, it cancels the guard rather than obeying it.
void QZHomeScene::onClickSettingBtn() {
    _gamesServicesOpening = false;
    sound()->ButtonTapSound();
    disableAllButtons();
    Director::getInstance()->replaceScene(QZSettingScene::createScene());
}

// Sends two events, the home tap and the leaderboard one, and calls the bridge last, when the
// guard and its timer are already in place. A quick second tap therefore returns at the first
// line.
void QZHomeScene::onClikLeaderBoardBtn() {
    if (_gamesServicesOpening) return;
    sound()->ButtonTapSound();
    _gamesServicesOpening = true;
    sendHomeTap(kTapLeaderboard);
    QZTDEvents_Leaderboard(kLeaderboardAction, kLeaderboardType, kLeaderboardPeriod);
    // Both games-services buttons schedule under this one key. The flag set above turns away the
    // other button until the timer has run.
    scheduleOnce([this](float) { enableButtonForLeaderAchiveAfterDelay(); }, kGamesServicesGuard,
                 "QZHomeScene::gamesServicesGuard");
    JNICommunicator::sharedManager()->showLeaderBoard();
}

// Takes the same path as the leaderboard, through the same flag and timer, but without the
// additional leaderboard event.
void QZHomeScene::onClikAchievementBtn() {
    if (_gamesServicesOpening) return;
    sound()->ButtonTapSound();
    _gamesServicesOpening = true;
    sendHomeTap(kTapAchievement);
    scheduleOnce([this](float) { enableButtonForLeaderAchiveAfterDelay(); }, kGamesServicesGuard,
                 "QZHomeScene::gamesServicesGuard");
    JNICommunicator::sharedManager()->showAchievement();
}

// Enables no button, despite the name. During the guard the items stay enabled and it is their
// handlers that return early, so clearing the flag is enough.
void QZHomeScene::enableButtonForLeaderAchiveAfterDelay() { _gamesServicesOpening = false; }

void QZHomeScene::onClickFreeheartsBtn() {
    Log::write(LogLevel::Debug, kLogTag, "Log---- onclick free hearts button");
    disableAllButtons();
    // Scheduled ahead of the checks below, so the buttons are given back after half a second even
    // when the handler returns early or no finish notification arrives.
    scheduleOnce([this](float) { enableAllButtons(); }, kFreeHeartsReenable,
                 "QZHomeScene::freeHeartsReenable");
    if (_congratsPopupOpen) return;
    sound()->ButtonTapSound();
    sendHomeTap(kTapFreehearts);
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (bridge->isVideoAvailable()) {
        // Set before the video is shown: a finish notification that finds this flag false pays out
        // nothing.
        _freeHeartsVideoPending = true;
        bridge->showVideo();
    } else {
        // With no video to wait for, the buttons come back at once instead of after the delay.
        enableAllButtons();
        bridge->showDialog();
    }
}

// Covers the six menu buttons alone, so the buttons of an open popup keep working. The null test
// allows a call before initialiseUI() has created them.
void QZHomeScene::disableAllButtons() {
    for (engine::MenuItem* item : {_play.get(), _store.get(), _settings.get(), _freeHearts.get(),
                                   _achievements.get(), _leaderboard.get()})
        if (item) item->setEnabled(false);
}

// Disabling is not counted: a single call here undoes however many disables came before. Code that
// enables the buttons and then opens a popup must keep to that order.
void QZHomeScene::enableAllButtons() {
    for (engine::MenuItem* item : {_play.get(), _store.get(), _settings.get(), _freeHearts.get(),
                                   _achievements.get(), _leaderboard.get()})
        if (item) item->setEnabled(true);
}

// Home taps have no second detail to report, so the text "NULL" goes in its place.
void QZHomeScene::sendHomeTap(const std::string& action) { QZMenuTapEvents::sendTap(action, kNull); }

// --- Free hearts by video -----------------------------------------------------------------

void QZHomeScene::onVideoFinishCallBack(engine::Ref*) {
    Log::write(LogLevel::Debug, kLogTag, "Log----4 on videofinishcallback");
    // Set before the pending test, so the close that follows is skipped even when the finished
    // video was not started from this menu.
    _videoFinished = true;
    if (!_freeHeartsVideoPending) return;
    // Cleared at once rather than with the reward, so a repeated finish cannot credit twice.
    _freeHeartsVideoPending = false;
    Log::write(LogLevel::Debug, kLogTag, "Log----5  QZTDEvents_Ads");
    // The third and fourth values tell the outcomes apart: "Completed" and "No" for a finished
    // video, "No" and "Closed" for one that was closed early.
    QZTDEvents_Ads(kAdVideo, kAdReward, "Completed", "No", kAdLocation);
    Log::write(LogLevel::Debug, kLogTag, "Log----5  END QZTDEvents_Ads");
    // The reward runs from the scheduler, 0.05 seconds later, so the notification callback returns
    // before the score and the node tree are changed.
    scheduleOnce([this](float) { qzHomeShowPopUPOnFreeHeartsAdsAfterDelay(); }, kRewardDelay,
                 "QZHomeScene::freeHeartsReward");
}

// The hearts are added before the popup opens, so the reward does not depend on the player tapping
// OK. Enabling the buttons comes first because opening the popup disables them again.
void QZHomeScene::qzHomeShowPopUPOnFreeHeartsAdsAfterDelay() {
    Log::write(LogLevel::Debug, kLogTag, "Log----7 show heart awarded congo popup");
    enableAllButtons();
    QZScoreManager::sharedManager()->addSomeAditionalDiamonds(kFreeHeartsReward);
    qzHome_congratsPopupForFreeHeartFromAd();
    Log::write(LogLevel::Debug, kLogTag, "Log----7 End show heart awarded congo popup");
}

void QZHomeScene::onVideoCloseCallBack(engine::Ref*) {
    // After a finish, the close uses up the flag and does nothing else, so the next video starts
    // with a clean state. A close without a finish falls through and is reported, with no reward.
    if (_videoFinished) {
        _videoFinished = false;
        return;
    }
    Log::write(LogLevel::Debug, kLogTag, "Log----6  onvideoclose callback");
    QZTDEvents_Ads(kAdVideo, kAdReward, "No", "Closed", kAdLocation);
    Log::write(LogLevel::Debug, kLogTag, "Log----6  End onvideoclose callback");
}

// --- Popups -------------------------------------------------------------------------------

void QZHomeScene::qzHome_congratsPopupForFreeHeartFromAd() {
    // A second call while the popup is open must not add another child with the same tag, since
    // closing looks the popup up by that tag.
    if (_congratsPopupOpen) return;
    _congratsPopupOpen = true;
    disableAllButtons();
    QZMenuPopup::openCongrats(this, kCongratsPopupTag, kCongratsBody,
                              [this] { qzHome_removeCongratsPopup(); });
}

// Reached from the OK button and from the Back key. It only closes the popup; the hearts were
// added earlier.
void QZHomeScene::qzHome_removeCongratsPopup() {
    sound()->ButtonTapSound();
    removeChildByTag(kCongratsPopupTag);
    _congratsPopupOpen = false;
    enableAllButtons();
}

// Does not check whether the popup is already open: onKeyReleased() calls it only when no popup
// flag is set.
void QZHomeScene::exitFromgamePopup() {
    sound()->ButtonTapSound();
    _exitPopupOpen = true;
    disableAllButtons();
    engine::Sprite* popup = QZMenuPopup::open(this, kExitPopupTag, kExitTitle);
    engine::Size size = popup->getContentSize();
    engine::Label* body = QZMenuPopup::addTopBody(popup, kExitBody);
    engine::MenuItemSprite* yes = QZMenuPopup::button("YES", [this] { oncliclExitFromGame(); });
    // The body's y is its top edge, while the button's y is its centre. With the body's top at
    // 300, a body height of 40 and a button height of 60, YES is centred at 300 - 40 - 60 - 5 =
    // 195, which leaves 35 between text and button.
    yes->setPosition(0.5f * size.width, body->getPositionY() - body->getContentSize().height -
                                            yes->getContentSize().height - 5.0f);
    engine::MenuItemSprite* no = QZMenuPopup::button("NO", [this] { removeExitFromGamepopup(); });
    // The 0.6 is half of NO's height plus a gap of a tenth. Continuing the example, 195 - 30 - 36
    // = 129, so the buttons are 6 apart.
    no->setPosition(0.5f * size.width, yes->getPositionY() - yes->getContentSize().height / 2 -
                                           0.6f * no->getContentSize().height);
    QZMenuPopup::addMenu(popup, {yes, no});
}

void QZHomeScene::removeExitFromGamepopup() {
    sound()->ButtonTapSound();
    removeChildByTag(kExitPopupTag);
    _exitPopupOpen = false;
    enableAllButtons();
}

// Leaves the popup and its flag as they are, because the app is about to end.
void QZHomeScene::oncliclExitFromGame() {
    sound()->ButtonTapSound();
    quitTheGame();
}

void QZHomeScene::quitTheGame() { Director::getInstance()->end(); }

// --- Permissions --------------------------------------------------------------------------

void QZHomeScene::tocheckToDisplayAccessPermissionOrNot() {
    QZMainDataManager* registry = QZMainDataManager::sharedManager();
    if (!registry->shouldCheckPermissions) return;
    // Cleared before the decision below, so later visits to the menu stop at the test above
    // whether or not the popup was shown.
    registry->shouldCheckPermissions = false;
    // Either reason is enough to show the popup: a denied permission or the stored switch. It is
    // skipped only when there is neither.
    if (!JNICommunicator::sharedManager()->isAnyDeniedPermissionAvailable() &&
        !settings::shouldDisplayPermissionPopup.get())
        return;
    // Once the popup has been shown, the stored switch no longer asks for it; unless the switch is
    // set again, a later launch shows it only if a permission is denied.
    settings::shouldDisplayPermissionPopup.set(false);
    displayAccessPermission();
}

// The flag set here makes the Back key act as this popup's OK.
void QZHomeScene::displayAccessPermission() {
    _permissionPopupOpen = true;
    disableAllButtons();
    engine::Sprite* popup = QZMenuPopup::open(this, kPermissionPopupTag, kPermissionTitle);
    addPermissionLines(popup);
}

// Four left-aligned lines under the title, each 20 points below the previous; OK below them.
// Like every popup body they wrap to the body's share of the popup's width, so the long first
// line stays on the panel.
void QZHomeScene::addPermissionLines(engine::Node* popup) {
    engine::Size size = popup->getContentSize();
    // Starts as the title and then becomes the line placed last, so every position is measured
    // from the node above. QZMenuPopup::open() adds a heading, so this is not null for a popup
    // made there.
    engine::Node* previous = QZMenuPopup::titleOf(popup);
    // A height of 0 leaves the label free to grow with its wrapped text, and the layout below uses
    // the resulting height.
    const engine::Size wrapped(QZMenuPopup::kBodyWidthShare * size.width, 0);
    bool first = true;
    for (const char* text : kPermissionLines) {
        engine::Label* line = engine::Label::createWithTTF(text, QZMenuPopup::kBodyFont, kPermissionLineSize,
                                                           wrapped, engine::TextHAlignment::LEFT);
        line->setTextColor(QZMenuPopup::kBodyColour);
        float half = line->getContentSize().height / 2;
        float y = first ? previous->getPositionY() - (previous->getContentSize().height + half)
                        : previous->getPositionY() -
                              (previous->getContentSize().height / 2 + half + kPermissionLineGap);
        // Adding half of the line's own width to the left margin aligns the left edges, even if
        // the labels differ in width.
        line->setPosition(QZMenuPopup::kBodyLeft * size.width + line->getContentSize().width / 2, y);
        popup->addChild(line);
        previous = line;
        first = false;
    }
    engine::MenuItemSprite* ok = QZMenuPopup::button("OK", [this] { onlickDisplayAccessPermissionBtn(); });
    // After the loop `previous` is the last line, so OK moves down by itself when lines are added
    // or wrap further.
    ok->setPosition(0.5f * size.width,
                    previous->getPositionY() - (previous->getContentSize().height / 2 +
                                                ok->getContentSize().height / 2 + kPermissionLineGap));
    QZMenuPopup::addMenu(popup, {ok});
}

// Serves both OK and the Back key. The request flag is not reset in this layer, so repeated calls
// lead to a single system request. The popup is removed before the system is asked.
void QZHomeScene::onlickDisplayAccessPermissionBtn() {
    enableAllButtons();
    if (_permissionRequested) return;
    _permissionRequested = true;
    _permissionPopupOpen = false;
    removeChildByTag(kPermissionPopupTag);
    callRequestPermisionInAndroid();
}

// No answer is awaited here: the menu has already been enabled again by the time the request goes
// out.
void QZHomeScene::callRequestPermisionInAndroid() {
    Log::write(LogLevel::Debug, kLogTag, "andoid permision requested.");
    JNICommunicator::sharedManager()->accessDevicePermision();
}

// --- Back key -----------------------------------------------------------------------------

void QZHomeScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // Back stands in for the closing button of the open popup: OK, OK or NO. With the exit popup
    // open, a second Back therefore returns to the menu instead of quitting. A new popup needs its
    // own branch here, or Back would open the exit popup on top of it.
    if (_permissionPopupOpen)
        onlickDisplayAccessPermissionBtn();
    else if (_congratsPopupOpen)
        qzHome_removeCongratsPopup();
    else if (_exitPopupOpen)
        removeExitFromGamepopup();
    else
        exitFromgamePopup();
}

// --- Analytics ----------------------------------------------------------------------------

void QZHomeScene::QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction) {
    QZAnalyticsEvents::sendFirstHomescreen(action, subAction);
}

void QZHomeScene::QZTDEvents_Homescreen(const std::string& action, const std::string& subAction) {
    QZAnalyticsEvents::sendHomescreen(action, subAction);
}

void QZHomeScene::QZTDEvents_Leaderboard(const std::string& action, const std::string& typeOfLb,
                                         const std::string& period) {
    QZAnalyticsEvents::sendLeaderboard(action, typeOfLb, period);
}

// All five values are strings, so the compiler cannot notice two of them swapped. A finished video
// passes "Video", "Reward", "Completed", "No" and "Freehearts", in this order.
void QZHomeScene::QZTDEvents_Ads(const std::string& adType, const std::string& videoType,
                                 const std::string& action, const std::string& adCrash,
                                 const std::string& adLocation) {
    QZAnalyticsEvents::sendAds(adType, videoType, action, adCrash, adLocation);
}
