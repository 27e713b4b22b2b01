/*
 * Runs the store, where one constant table describes the power-ups and a data file gives cost and
 * value by level. Entering builds the fixed parts and then calls the tab's own handler, which
 * empties the panel and fills it again; a purchase takes the same path, so the page follows the
 * manager's levels. A level comes from spending hearts or from a video, which leaves a pending
 * flag that the finish callback turns into a reward. Both ways share the column records, which
 * hold the current cost and the widgets to update.
 */
#include "menus/QZShopScene.h"

#include <cstdio>
#include <string>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Scale9Sprite.h"
#include "menus/QZHomeScene.h"
#include "menus/QZMenuPopup.h"
#include "menus/QZMenuTapEvents.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/TolmekMediationSDK.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZScoreManager.h"
#include "runui/QZSoundManager.h"
#include "world/QZNodeActions.h"

using engine::Director;
using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kLogTag = "shop";

// Everything the shop knows of one power-up, in column order.
struct PowerUpInfo {
    // Names this power-up's map in the upgrade file; costKey and valueKey are then looked up
    // inside one level entry of that map.
    const char* dataKey;
    const char* costKey;
    const char* valueKey;
    const char* icon;
    const char* title;
    const char* description;  // "%d" takes the entry's value
    const char* tapUpgrade;
    const char* upgradeType;  // the "Buy" event's upgrade type
    const char* tapWatchAd;
    const char* adLocation;  // the "Compleated" event's location
    bool checksLastLevel;    // the purchase refuses a level beyond the table
    void (QZPowerUpUpgradeManager::*raise)();
};

// Indexed by PowerUp, so the rows must stay in the enum's order: building, buying and rewarding
// all read kPowerUps[powerUp]. A missing row would compile and be filled with null pointers.
const PowerUpInfo kPowerUps[QZShopScene::kPowerUpCount] = {
    {"WingyHeart", "coinsForWingyHeartUpgrade", "wingyHeartHeight", "QZVelmaroWingIcon.png", "WINGY HEART",
     "Velmaro flies with a girl upto some height. Upgrade to increase his flying height to %dM.",
     "Tap_WingyHeartUpgrade", "WingyHeartUpgrade", "Tap_WingyHeartWatchAdBtn", "WingyHeartUpgrade", false,
     &QZPowerUpUpgradeManager::upgradeTheJagguPowerUp},
    {"Sheild", "coinsForShieldUpgrade", "obstacleImmunity", "QZShieldIcon.png", "SHIELD",
     "Shield provides immunity to Velmaro against colliding with one obstacle. Upgrade to increase the "
     "effeciency to %d obstacles.",
     "Tap_ShieldUpgrade", "ShieldUpgrade", "Tap_ShieldWatchAdBtn", "ShieldUpgrade", true,
     &QZPowerUpUpgradeManager::upgradeTheSheildPowerUp},
    {"SuperBlast", "coinsForSuperBlastUpgrade", "superBlastDuration", "SuperBlastIcon.png", "SUPER BLAST",
     "Flings Velmaro to a certain height along with immunity to any obstacle on the way. Upgrade to the "
     "blast "
     "distance to %dM.",
     "Tap_SuperBlastUpgrade", "SuperBlastUpgrade", "Tap_SuperBlastWatchAdBtn", "SuperBlastUpgrade", true,
     &QZPowerUpUpgradeManager::upgradeTheSlowMoPowerUp},
    {"HeartyHeart", "coinsForHeartyHeartUpgrade", "heartyHeartDuration", "HeartyHeartIcon.png",
     "HEARTY HEART", "Heart patterns spawn in Velmaro's path. Upgrade to get %d patterns.",
     "Tap_HeartyHeartUpgrade", "HeartyHeartUpgrade", "Tap_heartyHeart_WatchAdBtn", "HeartyHeartUpgrade.",
     true, &QZPowerUpUpgradeManager::upgradeHeartyHeartPowerUp},
};

constexpr const char* kTitleFont = "fonts/BebasNeue.otf";
constexpr const char* kBodyFont = "fonts/VAGRoundedLT-Bold.ttf";
const engine::Color4B kWhite{255, 255, 255, 255};

