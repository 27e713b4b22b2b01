/*
 * Builds the settings screen anew when its layer enters: the sprite sheets and the social layer
 * come first, then a chain of builders runs from background to title, switch columns and button
 * stack, each placed by the size or node the one before hands on. A switch keeps its state in a
 * member, a stored key and an image, and one tap changes all three. The other buttons report the
 * tap, then replace the running scene, open the store page or call the social layer. Login and
 * logout both end in a new copy of this scene, which reads the login state again.
 */
#include "menus/QZSettingScene.h"

#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/base/Factory.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/Platform.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "menus/QZCreditsScene.h"
#include "menus/QZHomeScene.h"
#include "menus/QZMenuPopup.h"
#include "menus/QZMenuTapEvents.h"
#include "menus/QZStoryScene.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/QZShareAddresses.h"
#include "run/QZGameScene.h"
#include "runui/QZSoundManager.h"
#include "world/QZNodeActions.h"

using engine::Director;

namespace {

constexpr const char* kBackground = "CommonBg.png";
constexpr const char* kTitleFrame = "QZTitleColm.png";
constexpr const char* kTitleText = "SETTINGS";
constexpr float kTitleTextSize = 60.0f;
const engine::Color4B kTitleOutline{135, 38, 166, 255};
constexpr int kTitleOutlineWidth = 2;
// An absolute y, not a share of the visible height: the title is placed here and then sent to its
// resting height by moveEffectForNodeOnYaxis.
constexpr float kTitleStartY = 1500.0f;
constexpr const char* kMusicColumn = "QZLeftTopColm.png";
constexpr const char* kSoundColumn = "QZRightTopColm.png";
constexpr const char* kButtonFrame = "QZCommonBtn.png";
constexpr float kButtonTextSize = 40.0f;
constexpr float kButtonGap = 10.0f;
constexpr const char* kFacebookIcon = "FB_Icon.png";
constexpr const char* kRoundButton = "QZRoundBtn.png";
constexpr const char* kBackIcon = "QZBackIcon.png";
// Absolute as well, and below zero, so the back button begins under y 0 and rises to one button
// height above the visible bottom.
constexpr float kBackStartY = -100.0f;
constexpr int kMenuZOrder = 1;

constexpr const char* kTapSettings = "Tap_Settings";

QZSoundManager* sound() { return QZSoundManager::create(); }

// Read at each use, so the layout follows the director's values at the moment of the build.
// Positions add the origin because the visible area need not start at (0, 0).
engine::Vec2 origin() { return Director::getInstance()->getVisibleOrigin(); }
engine::Size visible() { return Director::getInstance()->getVisibleSize(); }

// The same frame serves as normal and selected image, in two separate sprites because a node can
// have one parent. The wrapper drops the sender, so handlers take no argument; an empty `onTap`
// would throw at the tap.
engine::MenuItemSprite* frameButton(const char* frame, std::function<void()> onTap) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame),
                                          engine::Sprite::createWithSpriteFrameName(frame),
                                          [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
}

// The label is a child of `on`, so its position counts in that node's own coordinates: (100, 30)
// on a button of 200 by 60.
engine::Label* centredLabel(engine::Node* on, const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, QZMenuPopup::kTitleFont, kButtonTextSize);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
    on->addChild(label);
    return label;
}

}  // namespace

// A layer that could not be made still gives a scene, though an empty one; null comes back when
// the scene itself fails.
engine::Scene* QZSettingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (QZSettingScene* layer = create()) scene->addChild(layer);
    return scene;
}

QZSettingScene* QZSettingScene::create() {
    auto* layer = new QZSettingScene();
    return engine::finishCreate(layer, layer->init());
}

// Builds nothing. The widgets come in onEnter, so musicButton(), soundButton() and loginLabel()
// return null until the layer has entered.
bool QZSettingScene::init() { return Layer::init(); }

void QZSettingScene::onEnter() {
    Layer::onEnter();
    // Needed before settingSceneUI, since addButtons asks the social layer for the login state to
    // choose the label's text.
    _socialShare = QZSocialShareLayer::create();
    // Both sheets must be loaded before the build, because the sprites and switches are created by
    // frame name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kSettingsSheet);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCommonSheet);
    settingSceneUI();
    registerBackKey();
}