// Fixed parts.
constexpr const char* kBackground = "CommonBg.png";
constexpr const char* kTopDesign = "QZStoreTopDesign.png";
constexpr const char* kTitleFrame = "QZTitleColm.png";
constexpr float kTitleScale = 0.8f;
// An absolute y where the title waits before it moves to _titleRestingPosition.
constexpr float kTitleStartY = 1500.0f;
constexpr const char* kTitleText = "STORE";
constexpr float kTitleTextSize = 60.0f;
const engine::Color4B kTitleOutline{135, 38, 166, 200};
constexpr int kTitleOutlineWidth = 4;
constexpr const char* kPanelFrame = "QZPopupCommon.png";
constexpr const char* kTabFrame = "QZLeftTab.png";
constexpr const char* kTabHighlightFrame = "QZLeftTabHvr.png";
constexpr const char* kTabText = "POWERUP UPGRADE";
constexpr float kTabTextSize = 35.0f;
constexpr const char* kFreeHeartsColumn = "QZSideColmLeft.png";
constexpr const char* kWatchAdIcon = "QZWatchAdIcon.png";
constexpr const char* kFreeHeartsText = "FREE \n HEARTS";
constexpr float kSideTextSize = 25.0f;
const engine::Color4B kFreeHeartsOutline{14, 77, 104, 200};
constexpr const char* kBalanceColumn = "QZSideColmRight.png";
constexpr const char* kHeartIcon = "HeartIcon.png";
constexpr float kBalanceTextSize = 30.0f;
const engine::Color4B kBalanceColour{34, 192, 255, 255};
constexpr float kSideColumnTop = 0.83f;  // of the visible height
constexpr const char* kRoundButton = "QZRoundBtn.png";
constexpr const char* kBackIcon = "QZBackIcon.png";
constexpr float kBackStartY = -200.0f;
constexpr int kTopZOrder = 2;
constexpr int kControlsZOrder = 12;

// The upgrade page.
constexpr float kScrollInset = 100.0f;  // the scroll view is this much narrower than the panel
// Makes the scrolled content about a third wider than the view: a view of 600 points holds 798, so
// 198 can be scrolled.
constexpr float kInnerWidthFactor = 1.33f;
constexpr const char* kArrowFrame = "SliderArrw.png";
constexpr const char* kColumnFrame = "QZPopupSubColms.png";
constexpr float kColumnGap = 13.0f;
constexpr float kColumnTitleSize = 30.0f;
// A description takes the largest size from kDescriptionSize down to kSmallestDescriptionSize
// at which it fits between the column's icon and its bar.
constexpr float kDescriptionSize = 24.0f;
constexpr float kSmallestDescriptionSize = 17.0f;
constexpr float kDescriptionLeft = 0.06f;   // of the column's width
constexpr float kDescriptionWidth = 0.88f;  // of the column's width
constexpr float kDescriptionGap = 12.0f;    // points above the bar
const engine::Color4B kDescriptionColour{222, 185, 161, 255};
constexpr const char* kBarFrame = "QZUpgradeBar.png";
constexpr const char* kBarProgressFrame = "QZUpgradeBarHvr.png";
constexpr const char* kBuyFrame = "QZBuyBtn.png";
constexpr const char* kWatchAdText = "WATCH AD";
constexpr float kBuyTextSize = 25.0f;
constexpr float kBuyLowY = 0.08f;   // of the column's height, while the watch-ad button shows
constexpr float kBuyHighY = 0.15f;  // ... once a level is bought
constexpr float kHeartIconScale = 0.6f;

// Analytics texts.
constexpr const char* kNull = "NULL";
constexpr const char* kTapPowerUpButton = "Tap_PowerUpButton";
constexpr const char* kTapFreehearts = "Tap_Freehearts";
constexpr const char* kTapBackBtn = "Tap_BackBtn";
constexpr const char* kFreeHeartsLocation = "Freehearts";

// Congrats popup.
constexpr const char* kCongratsBody = "You've won 100 hearts!";

QZSoundManager* sound() { return QZSoundManager::create(); }
engine::Vec2 origin() { return Director::getInstance()->getVisibleOrigin(); }
engine::Size visible() { return Director::getInstance()->getVisibleSize(); }

// `format` may take one int and nothing else. The result is cut at 255 characters, because
// snprintf never writes past the buffer and keeps room for the closing zero.
std::string formatted(const char* format, int value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes two frames so that the tab can look different while pressed; the other items pass the same
// frame twice.
engine::MenuItemSprite* frameItem(const char* normal, const char* selected, std::function<void()> onTap) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(normal),
                                          engine::Sprite::createWithSpriteFrameName(selected),
                                          [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
}

// Wraps a single item, so it can hang on the scene, the panel or a column. At (0, 0) the menu
// leaves the item's position in the coordinates of that parent.
engine::Menu* menuOf(engine::MenuItem* item) {
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    return menu;
}

// The power-up's level entries, or an empty map (logged) when the file lacks them.
const engine::ValueMap& levelsOf(const engine::ValueMap& table, const PowerUpInfo& info) {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const engine::ValueMap kNone;
    auto found = table.find(info.dataKey);
    // A missing key and a value of another type are treated alike, so a damaged file gives a
    // column without levels and not a failed conversion.
    if (found == table.end() || found->second.getType() != engine::Value::Type::Map) {
        Log::write(LogLevel::Error, kLogTag, "%s has no level entries for \"%s\"", QZShopScene::kUpgradeFile,
                   info.dataKey);
        return kNone;
    }
    return found->second.asValueMap();
}

// The entry for `level`, or the last one when the level is at or beyond the table.
engine::ValueMap entryFor(const engine::ValueMap& levels, int level) {
    // The entries are keyed "0", "1" and so on. With five of them, level 2 reads "2", levels 5 and
    // 7 read "4", and a negative level reads "0".
    int count = static_cast<int>(levels.size());
    if (count == 0) return {};
    int index = level < count ? level : count - 1;
    auto found = levels.find(std::to_string(index < 0 ? 0 : index));
    // A gap in the numbering ends as an empty entry, from which intOf reads 0.
    if (found == levels.end() || found->second.getType() != engine::Value::Type::Map) return {};
    return found->second.asValueMap();
}

// A missing key counts as 0, so callers need no check of their own.
int intOf(const engine::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? 0 : found->second.asInt();
}

// Callers keep the result in a local while they work, because the reference from levelsOf may
// point into it.
engine::ValueMap readUpgradeTable() {
    return engine::FileUtils::shared().getValueMapFromFile(QZShopScene::kUpgradeFile);
}

// `text` wrapped to `width`, at the largest size that keeps it within `height`.
engine::Label* descriptionLabel(const std::string& text, float width, float height) {
    // Tries seven sizes, 24 down to 18, and returns the first label that fits. The width is fixed
    // and the height left open (0), so the content height tells how far the wrapped text runs.
    for (float size = kDescriptionSize; size > kSmallestDescriptionSize; size -= 1.0f) {
        engine::Label* label = engine::Label::createWithTTF(text, kBodyFont, size, engine::Size(width, 0));
        if (label->getContentSize().height <= height) return label;
    }
    // The smallest size is used without measuring, so there is always a label to return.
    return engine::Label::createWithTTF(text, kBodyFont, kSmallestDescriptionSize, engine::Size(width, 0));
}

}  // namespace