void QZSettingScene::onExit() {
    // Gives back what onEnter took, the social layer and the two sheets, so that each entry is
    // matched by one exit.
    _socialShare.reset();
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kSettingsSheet);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kCommonSheet);
    Layer::onExit();
}

void QZSettingScene::registerBackKey() {
    // The handler captures `this`, so the listener must not outlive the layer it is registered
    // for. It acts on the key's release, not on its press.
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener,
                                                                                          this);
}

void QZSettingScene::settingSceneUI() {
    // Added ahead of the title and the columns, which use the same default z order, so that it
    // stays behind them.
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackground);
    background->setContentSize(visible());
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(origin());
    addChild(background);
    addTitle();
}

void QZSettingScene::addTitle() {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    // Anchored at its upper edge, so 0.9 of the visible height is where the title's top comes to
    // rest: 900 points above the origin when 1000 are visible.
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(origin().x + 0.5f * visible().width, kTitleStartY);
    moveEffectForNodeOnYaxis(title, origin().y + 0.9f * visible().height);
    addChild(title);
    engine::Label* text = engine::Label::createWithTTF(kTitleText, QZMenuPopup::kTitleFont, kTitleTextSize);
    text->setTextColor({255, 255, 255, 255});
    text->enableOutline(kTitleOutline, kTitleOutlineWidth);
    text->setPosition(title->getContentSize().width / 2, 0.55f * title->getContentSize().height);
    title->addChild(text);
    // The title's height decides the columns' y, and the returned sound column decides where the
    // buttons start, so these calls have to nest in this order.
    addButtons(addSwitchColumns(title->getContentSize().height));
    // The entrance uses _musicButton and _soundButton, which addSwitchColumns has set by now. Its
    // key differs from the refresh timer's, which keeps the two schedules apart.
    scheduleOnce([this](float) { addingMusicBtnsAfterDelay(); }, kSwitchesDelay, "QZSettingScene::switches");
}

engine::ui::Button* QZSettingScene::makeSwitch(const char* frame, engine::Node* column) {
    // All three button states start from one frame, looked up in the loaded sheets (PLIST) and not
    // as a file of its own.
    engine::ui::Button* button =
        engine::ui::Button::create(frame, frame, frame, engine::ui::TextureResType::PLIST);
    button->setPosition(column->getContentSize().width / 2, column->getContentSize().height / 2);
    column->addChild(button);
    return button;
}

engine::Node* QZSettingScene::addSwitchColumns(float titleHeight) {
    // The centre line of both columns. With origin 0, 1000 visible points and a title 100 high it
    // is 850 − 150 = 700.
    float y = origin().y + 0.85f * visible().height - 1.5f * titleHeight;
    engine::Sprite* musicColumn = engine::Sprite::createWithSpriteFrameName(kMusicColumn);
    musicColumn->setAnchorPoint({0.0f, 0.5f});
    musicColumn->setPosition(origin().x, y);
    scaleXForNode(musicColumn);
    addChild(musicColumn);
    _musicButton = makeSwitch(kMusicOnFrame, musicColumn);
    // The switch is made with its on frame and changed to the off frame when the stored key is
    // false, so the member, the key and the image agree from the start.
    _musicOn = settings::BGMusicMute.get();
    if (!_musicOn) _musicButton->loadTextureNormal(kMusicOffFrame, engine::ui::TextureResType::PLIST);
    _musicButton->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // The listener is called for every phase of a touch; without this check a single tap could
        // flip the switch more than once.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        sendSettingsTap("Tap_BGMusic");
        musicStatusChange();
    });

    engine::Sprite* soundColumn = engine::Sprite::createWithSpriteFrameName(kSoundColumn);
    soundColumn->setAnchorPoint({1.0f, 0.5f});
    soundColumn->setPosition(origin().x + visible().width, y);
    scaleXForNode(soundColumn);
    addChild(soundColumn);
    _soundButton = makeSwitch(kSoundOnFrame, soundColumn);
    _soundOn = settings::BGVolumeEnable.get();
    if (!_soundOn) _soundButton->loadTextureNormal(kSoundOffFrame, engine::ui::TextureResType::PLIST);
    _soundButton->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        sendSettingsTap("Tap_GameVolume");
        volumeStatusChange();
    });
    return soundColumn;
}