// The shop is itself the scene, not a layer inside one, so the result can go straight to the
// director.
QZShopScene* QZShopScene::createScene() {
    auto* scene = new QZShopScene();
    return engine::finishCreate(scene, scene->initShop());
}

// onExit removes the observers too; this covers a scene destroyed without leaving the stage. Their
// callbacks capture `this`, so none may remain.
QZShopScene::~QZShopScene() { engine::NotificationCenter::shared().removeAllObservers(this); }

// The page is not built here but in onEnter, once the sheets are loaded.
bool QZShopScene::initShop() { return Scene::init(); }

// Asks the manager each time and keeps no copy, so the answer is current straight after a raise.
// The level counts upgrades, with 0 for none, and a value outside the four also gives 0.
int QZShopScene::levelOf(PowerUp powerUp) {
    const QZPowerUpUpgradeManager* upgrades = QZPowerUpUpgradeManager::sharedManager();
    switch (powerUp) {
        case WingyHeart: return upgrades->numOfJagguUpgrade;
        case Shield: return upgrades->numOfSheildUpgrade;
        case SuperBlast: return upgrades->numOfSlowMoUpgrade;
        case HeartyHeart: return upgrades->numOfHeartyHeartUpgrade;
        default: return 0;
    }
}

// Entering, in order: the sheets; the fixed parts; the upgrade page; the Back key; the video
// observers.
void QZShopScene::onEnter() {
    Scene::onEnter();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kStoreSheet);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kCommonSheet);
    initialiseUI();
    // Fills the panel that initialiseUI has just made. Being the tab's tap handler, it also plays
    // the tap sound and sends its events on entry.
    onclickPowerUpButton();
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener,
                                                                                          this);
    observeVideos();
}

void QZShopScene::onExit() {
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kStoreSheet);
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kCommonSheet);
    // Done on leaving and not left to the destructor, so a video that ends later does not reach a
    // scene that is off the stage but still referenced.
    engine::NotificationCenter::shared().removeAllObservers(this);
    Scene::onExit();
}

void QZShopScene::observeVideos() {
    // `this` goes in as the observer, the same pointer that onExit and the destructor pass to
    // removeAllObservers.
    TolmekMediationSDK::observeVideos(
        this, [this](engine::Ref* object) { onVideoFinishCallBack(object); },
        [this](engine::Ref* object) { onVideoCloseCallBack(object); });
}

// --- Fixed parts --------------------------------------------------------------------------

void QZShopScene::initialiseUI() {
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackground);
    background->setContentSize(visible());
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(origin());
    addChild(background, 0, kBackgroundTag);
    // First of the three, because it creates _panel and the title's resting position, on which the
    // upgrade page depends.
    storeCommonUI();
    watchAdForFreeHeart_TotalHeartCollected_Label();
    addBackButton();
}

void QZShopScene::storeCommonUI() {
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(kTopDesign);
    top->setAnchorPoint({0.5f, 1.0f});
    top->setPosition(origin().x + 0.5f * visible().width, origin().y + visible().height);
    addChild(top, kTopZOrder);
    addTitle();
    addPanelAndTab();
}

void QZShopScene::addTitle() {
    _title = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    _title->setScale(kTitleScale);
    _title->setAnchorPoint({0.5f, 1.0f});
    // Kept in a member because the panel is placed from where the title will rest. The title's own
    // y is still kTitleStartY when addPanelAndTab runs.
    _titleRestingPosition = {origin().x + 0.5f * visible().width, origin().y + 0.85f * visible().height};
    _title->setPosition(_titleRestingPosition.x, kTitleStartY);
    moveEffectForNodeOnYaxis(_title.get(), _titleRestingPosition.y);
    addChild(_title.get());
    engine::Label* text = engine::Label::createWithTTF(kTitleText, kTitleFont, kTitleTextSize);
    text->setTextColor(kWhite);
    text->enableOutline(kTitleOutline, kTitleOutlineWidth);
    // The content size leaves out the 0.8 scale, and the label, as a child, is scaled along with
    // the frame, so the position needs no correction.
    text->setPosition(_title->getContentSize().width / 2, 0.55f * _title->getContentSize().height);
    _title->addChild(text);
}

void QZShopScene::addPanelAndTab() {
    _panel = engine::Sprite::createWithSpriteFrameName(kPanelFrame);
    // With the title resting at 850 and a panel 600 high, the centre is 850 − 570 = 280, which
    // puts the panel's upper edge at 580.
    _panel->setPosition(origin().x + visible().width / 2,
                        _titleRestingPosition.y - 0.95f * _panel->getContentSize().height);
    addChild(_panel.get(), kTopZOrder);
    addTab();
}

// Separate from addPanelAndTab because onclickPowerUpButton empties the panel, tab included, and
// needs a new one each time.
void QZShopScene::addTab() {
    _tab = frameItem(kTabFrame, kTabHighlightFrame, [this] { onclickPowerUpButton(); });
    _tab->setAnchorPoint({0.0f, 0.0f});
    // The anchor is the tab's lower left corner and y is the panel's height, so the tab stands on
    // the panel's upper edge.
    _tab->setPosition(0.01f * _panel->getContentSize().width, _panel->getContentSize().height);
    engine::Label* text = engine::Label::createWithTTF(kTabText, kTitleFont, kTabTextSize);
    text->setTextColor(kWhite);
    text->setPosition(_tab->getContentSize().width / 2, _tab->getContentSize().height / 2);
    _tab->addChild(text);
    _panel->addChild(menuOf(_tab.get()), kControlsZOrder);
}

void QZShopScene::watchAdForFreeHeart_TotalHeartCollected_Label() {
    // Shared by both side columns, whose anchors are at their tops, so they hang level: at 830
    // when 1000 points are visible.
    float top = origin().y + kSideColumnTop * visible().height;
    _freeHeartsButton =
        frameItem(kFreeHeartsColumn, kFreeHeartsColumn, [this] { onClickWatchAdFoDiamonds(); });
    _freeHeartsButton->setAnchorPoint({0.0f, 1.0f});
    _freeHeartsButton->setPosition(origin().x + 1, top);
    scaleXForNode(_freeHeartsButton.get());
    // The icon and the text are children of the button, so they are placed by shares of its size
    // and not of the screen's.
    engine::Size size = _freeHeartsButton->getContentSize();
    engine::Sprite* adIcon = engine::Sprite::createWithSpriteFrameName(kWatchAdIcon);
    adIcon->setAnchorPoint({0.0f, 0.5f});
    adIcon->setPosition(0.02f * size.width, 0.5f * size.height);
    _freeHeartsButton->addChild(adIcon);
    engine::Label* text = engine::Label::createWithTTF(
        kFreeHeartsText, kTitleFont, kSideTextSize, engine::Size(size.width / 2, size.height),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text->setTextColor(kWhite);
    text->enableOutline(kFreeHeartsOutline, 2);
    text->setPosition(0.6f * size.width, 0.5f * size.height);
    _freeHeartsButton->addChild(text);
    addChild(menuOf(_freeHeartsButton.get()), kControlsZOrder);

    engine::Sprite* balance = engine::Sprite::createWithSpriteFrameName(kBalanceColumn);
    balance->setAnchorPoint({1.0f, 1.0f});
    balance->setPosition(origin().x + visible().width, top);
    scaleXForNode(balance);
    addChild(balance, kControlsZOrder);
    engine::Size column = balance->getContentSize();
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName(kHeartIcon);
    heart->setAnchorPoint({0.0f, 0.5f});
    heart->setPosition(0.1f * column.width, 0.5f * column.height);
    balance->addChild(heart);
    _balanceLabel =
        engine::Label::createWithTTF("", kTitleFont, kBalanceTextSize, engine::Size(0.5f * column.width, 0),
                                     engine::TextHAlignment::CENTER);
    _balanceLabel->setTextColor(kBalanceColour);
    _balanceLabel->setPosition(
        heart->getPositionX() + heart->getContentSize().width + 0.45f * _balanceLabel->getContentSize().width,
        0.5f * column.height);
    balance->addChild(_balanceLabel.get());
    // The number is written in one place, used here, after a purchase and when the free hearts are
    // shown.
    showBalance();
}

void QZShopScene::addBackButton() {
    _backButton = frameItem(kRoundButton, kRoundButton, [this] { onClickBack(); });
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kBackIcon);
    icon->setPosition(_backButton->getContentSize().width / 2, _backButton->getContentSize().height / 2);
    _backButton->addChild(icon);
    _backButton->setPosition(origin().x + 0.1f * visible().width, kBackStartY);
    // Rises to one button height above the visible bottom, which leaves half a button free beneath
    // it.
    moveEffectForNodeOnYaxis(_backButton.get(), origin().y + _backButton->getContentSize().height);
    addChild(menuOf(_backButton.get()), kControlsZOrder);
}