// Tutorial, credits, story, rate game and login stacked 10 points apart under the sound
// column; the back button slides up at the lower left.
void QZSettingScene::addButtons(engine::Node* soundColumn) {
    float x = origin().x + 0.5f * visible().width;
    engine::MenuItemSprite* tutorial = frameButton(kButtonFrame, [this] { onclickTotorial(); });
    engine::MenuItemSprite* credits = frameButton(kButtonFrame, [this] { onclickCredits(); });
    engine::MenuItemSprite* story = frameButton(kButtonFrame, [this] { onClickStory(); });
    engine::MenuItemSprite* rate = frameButton(kButtonFrame, [this] { onClickRateGame(); });
    engine::MenuItemSprite* login = frameButton(kButtonFrame, [this] { onclickLogout(); });
    centredLabel(tutorial, "TUTORIAL");
    centredLabel(credits, "CREDITS");
    centredLabel(story, "STORY");
    centredLabel(rate, "RATE GAME");
    // Without a social layer the label falls back to the login text.
    _loginLabel =
        centredLabel(login, _socialShare && _socialShare->isFacebooklogedIn() ? kLogoutText : kLoginText);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kFacebookIcon);
    // Measured from the icon's own width: an icon 50 wide has its centre at x 45, which leaves 20
    // points to the button's left edge.
    icon->setPosition(0.9f * icon->getContentSize().width, 0.52f * login->getContentSize().height);
    login->addChild(icon);

    // The first button's centre lies a whole column height plus the gap below the columns' centre
    // line: 700 − 80 − 10 = 610 for a column 80 high.
    float y = soundColumn->getPositionY() - soundColumn->getContentSize().height - kButtonGap;
    tutorial->setPosition(x, y);
    engine::Node* previous = tutorial;
    for (engine::Node* button : {static_cast<engine::Node*>(credits), static_cast<engine::Node*>(story),
                                 static_cast<engine::Node*>(rate), static_cast<engine::Node*>(login)}) {
        // Each button goes its own height plus the gap below the one before: 610, 540, 470 for
        // buttons 60 high. With equal heights this leaves 10 points between neighbours.
        button->setPosition(x, previous->getPositionY() - button->getContentSize().height - kButtonGap);
        previous = button;
    }

    engine::MenuItemSprite* back = frameButton(kRoundButton, [this] { onclickBackBtn(); });
    engine::Sprite* backIcon = engine::Sprite::createWithSpriteFrameName(kBackIcon);
    backIcon->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(backIcon);
    back->setPosition(origin().x + 0.1f * visible().width, kBackStartY);
    moveEffectForNodeOnYaxis(back, origin().y + back->getContentSize().height);

    // The menu sits at (0, 0), so the items' positions computed above are also positions in the
    // layer.
    engine::Menu* menu = engine::Menu::create({tutorial, credits, story, rate, login, back});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder);
    moveUpActionForNode(tutorial);
    moveDownActionForNode(credits);
    moveDownActionForNode(rate);
}

void QZSettingScene::addingMusicBtnsAfterDelay() {
    scaleAndFadeEffectForBtn(_musicButton.get());
    scaleAndFadeEffectForBtn(_soundButton.get());
}

// --- Switches -----------------------------------------------------------------------------

void QZSettingScene::musicStatusChange() {
    // The tap sounds whichever way the switch goes, then everything follows the flipped flag: from
    // on, the music is disabled, false is stored and the off frame is loaded.
    sound()->ButtonTapSound();
    _musicOn = !_musicOn;
    if (_musicOn)
        sound()->EnableBgMusic();
    else
        sound()->DisableBgMusic();
    // Stored at the tap itself, so leaving the scene needs no saving step.
    settings::BGMusicMute.set(_musicOn);
    _musicButton->loadTextureNormal(_musicOn ? kMusicOnFrame : kMusicOffFrame,
                                    engine::ui::TextureResType::PLIST);
}