// Needs _balanceLabel, so it may run only after the side columns are built.
void QZShopScene::showBalance() {
    _balanceLabel->setString(formatted("%d", QZScoreManager::sharedManager()->returnDiamondColleced()));
}

// --- The upgrade page ---------------------------------------------------------------------

// In order: tap sound; the panel emptied and the tab rebuilt, highlighted; the all-upgraded
// flag; the first-tap and "View" events; the scroll view and the arrow; the four columns.
void QZShopScene::onclickPowerUpButton() {
    sound()->ButtonTapSound();
    // This removes the tab, the scroll view, the arrow and the columns together. The members go on
    // pointing at the old widgets until the calls below assign new ones.
    _panel->removeAllChildren();
    addTab();
    // The highlighted frame becomes the normal image, which marks this page as the open one.
    _tab->setNormalImage(engine::Sprite::createWithSpriteFrameName(kTabHighlightFrame));
    // Every purchase rebuilds the page, so the flag is checked again right after the last upgrade
    // is bought.
    checkAllPowerUpUpdated();
    QZMenuTapEvents::sendFirstStoreTap(kTapPowerUpButton);
    QZTDEvents_Non_IAP("View", 0, kNull, 0);
    addScrollAndArrow();
    // Read once and handed to each column, so all of them are built from the same data.
    engine::ValueMap table = readUpgradeTable();
    float x = 0.01f * _scroll->getContentSize().width;
    for (int index = 0; index < kPowerUpCount; ++index) {
        buildColumn(static_cast<PowerUp>(index), table, x);
        const Column& column = _columns[index];
        // The columns are anchored at their left edge, so the next one starts at this x plus the
        // width plus the gap: 5 + 200 + 13 = 218 for a column 200 wide.
        x = column.sprite->getPositionX() + column.sprite->getContentSize().width + kColumnGap;
    }
}

void QZShopScene::addScrollAndArrow() {
    engine::Size panel = _panel->getContentSize();
    _scroll = engine::ui::ScrollView::create();
    _scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    _scroll->setAnchorPoint({0.5f, 0.5f});
    // A panel 700 wide gives a view of 600, which, being centred, leaves 50 points free on each
    // side.
    _scroll->setContentSize({panel.width - kScrollInset, panel.height});
    _scroll->setPosition(panel.width / 2, panel.height / 2);
    _scroll->setInnerContainerSize({kInnerWidthFactor * _scroll->getContentSize().width, panel.height});
    _scroll->setScrollBarEnabled(false);
    _scroll->setDelegate(this);
    _scroll->addEventListener(
        [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) { scrollEvent(sender, type); });
    _panel->addChild(_scroll.get());

    _arrow = frameItem(kArrowFrame, kArrowFrame, [this] { onClickOfArrow(); });
    _arrow->setAnchorPoint({0.5f, 0.5f});
    // At y 0 the arrow sits astride the panel's lower edge. It belongs to the panel and not to the
    // scroll view, so it stays put while the columns move.
    _arrow->setPosition(0.5f * panel.width, 0);
    _panel->addChild(menuOf(_arrow.get()), kControlsZOrder);
}

void QZShopScene::buildColumn(PowerUp powerUp, const engine::ValueMap& table, float x) {
    const PowerUpInfo& info = kPowerUps[powerUp];
    Column& column = _columns[powerUp];
    int level = levelOf(powerUp);
    // An empty map here still gives a column, with cost and value 0 and no buy button.
    const engine::ValueMap& levels = levelsOf(table, info);
    // At the end of the table this is the last entry, so a finished power-up still has a value for
    // its description.
    engine::ValueMap entry = entryFor(levels, level);
    int entries = static_cast<int>(levels.size());

    column.sprite = engine::Sprite::createWithSpriteFrameName(kColumnFrame);
    column.sprite->setAnchorPoint({0.0f, 0.5f});
    column.sprite->setPosition(x, 0.5f * _scroll->getContentSize().height);
    _scroll->addChild(column.sprite.get(), kControlsZOrder);
    engine::Size size = column.sprite->getContentSize();

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(info.icon);
    icon->setAnchorPoint({0.5f, 1.0f});
    icon->setPosition(0.5f * size.width, size.height);
    column.sprite->addChild(icon, kControlsZOrder);
    engine::Label* title = engine::Label::createWithTTF(info.title, kTitleFont, kColumnTitleSize);
    title->setTextColor(kWhite);
    title->setAnchorPoint({0.5f, 0.7f});
    title->setPosition(0.5f * icon->getContentSize().width, 0.85f * icon->getContentSize().height);
    icon->addChild(title);

    column.bar = engine::ui::Slider::create(kBarFrame, kBarProgressFrame, engine::ui::TextureResType::PLIST);
    // The description gets what lies between icon and bar. For a column 400 high, an icon of 100
    // and a bar of 20, it runs from 290 down to 130, and less the gap of 12 that leaves 148.
    float descriptionTop = size.height - 1.1f * icon->getContentSize().height;
    float barTop = 0.3f * size.height + column.bar->getContentSize().height / 2;
    engine::Label* description =
        descriptionLabel(formatted(info.description, intOf(entry, info.valueKey)),
                         kDescriptionWidth * size.width, descriptionTop - barTop - kDescriptionGap);
    description->setTextColor(kDescriptionColour);
    description->setAnchorPoint({0.0f, 1.0f});
    description->setPosition(kDescriptionLeft * size.width, descriptionTop);
    column.sprite->addChild(description);

    column.bar->setMaxPercent(kBarMaximum);
    // The slider only displays the level; if it took touches, the player could drag it without
    // buying anything.
    column.bar->setTouchEnabled(false);
    column.bar->setAnchorPoint({0.5f, 0.5f});
    column.bar->setPosition(0.5f * size.width, 0.3f * size.height);
    // The percent is the level itself, on a scale that ends at kBarMaximum and not at 100.
    column.bar->setPercent(level);
    column.sprite->addChild(column.bar.get());

    // The records outlive a rebuild, so the old menu must be forgotten here; otherwise a column
    // above level 0 would still claim to have a watch-ad button.
    column.watchAd.reset();
    // A video is offered for the first level only; later levels cost hearts.
    if (level == 0) {
        engine::MenuItemSprite* watch =
            frameItem(kBuyFrame, kBuyFrame, [this, powerUp] { watchVideoFor(powerUp); });
        engine::Label* text = engine::Label::createWithTTF(kWatchAdText, kTitleFont, kBuyTextSize);
        text->setTextColor(kWhite);
        text->setPosition(watch->getContentSize().width / 2, watch->getContentSize().height / 2);
        watch->addChild(text);
        watch->setPosition(0.5f * size.width, 0.2f * size.height);
        column.watchAd = menuOf(watch);
        // The tag adds the power-up's index to a common base, so each column's watch-ad menu can
        // be found by its own number.
        column.sprite->addChild(column.watchAd.get(), kControlsZOrder, kFirstWatchAdTag + powerUp);
    }

    // Kept in the record because buy charges this amount and the label shows it, so the price seen
    // is the price paid.
    column.cost = intOf(entry, info.costKey);
    // With five entries the last level is 4. It is stored just for the power-ups whose purchase
    // checks it.
    if (info.checksLastLevel) column.lastLevel = entries - 1;

    // A null `buy` means that nothing is left to purchase, and grantVideoUpgrade relies on that.
    column.buy.reset();
    column.costLabel.reset();
    // With five entries a button is made for levels 0 to 4 and none from 5 on. Without entries the
    // limit is −1, so even level 0 gets none.
    if (level > entries - 1) return;
    column.buy = frameItem(kBuyFrame, kBuyFrame, [this, powerUp] { buy(powerUp); });
    engine::Size buySize = column.buy->getContentSize();
    // The button stands lower at level 0 to leave room for the watch-ad button at 0.2 of the
    // height: 32 against 60 points in a column 400 high.
    column.buy->setPosition(0.5f * size.width, (level > 0 ? kBuyHighY : kBuyLowY) * size.height);
    column.costLabel = engine::Label::createWithTTF(formatted("%d", column.cost), kTitleFont, kBuyTextSize);
    column.costLabel->setTextColor(kWhite);
    column.costLabel->setPosition(0.6f * buySize.width, buySize.height / 2);
    column.buy->addChild(column.costLabel.get());
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName(kHeartIcon);
    heart->setScale(kHeartIconScale);
    heart->setAnchorPoint({0.0f, 0.5f});
    heart->setPosition(0.05f * buySize.width, 0.5f * buySize.height);
    column.buy->addChild(heart);
    column.sprite->addChild(menuOf(column.buy.get()), kControlsZOrder);
}

// One power-up below the maximum is enough to return. The flag is only ever set here and never
// cleared.
void QZShopScene::checkAllPowerUpUpdated() {
    for (int index = 0; index < kPowerUpCount; ++index)
        if (levelOf(static_cast<PowerUp>(index)) < kBarMaximum) return;
    settings::isAllPowerUpUpgraded.set(true);
}

// --- Buying with hearts -------------------------------------------------------------------

void QZShopScene::onClickWingyHeartUpgrade() { buy(WingyHeart); }
// These handlers are entry points by name; the columns' own buttons call buy directly with their
// power-up.
void QZShopScene::onClickShieldUpgrade() { buy(Shield); }
void QZShopScene::onClickSuperBlastUpgrade() { buy(SuperBlast); }
void QZShopScene::onClickHeartyHeartUpgrade() { buy(HeartyHeart); }