// Switching effects off plays no tap; switching them on plays one once they are enabled.
void QZSettingScene::volumeStatusChange() {
    // Flipped first, since the key, the image and the sound calls all follow the new value.
    _soundOn = !_soundOn;
    settings::BGVolumeEnable.set(_soundOn);
    _soundButton->loadTextureNormal(_soundOn ? kSoundOnFrame : kSoundOffFrame,
                                    engine::ui::TextureResType::PLIST);
    if (_soundOn) {
        sound()->ButtonTapSound();
        sound()->EnableSound();
    } else {
        sound()->disableSound();
    }
}

// --- Buttons ------------------------------------------------------------------------------

void QZSettingScene::onclickTotorial() {
    sound()->ButtonTapSound();
    // The tutorial's state is reset before the game scene is created, so anything that scene reads
    // while it is built is already back at the start.
    settings::ShouldDisplayTutorial.set(true);
    settings::TutorialNum.set(0);
    QZMainDataManager::sharedManager()->initTutorial();
    sendSettingsTap("Tap_tutorial");
    Director::getInstance()->replaceScene(QZGameScene::createScene());
}

void QZSettingScene::onclickCredits() {
    sound()->ButtonTapSound();
    sendSettingsTap("Tap_credits");
    Director::getInstance()->replaceScene(QZCreditsScene::createScene());
}

void QZSettingScene::onClickStory() {
    sound()->ButtonTapSound();
    sendSettingsTap("Tap_Story");
    Director::getInstance()->replaceScene(QZStoryScene::createScene());
}

void QZSettingScene::onClickRateGame() {
    sound()->ButtonTapSound();
    // Sent ahead of the network check, so an offline tap is counted too.
    sendSettingsTap("Tap_RateGame");
    if (JNICommunicator::sharedManager()->isConnetToNetwork())
        engine::Platform::openURL(QZShareAddresses::current().storePage);
    else
        engine::Platform::messageBox(kOfflineMessage, kOfflineTitle);
}

void QZSettingScene::onclickLogout() {
    sound()->ButtonTapSound();
    // One handler serves both directions, and this sub-action goes out for login, logout and an
    // offline tap alike.
    sendSettingsTap("Sign_Out");
    if (!JNICommunicator::sharedManager()->isConnetToNetwork()) {
        engine::Platform::messageBox(kOfflineMessage, kOfflineTitle);
        return;
    }
    // Logging out rebuilds the scene at once, while logging in waits kRefreshDelay first. Either
    // way the new scene asks the social layer again, so the label is never edited in place.
    if (_socialShare->isFacebooklogedIn()) {
        _socialShare->onClickFacebookLogout();
        refreshScene();
        return;
    }
    _socialShare->onClickFacebookLogIn();
    scheduleOnce([this](float) { refreshScene(); }, kRefreshDelay, "QZSettingScene::refresh");
}

void QZSettingScene::onclickBackBtn() {
    sound()->ButtonTapSound();
    sendSettingsTap("Tap_Back");
    Director::getInstance()->replaceScene(QZHomeScene::createScene());
}

// The new scene brings its own layer, switches and social layer, so callers should do nothing more
// with this one after the call.
void QZSettingScene::refreshScene() { Director::getInstance()->replaceScene(createScene()); }

void QZSettingScene::onKeyReleased(engine::KeyCode key) {
    // Runs the button's whole handler, so the key also plays the tap sound and sends "Tap_Back".
    if (key == engine::KeyCode::Back) onclickBackBtn();
}

// --- Analytics ----------------------------------------------------------------------------

void QZSettingScene::sendSettingsTap(const std::string& subAction) {
    // The action is the same for the whole scene; QZMenuTapEvents picks the event's name from the
    // stored first-tap flag.
    QZMenuTapEvents::sendTap(kTapSettings, subAction);
}

void QZSettingScene::QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction) {
    // Sends directly without looking at the first-tap flag, unlike sendSettingsTap.
    QZAnalyticsEvents::sendFirstHomescreen(action, subAction);
}

void QZSettingScene::QZTDEvents_Homescreen(const std::string& action, const std::string& subAction) {
    QZAnalyticsEvents::sendHomescreen(action, subAction);
}