// In order: the first-tap and "Buy" events (on every tap); the balance and level checks; the
// level up and the spend; the page rebuilt on the side the player was looking at.
void QZShopScene::buy(PowerUp powerUp) {
    const PowerUpInfo& info = kPowerUps[powerUp];
    Column& column = _columns[powerUp];
    QZMenuTapEvents::sendFirstStoreTap(info.tapUpgrade);
    QZTDEvents_Non_IAP("Buy", column.cost, info.upgradeType, column.cost);
    QZScoreManager* score = QZScoreManager::sharedManager();
    int balance = score->returnDiamondColleced();
    // A balance equal to the cost is enough and leaves 0. A smaller one ends the tap with nothing
    // changed.
    if (balance < column.cost) return;
    int level = levelOf(powerUp);
    // Checked against the live level, so a button left from an earlier state cannot raise a
    // power-up past its table.
    if (info.checksLastLevel && level > column.lastLevel) return;
    (QZPowerUpUpgradeManager::sharedManager()->*info.raise)();
    // 250 hearts and a cost of 100 store 150. This must come before the rebuild, which overwrites
    // column.cost with the next level's price.
    settings::availableDiamonds.set(balance - column.cost);
    column.bar->setPercent(levelOf(powerUp));
    showBalance();
    // Saved first, because the rebuild replaces the scroll view and with it the position.
    _savedScrollX = _scroll->getInnerContainerPosition().x;
    onclickPowerUpButton();
    onPurchaseSetSlider(_savedScrollX);
}

// --- Videos -------------------------------------------------------------------------------

void QZShopScene::onclickWingsWatchAddBtn() { watchVideoFor(WingyHeart); }
void QZShopScene::onClickShieldWatchAdBtn() { watchVideoFor(Shield); }
void QZShopScene::onClickSuperBlastWatchAdBtn() { watchVideoFor(SuperBlast); }
void QZShopScene::onClick_heartyHeart_WatchAdBtn() { watchVideoFor(HeartyHeart); }

void QZShopScene::watchVideoFor(PowerUp powerUp) {
    sound()->ButtonTapSound();
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    // Without a video the tap ends in a dialog, with no flag set and no event sent.
    if (!bridge->isVideoAvailable()) {
        bridge->showDialog();
        return;
    }
    // Set before showVideo, so the finish callback finds the flag however soon it arrives.
    _columns[powerUp].videoPending = true;
    QZMenuTapEvents::sendFirstStoreTap(kPowerUps[powerUp].tapWatchAd);
    bridge->showVideo();
}

void QZShopScene::onClickWatchAdFoDiamonds() {
    if (_popupOpen) return;
    sound()->ButtonTapSound();
    // Sent before the check for a video, so these taps count even when none is available, unlike
    // those in watchVideoFor.
    QZMenuTapEvents::sendFirstStoreTap(kTapFreehearts);
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (bridge->isVideoAvailable()) {
        // This flag, and not an argument, tells onVideoFinishCallBack what the video was for,
        // since one callback serves every reward.
        _freeHeartsVideoPending = true;
        bridge->showVideo();
    } else {
        bridge->showDialog();
    }
}

// Only the first pending reward, in column order, then the free hearts.
void QZShopScene::onVideoFinishCallBack(engine::Ref*) {
    engine::ValueMap table = readUpgradeTable();
    for (int index = 0; index < kPowerUpCount; ++index) {
        if (!_columns[index].videoPending) continue;
        grantVideoUpgrade(static_cast<PowerUp>(index), table);
        // One finished video pays for one thing: with a power-up pending, the free hearts wait for
        // another finish.
        return;
    }
    if (!_freeHeartsVideoPending) return;
    // Cleared at once rather than with the popup, so a repeated finish cannot credit twice.
    _freeHeartsVideoPending = false;
    QZTDEvents_Ads("Video", "Reward", "No", "Compleated", kFreeHeartsLocation);
    // The hearts are credited at once, while the label and the popup follow after kRewardDelay.
    // Leaving the shop in between therefore does not lose them.
    QZScoreManager::sharedManager()->addSomeAditionalDiamonds(kFreeHeartsReward);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRewardDelay),
         engine::CallFunc::create([this] { showPopUPOnFreeHeartsAdsAfterDelay(); })}));
}

// Changes the column in place and spends no hearts, where buy rebuilds the whole page. It may run
// only after buildColumn has filled the record.
void QZShopScene::grantVideoUpgrade(PowerUp powerUp, const engine::ValueMap& table) {
    const PowerUpInfo& info = kPowerUps[powerUp];
    Column& column = _columns[powerUp];
    QZTDEvents_Ads("Video", "Reward", "No", "Compleated", info.adLocation);
    // Cleared along with the reward, so another finish callback does not raise the power-up again.
    column.videoPending = false;
    (QZPowerUpUpgradeManager::sharedManager()->*info.raise)();
    int level = levelOf(powerUp);
    column.bar->setPercent(level);
    // The level is above 0 now, so the offer goes. The pointer is dropped as well, since a later
    // call would otherwise remove the menu twice.
    if (column.watchAd) {
        column.watchAd->removeFromParent();
        column.watchAd.reset();
    }
    // The price has to move on with the level, because the next tap on the buy button charges
    // column.cost.
    column.cost = intOf(entryFor(levelsOf(table, info), level), info.costKey);
    if (!column.buy) return;
    // Moves the button to where buildColumn would put it above level 0, into the room the watch-ad
    // button has left.
    if (column.bar->getPercent() > 0)
        column.buy->setPositionY(kBuyHighY * column.sprite->getContentSize().height);
    column.costLabel->setString(formatted("%d", column.cost));
}

// The label is refreshed before the popup opens, so the new total is already there behind it.
void QZShopScene::showPopUPOnFreeHeartsAdsAfterDelay() {
    showBalance();
    congratsPopupForFreeHeartFromAd();
}

void QZShopScene::onVideoCloseCallBack(engine::Ref*) {
    QZTDEvents_Ads("Video", "Reward", "No", "Closed", kFreeHeartsLocation);
}

void QZShopScene::congratsPopupForFreeHeartFromAd() {
    // A second popup under the same tag would remain after "OK", because removeCongratsPopup takes
    // one child away by tag.
    if (_popupOpen) return;
    _popupOpen = true;
    QZMenuPopup::openCongrats(this, kCongratsPopupTag, kCongratsBody, [this] { removeCongratsPopup(); });
}

// The flag has to fall together with the popup: while it is set, the free-hearts button and the
// Back key do nothing.
void QZShopScene::removeCongratsPopup() {
    removeChildByTag(kCongratsPopupTag);
    _popupOpen = false;
}

// --- Scroll and arrow ---------------------------------------------------------------------

bool QZShopScene::isArrowMirrored() const { return _arrow && _arrow->getScaleX() < 0.0f; }

// Mirroring is a negative x scale, whose sign isArrowMirrored reads back. Without an arrow the
// call does nothing.
void QZShopScene::setArrowMirrored(bool mirrored) {
    if (_arrow) _arrow->setScaleX(mirrored ? -1.0f : 1.0f);
}

void QZShopScene::scrollEvent(engine::Ref*, engine::ui::ScrollView::EventType event) {
    // Reaching an end by hand turns the arrow to face the way back; events in between leave it as
    // it is.
    if (event == engine::ui::ScrollView::EventType::SCROLL_TO_RIGHT) setArrowMirrored(true);
    if (event == engine::ui::ScrollView::EventType::SCROLL_TO_LEFT) setArrowMirrored(false);
}

void QZShopScene::onClickOfArrow() {
    sound()->ButtonTapSound();
    // The inner container stands at x 0 at the left end and moves to negative values, down to −198
    // for a view of 600 with 798 inside. Anything short of the left end therefore jumps back to
    // it.
    bool atLeft = _scroll->getInnerContainerPosition().x >= 0.0f;
    if (atLeft)
        _scroll->jumpToRight();
    else
        _scroll->jumpToLeft();
    // Set directly, so the arrow is right even if the jump raises no scroll event.
    setArrowMirrored(atLeft);
}

void QZShopScene::onPurchaseSetSlider(float x) {
    // Only the two ends are restored: 0 goes left, and any negative x, be it −20 or −198, goes
    // right. The rebuilt arrow starts unmirrored, so its side is set again too.
    bool atLeft = x >= 0.0f;
    if (atLeft)
        _scroll->jumpToLeft();
    else
        _scroll->jumpToRight();
    setArrowMirrored(!atLeft);
}

// --- Leaving ------------------------------------------------------------------------------

void QZShopScene::onClickBack() {
    sound()->ButtonTapSound();
    QZMenuTapEvents::sendFirstStoreTap(kTapBackBtn);
    QZTDEvents_Non_IAP("Back", 0, kNull, 0);
    leave();
}

// The Back key leaves like the back button, without the "Back" event; not over the popup.
void QZShopScene::onKeyReleased(engine::KeyCode key) {
    // While the popup is open the key is ignored, so the player closes it with "OK" before
    // leaving.
    if (key != engine::KeyCode::Back || _popupOpen) return;
    sound()->ButtonTapSound();
    QZMenuTapEvents::sendFirstStoreTap(kTapBackBtn);
    leave();
}

void QZShopScene::leave() {
    // Written before the home scene is created, so the value is in place for anything that reads
    // it during the build.
    QZMainDataManager::sharedManager()->previousSceneName = kOpenedFromStore;
    Director::getInstance()->replaceScene(QZHomeScene::createScene());
}

// --- Analytics ----------------------------------------------------------------------------

void QZShopScene::QZTDEvents_First_Homescreen(const std::string& action, const std::string& subAction) {
    // Forwards unconditionally; the check for the installation's first tap is in QZMenuTapEvents.
    QZAnalyticsEvents::sendFirstHomescreen(action, subAction);
}

void QZShopScene::QZTDEvents_Non_IAP(const std::string& action, int currentValue,
                                     const std::string& upgradeType, int upgradeValue) {
    // Adds the scene the player came from, so callers pass only what was done. leave() overwrites
    // that name, which is why the "Back" event goes out before it.
    QZAnalyticsEvents::sendNonIAP(action, currentValue, upgradeType, upgradeValue,
                                  QZMainDataManager::sharedManager()->previousSceneName);
}

void QZShopScene::QZTDEvents_Ads(const std::string& adType, const std::string& videoType,
                                 const std::string& action, const std::string& adCrash,
                                 const std::string& adLocation) {
    QZAnalyticsEvents::sendAds(adType, videoType, action, adCrash, adLocation);
}
