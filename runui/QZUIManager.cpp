#include "runui/QZUIManager.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/Platform.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "menus/QZHomeScene.h"
#include "menus/QZShopScene.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "platform/QZSocialShareLayer.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZTutorailManager.h"
#include "runui/QZUILayout.h"
#include "world/QZCollectibleManager.h"
#include "world/QZNodeActions.h"
#include "world/QZParticleManager.h"
#include "world/QZPowerUpManger.h"

namespace {

using runui::hudLabel;
using runui::inside;
using runui::kHudFont;

// Panels that drop in start here, above the screen.
constexpr float kAboveScreenY = 1500.0f;

// Sky.
constexpr const char* kSkyFrame = "skyBG.png";
constexpr int kSkyZOrder = 0;

// Score panel and its label.
constexpr const char* kScoreColumnFrame = "ScoreColm.png";
constexpr int kScoreColumnZOrder = 10;
constexpr float kScoreColumnX = 0.25f;       // of the visible width
constexpr float kScoreColumnTopGap = 10.0f;  // below the top of the screen
constexpr float kScoreLabelSize = 40.0f;
constexpr float kScoreLabelShiftX = 15.0f;  // right of the panel's centre
constexpr float kPanelLabelY = 0.43f;       // of the panel's height (score and heart labels)
constexpr engine::Color4B kScoreColour{253, 222, 46, 255};
constexpr engine::Color4B kScoreOutline{154, 62, 29, 200};
constexpr int kScoreOutlineWidth = 2;

// Heart panel, hung under the score panel, and its label.
constexpr const char* kHeartPanelFrame = "DiamondColm.png";
constexpr int kHeartPanelZOrder = 10;
constexpr float kHeartPanelX = 0.4f;   // of the score panel's width
constexpr float kHeartPanelY = -0.1f;  // of the score panel's height
constexpr float kHeartLabelSize = 35.0f;
constexpr engine::Color4B kHeartColour{255, 68, 60, 255};
constexpr engine::Color4B kHeartOutline{184, 0, 0, 200};
constexpr int kHeartOutlineWidth = 1;

// Pause button.
constexpr const char* kPauseFrame = "pauseBtn.png";
constexpr float kPauseX = 0.96f;         // of the visible width
constexpr float kPauseStartY = -200.0f;  // below the screen
constexpr float kPauseY = 0.03f;         // of the visible height
constexpr float kPauseScale = 1.5f;
constexpr int kPauseMenuZOrder = 12;

// Shield meter.
constexpr const char* kShieldColumnFrame = "PowerUpHealthColm.png";
constexpr const char* kShieldIconFrame = "ShieldIcon.png";
constexpr const char* kShieldBarFrame = "PowerUpHealthBar.png";
constexpr const char* kShieldFillFrame = "PowerUpHealthBarHvr.png";
constexpr int kShieldColumnZOrder = 100;
constexpr int kShieldIconZOrder = 100;
constexpr int kShieldSliderZOrder = 3;
constexpr engine::Vec2 kShieldIconAt{0.15f, 0.39f};    // of the column's size
constexpr engine::Vec2 kShieldSliderAt{0.65f, 0.52f};  // of the column's size
constexpr float kShieldMeterY = 0.85f;                 // of the visible height
constexpr int kShieldMeterMaxHits = 5;

// Multiplier meter.
constexpr const char* kMultiplierColumnFrame = "multiplierColm.png";
constexpr const char* kMultiplierRingFrame = "multiplierColmHvr0.png";
constexpr const char* kMultiplierTimerFrame = "multiplierColmHvr.png";
constexpr const char* kMultiplierJson = "SpineAnimation/Miltiplayer/Multiplayer.json";
constexpr const char* kMultiplierAtlas = "SpineAnimation/Miltiplayer/Multiplayer.atlas";
constexpr const char* kSkeletonAnimation = "animation";
constexpr float kMultiplierSkeletonScale = 0.4f;
constexpr float kMultiplierSkeletonY = 0.05f;  // of the column's height
constexpr int kMultiplierColumnZOrder = 100;
constexpr int kMultiplierSkeletonZOrder = 2;
constexpr int kMultiplierLabelZOrder = 101;
constexpr int kMultiplierRingZOrder = 50;
constexpr int kMultiplierTimerZOrder = 100;
constexpr float kMultiplierStartAbove = 200.0f;  // above the top of the screen
constexpr float kMultiplierTopGap = 10.0f;       // below the top once shown
constexpr float kMultiplierLabelSize = 30.0f;
constexpr engine::Color4B kMultiplierColour{34, 192, 255, 255};
constexpr engine::Color4B kMultiplierOutline{154, 62, 29, 200};
constexpr int kMultiplierOutlineWidth = 4;
constexpr float kMultiplierFull = 100.0f;
constexpr int kMultiplierTickStep = 1;
constexpr int kHighestMultiplierValue = 5;

// Clouds: they drift across and back forever.
constexpr const char* kCloudAFrame = "Cloud4.png";
constexpr const char* kCloudBFrame = "Cloud5.png";
constexpr int kCloudZOrder = 0;
constexpr float kCloudTopGap = 100.0f;
constexpr float kCloudRightX = 1000.0f;
constexpr float kCloudLeftX = -200.0f;
constexpr float kCloudCrossing = 100.0f;  // seconds each way

// Bird: a flock crosses the upper sky every 20 s, each crossing a random flight.
constexpr const char* kBirdJson = "SpineAnimation/Bird/Bird.json";
constexpr const char* kBirdAtlas = "SpineAnimation/Bird/Bird.atlas";
constexpr float kBirdScale = 0.5f;
constexpr const char* kBirdFirstFlight = "5";
constexpr const char* kBirdFlights[] = {"2", "3", "5"};
constexpr float kBirdY = 0.8f;  // of the visible height
constexpr float kBirdEndX = 1000.0f;
constexpr float kBirdCrossing = 20.0f;  // seconds
constexpr int kBirdZOrder = 2;

// Sends the bird back to the left edge of the sky with a random one of its flights. The
// bird's own action calls it, so it holds the layout by value, not the UI manager.
void flyBirdAgain(engine::Node* bird, engine::Vec2 origin, engine::Size visible) {
    constexpr uint32_t kFlights = sizeof kBirdFlights / sizeof kBirdFlights[0];
    const char* flight = kBirdFlights[engine::Random::shared().nextU32() % kFlights];
    if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(bird))
        skeleton->setAnimation(0, flight, true);
    bird->setPosition(origin.x, origin.y + kBirdY * visible.height);
}

// A move there and back again, forever.
void driftForever(engine::Node* node, float firstX, float secondX, float seconds) {
    float y = node->getPositionY();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(seconds, engine::Vec2(firstX, y)),
                                  engine::MoveTo::create(seconds, engine::Vec2(secondX, y))})));
}

}  // namespace

// The HUD is built at construction, in the order its panels stack.
QZUIManager::QZUIManager() {
    QZGameManager::join(&QZGameManager::uiManager, this, "QZUIManager");
    if (QZGameScene::current() == nullptr) return;
    engine::Director* director = engine::Director::getInstance();
    _origin = director->getVisibleOrigin();
    _visible = director->getVisibleSize();
    addBackGroundImages();
    addingScoreUI();
    addingPauseBtn();
    addingpowerUpMeter();
    addingMultiplierSlider();
    addObstacleDestroidIcon();
    addingCloudImages();
    addingBirdAnim();
    addWarningSliddingImages();
    addSelfiGirlFlashScreenImage();
    readingMilestoneFile();
}

QZUIManager::~QZUIManager() = default;

QZUIManager* QZUIManager::create() {
    auto* manager = new QZUIManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZUIManager::init() { return true; }

void QZUIManager::addBackGroundImages() {
    engine::Sprite* sky = engine::Sprite::createWithSpriteFrameName(kSkyFrame);
    sky->setAnchorPoint(engine::Vec2(0, 0));
    sky->setPosition(_origin);
    QZGameScene::current()->addChild(sky, kSkyZOrder);
}

// The score panel drops in from above the screen; the score tick starts with it.
void QZUIManager::addingScoreUI() {
    QZGameScene* scene = QZGameScene::current();
    scoreColumn = engine::Sprite::createWithSpriteFrameName(kScoreColumnFrame);
    scene->addChild(scoreColumn, kScoreColumnZOrder);
    scoreColumn->setPosition(_origin.x + kScoreColumnX * _visible.width, kAboveScreenY);
    scoreColumn->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    moveEffectForNodeOnYaxis(scoreColumn, _origin.y + _visible.height - kScoreColumnTopGap);

    engine::Size column = scoreColumn->getContentSize();
    scoreLabel = hudLabel("0", kScoreLabelSize, kScoreColour, kScoreOutline, kScoreOutlineWidth);
    scoreLabel->setPosition(column.width / 2 + kScoreLabelShiftX, kPanelLabelY * column.height);
    scoreColumn->addChild(scoreLabel);

    QZScoreManager::startScoreTick(scene);
    addingHeartPanel();
}

// The heart panel drops in too, to just under the score panel.
void QZUIManager::addingHeartPanel() {
    engine::Size column = scoreColumn->getContentSize();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(kHeartPanelFrame);
    scoreColumn->addChild(panel, kHeartPanelZOrder);
    panel->setPosition(kHeartPanelX * column.width, kAboveScreenY);
    panel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    moveEffectForNodeOnYaxis(panel, kHeartPanelY * column.height);

    engine::Size size = panel->getContentSize();
    heartCountLabel = hudLabel("0", kHeartLabelSize, kHeartColour, kHeartOutline, kHeartOutlineWidth);
    heartCountLabel->setPosition(size.width / 2, kPanelLabelY * size.height);
    panel->addChild(heartCountLabel);
}

void QZUIManager::addingPauseBtn() {
    pauseButton = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kPauseFrame),
                                                 engine::Sprite::createWithSpriteFrameName(kPauseFrame),
                                                 [this](engine::Ref*) { addingPausePopup(); });
    pauseButton->setPosition(_origin.x + kPauseX * _visible.width, kPauseStartY);
    pauseButton->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    pauseButton->setScale(kPauseScale);
    pauseButton->setPressEffectEnabled(true);
    moveEffectForNodeOnYaxis(pauseButton, _origin.y + kPauseY * _visible.height);
    engine::Menu* menu = engine::Menu::create({pauseButton});
    menu->setPosition(engine::Vec2(0, 0));
    QZGameScene::current()->addChild(menu, kPauseMenuZOrder);
}

// Hidden above the screen until a shield is collected; the bar is a display only.
void QZUIManager::addingpowerUpMeter() {
    shieldMeterColumn = engine::Sprite::createWithSpriteFrameName(kShieldColumnFrame);
    QZGameScene::current()->addChild(shieldMeterColumn, kShieldColumnZOrder);
    shieldMeterColumn->setPosition(_origin.x + 0.5f * _visible.width, kAboveScreenY);
    shieldMeterColumn->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shieldMeterColumn->setVisible(false);

    shieldIcon = engine::Sprite::createWithSpriteFrameName(kShieldIconFrame);
    shieldIcon->setPosition(inside(shieldMeterColumn, kShieldIconAt));
    shieldIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shieldMeterColumn->addChild(shieldIcon, kShieldIconZOrder);

    shieldMeterSlider = engine::ui::Slider::create();
    shieldMeterSlider->loadBarTexture(kShieldBarFrame, engine::ui::TextureResType::PLIST);
    shieldMeterSlider->loadProgressBarTexture(kShieldFillFrame, engine::ui::TextureResType::PLIST);
    shieldMeterSlider->setPosition(inside(shieldMeterColumn, kShieldSliderAt));
    shieldMeterSlider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shieldMeterSlider->setTouchEnabled(false);
    shieldMeterColumn->addChild(shieldMeterSlider, kShieldSliderZOrder);
}

// Beside the score panel, above the screen until a multiplier is collected.
void QZUIManager::addingMultiplierSlider() {
    multiplierColumn = engine::Sprite::createWithSpriteFrameName(kMultiplierColumnFrame);
    float columnWidth = multiplierColumn->getContentSize().width;
    multiplierColumn->setPosition(
        scoreColumn->getPositionX() + scoreColumn->getContentSize().width / 2 + columnWidth / 2,
        _origin.y + _visible.height + kMultiplierStartAbove);
    QZGameScene::current()->addChild(multiplierColumn, kMultiplierColumnZOrder);

    engine::SkeletonAnimation* glow = engine::SkeletonAnimation::createWithJsonFile(
        kMultiplierJson, kMultiplierAtlas, kMultiplierSkeletonScale);
    glow->setAnimation(0, kSkeletonAnimation, true);
    glow->setPosition(inside(multiplierColumn, engine::Vec2(0.5f, kMultiplierSkeletonY)));
    multiplierColumn->addChild(glow, kMultiplierSkeletonZOrder);

    multiplierLabel =
        hudLabel("", kMultiplierLabelSize, kMultiplierColour, kMultiplierOutline, kMultiplierOutlineWidth);
    multiplierLabel->setPosition(inside(multiplierColumn, engine::Vec2(0.5f, 0.5f)));
    multiplierColumn->addChild(multiplierLabel, kMultiplierLabelZOrder);

    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName(kMultiplierRingFrame);
    ring->setPosition(inside(multiplierColumn, engine::Vec2(0.5f, 0.5f)));
    multiplierColumn->addChild(ring, kMultiplierRingZOrder);

    multiplierTimer =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kMultiplierTimerFrame));
    multiplierTimer->setType(engine::ProgressTimer::Type::RADIAL);
    multiplierTimer->setReverseDirection(true);
    multiplierTimer->setPosition(inside(multiplierColumn, engine::Vec2(0.5f, 0.5f)));
    multiplierColumn->addChild(multiplierTimer, kMultiplierTimerZOrder);
}

void QZUIManager::addingCloudImages() {
    QZGameScene* scene = QZGameScene::current();
    engine::Sprite* cloudA = engine::Sprite::createWithSpriteFrameName(kCloudAFrame);
    cloudA->setAnchorPoint(engine::Vec2(0, 0));
    cloudA->setPosition(_origin.x,
                        _origin.y + _visible.height - cloudA->getContentSize().height - kCloudTopGap);
    scene->addChild(cloudA, kCloudZOrder);
    driftForever(cloudA, kCloudRightX, kCloudLeftX, kCloudCrossing);

    engine::Sprite* cloudB = engine::Sprite::createWithSpriteFrameName(kCloudBFrame);
    cloudB->setAnchorPoint(engine::Vec2(1.0f, 0));
    cloudB->setPosition(_origin.x + _visible.width, cloudA->getPositionY() - cloudB->getContentSize().height);
    scene->addChild(cloudB, kCloudZOrder);
    driftForever(cloudB, kCloudLeftX, kCloudRightX, kCloudCrossing);
}

void QZUIManager::addingBirdAnim() {
    engine::SkeletonAnimation* bird =
        engine::SkeletonAnimation::createWithJsonFile(kBirdJson, kBirdAtlas, kBirdScale);
    bird->setAnimation(0, kBirdFirstFlight, true);
    bird->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bird->setPosition(_origin.x, _origin.y + kBirdY * _visible.height);
    QZGameScene::current()->addChild(bird, kBirdZOrder);
    bird->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kBirdCrossing, engine::Vec2(kBirdEndX, bird->getPositionY())),
         engine::CallFunc::create(
             [bird, origin = _origin, visible = _visible] { flyBirdAgain(bird, origin, visible); })})));
}

void QZUIManager::resetPositionofBird(engine::Node* bird) { flyBirdAgain(bird, _origin, _visible); }

// ---------------------------------------------------------------------------------------------
// Meters

void QZUIManager::setPercentPowerUpMeter(int level) {
    shieldMeterSlider->setMaxPercent(kShieldMeterMaxHits);
    shieldMeterSlider->setPercent(level + 1);
    shieldIcon->setSpriteFrame(kShieldIconFrame);
    shieldMeterColumn->setVisible(true);
    moveEffectForNodeOnYaxis(shieldMeterColumn, _origin.y + kShieldMeterY * _visible.height);
}

// The column stays where it is when it hides.
void QZUIManager::deductPowerUpSliderPercent() {
    shieldMeterSlider->setPercent(shieldMeterSlider->getPercent() - 1);
    if (shieldMeterSlider->getPercent() == 0) shieldMeterColumn->setVisible(false);
}

void QZUIManager::setPercentMultiplierSlider() {
    multiplierColumn->setVisible(true);
    float halfHeight = multiplierColumn->getContentSize().height / 2;
    moveEffectForNodeOnYaxis(multiplierColumn,
                             _origin.y + _visible.height - (halfHeight + kMultiplierTopGap));
    multiplierTimer->setPercentage(kMultiplierFull);
}

// A meter that runs out makes the next multiplier worth one more, up to the highest.
void QZUIManager::decrementMultiplierSliderPercent() {
    int left = static_cast<int>(multiplierTimer->getPercentage()) - kMultiplierTickStep;
    multiplierTimer->setPercentage(static_cast<float>(left));
    if (left != 0) return;
    multiplierColumn->setVisible(false);
    QZGameManager* game = QZGameManager::current();
    if (game && game->collectibleManager->multiplierValue < kHighestMultiplierValue)
        ++game->collectibleManager->multiplierValue;
}

// The run's hearts are stored once, however many popups credit them.
void QZUIManager::uiCurrentDiamondUpdateFunctionality() {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr) return;
    int runHearts = game->collectibleManager->heartsCollected;
    newlyCreditedHearts = runHearts - creditedRunHearts;
    QZScoreManager::sharedManager()->addSomeAditionalDiamonds(newlyCreditedHearts);
    creditedRunHearts = runHearts;
}

// ---------------------------------------------------------------------------------------------
// Popups and notices

void QZUIManager::checkGameEnterBackgroundOrForeground() {
    if (isGamePaused || isPausePopupOpen) return;
    addingPausePopup();
}

// ---------------------------------------------------------------------------------------------
// Revive flow

namespace {

constexpr const char* kBackdropFrame = "QZSemiTrnsBg.png";
constexpr int kBackdropZOrder = 100;
constexpr int kPopupMenuZOrder = 150;
constexpr engine::Color4B kPopupValueOutline{154, 62, 29, 200};
constexpr int kPopupOutlineWidth = 2;
constexpr float kCaptionSize = 30.0f;
constexpr float kPopupValueSize = 35.0f;
constexpr float kButtonTextSize = 40.0f;
constexpr float kButtonGap = 10.0f;  // between the revive popup's stacked buttons

// Header panels: they slide in from beyond the screen's sides.
constexpr const char* kLeftPanelFrame = "QZTopContentsColmLeft.png";
constexpr const char* kRightPanelFrame = "QZTopContentsColmRight.png";
constexpr float kLeftPanelStartX = -400.0f;
constexpr float kRightPanelStartX = 1500.0f;
constexpr float kHeaderPanelY = 0.83f;    // of the backdrop's height
constexpr float kRightPanelEndX = 0.99f;  // of the backdrop's width
constexpr engine::Vec2 kHighScoreCaptionAt{0.4f, 0.7f};
constexpr engine::Vec2 kTotalCaptionAt{0.6f, 0.7f};
constexpr engine::Vec2 kTotalIconAt{0.1f, 0.4f};
constexpr float kTotalCaptionWidth = 0.5f;  // of the panel's width
constexpr float kTotalValueWidth = 0.45f;   // of the panel's width
constexpr float kHighScoreValueY = -0.6f;   // of the caption's height, below it
constexpr engine::Color4B kHighScoreColour{253, 222, 46, 255};
constexpr engine::Color4B kTotalHeartsColour{0, 207, 254, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr const char* kHeartIconFrame = "HeartIcon.png";

// The panel and its contents.
constexpr const char* kPanelFrame = "QZPausePopup.png";
constexpr float kTitleTopGap = 44.0f;
constexpr const char* kReviveTitle = "Keep going";
constexpr float kReviveTitleSize = 60.0f;
constexpr engine::Color4B kTitleColour{244, 244, 244, 255};
constexpr engine::Color4B kReviveTitleOutline{125, 17, 39, 200};
constexpr const char* kNotEnoughTitle = "Not Enough Hearts!";
constexpr float kNotEnoughTitleSize = 50.0f;
constexpr float kNotEnoughGiveUpY = 0.35f;  // of the panel's height
constexpr const char* kLogoFrame = "QZX_logo.png";
constexpr const char* kButtonFrame = "QZCommonBtn.png";
constexpr const char* kWatchAdIconFrame = "QZWatchAdIcon.png";
constexpr const char* kGiveUpFrame = "GiveUp_Btn.png";
constexpr engine::Vec2 kWatchAdAt{0.5f, 0.7f};
constexpr engine::Vec2 kButtonIconAt{0.1f, 0.5f};
constexpr engine::Vec2 kWatchAdTextAt{0.55f, 0.5f};
constexpr engine::Color4B kOrColour{210, 156, 108, 255};

// Analytics values of the revive flow.
constexpr const char* kAdType = "Video";
constexpr const char* kVideoType = "Reward";
constexpr const char* kNo = "No";
constexpr const char* kAdCompleted = "Compleated";
constexpr const char* kAdClosed = "Closed";
constexpr const char* kAdLocation = "Saveme";
constexpr const char* kPaidWithHearts = "Hearts";
constexpr const char* kPaidWithVideo = "Video";
constexpr const char* kVideoValue = "Ad_network";
constexpr const char* kActionRevive = "Revive";
constexpr const char* kActionRunStarts = "Run_Starts";
constexpr const char* kAttemptRetry = "Retry";
constexpr const char* kSkip = "SKIP";

engine::Label* popupLabel(const char* text, float size, engine::Color4B colour) {
    engine::Label* label = engine::Label::createWithTTF(text, kHudFont, size);
    label->setTextColor(colour);
    return label;
}

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// A menu item of one image (no separate pressed image) with the press effect.
engine::MenuItemSprite* oneImageItem(const char* image, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(frame(image), nullptr, nullptr, callback);
    item->setPressEffectEnabled(true);
    return item;
}

engine::Label* addCentredText(engine::Node* item, const char* text) {
    engine::Label* label = popupLabel(text, kButtonTextSize, kWhite);
    label->setPosition(inside(item, engine::Vec2(0.5f, 0.5f)));
    item->addChild(label);
    return label;
}

// The y of the next item stacked `kButtonGap` under `above`.
float under(const engine::Node* above, const engine::Node* next) {
    return above->getPositionY() -
           (above->getContentSize().height / 2 + next->getContentSize().height / 2 + kButtonGap);
}

void addMenu(engine::Node* panel, const std::vector<engine::MenuItem*>& items) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(engine::Vec2(0, 0));
    panel->addChild(menu, kPopupMenuZOrder);
}

void tapSound() { engine::RefPtr<QZSoundManager>(QZSoundManager::create())->ButtonTapSound(); }

// While the tutorial runs, its overlay covers the run scene; the popups' nodes then draw by
// these global z-orders, above it: the backdrop, its panels, their texts and buttons, and the
// buttons' icons and captions.
constexpr float kTutorialBackdropZ = 20.0f;
constexpr float kTutorialPanelZ = 21.0f;
constexpr float kTutorialTextZ = 22.0f;
constexpr float kTutorialIconZ = 23.0f;

void raiseForTutorial(engine::Node* node, float z) {
    if (node && QZTutorailManager::isActiveInLiveRun()) node->setGlobalZOrder(z);
}

void raiseForTutorial(float z, std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) raiseForTutorial(node, z);
}

// The item and its images.
void raiseItemForTutorial(engine::MenuItemSprite* item, float z) {
    raiseForTutorial(item, z);
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
        raiseForTutorial(image, z);
}

std::string runNumber() { return std::to_string(settings::Run_Number.get()); }

}  // namespace

int32_t QZUIManager::revivePriceFor(int32_t count) {
    constexpr int32_t kPrices = sizeof kRevivePrices / sizeof kRevivePrices[0];
    if (count < 1 || count > kPrices) return kRevivePrices[kPrices - 1];
    return kRevivePrices[count - 1];
}

void QZUIManager::addingRevivePopUp() {
    pauseButton->setEnabled(false);
    isRevivePopupOpen = true;
    ++reviveCount;
    uiCurrentDiamondUpdateFunctionality();
    QZScoreManager::sharedManager()->updateHighScore();
    QZGameManager::current()->updatingProgressValuesOnPause();

    engine::Node* backdrop = addPopupBackdrop();
    engine::Sprite* panel = addRevivePanel(backdrop, addReviveHeaderPanels(backdrop));
    scaleAndFadeEffectForBtn(panel);
    engine::Size size = panel->getContentSize();
    engine::Label* title = popupLabel(kReviveTitle, kReviveTitleSize, kTitleColour);
    title->enableOutline(kReviveTitleOutline, kPopupOutlineWidth);
    title->setPosition(size.width / 2, size.height - kTitleTopGap);
    panel->addChild(title);
    engine::Sprite* logo = frame(kLogoFrame);
    logo->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    logo->setPosition(size.width / 2, 0);
    panel->addChild(logo);
    raiseForTutorial(title, kTutorialTextZ);
    raiseForTutorial(logo, kTutorialIconZ);

    reviveCost = revivePriceFor(reviveCount);
    addReviveButtons(panel);
    enableAllButtonInKeepGoingPopup();
}

engine::Node* QZUIManager::addPopupBackdrop() {
    engine::ui::Scale9Sprite* backdrop = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackdropFrame);
    backdrop->setContentSize(engine::Size(_visible.width + _origin.x, _visible.height + _origin.y));
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(engine::Vec2(0, 0));
    QZGameScene::current()->addChild(backdrop, kBackdropZOrder, kPopupBackdropTag);
    raiseForTutorial(backdrop, kTutorialBackdropZ);
    return backdrop;
}

// The high score on the left and the stored heart total on the right; returns the left panel.
engine::Sprite* QZUIManager::addReviveHeaderPanels(engine::Node* backdrop) {
    engine::Size area = backdrop->getContentSize();
    engine::Sprite* left = frame(kLeftPanelFrame);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(kLeftPanelStartX, kHeaderPanelY * area.height);
    backdrop->addChild(left);
    moveEffectForNodeOnXaxis(left, _origin.x);
    engine::Label* caption = popupLabel("HIGH SCORE", kCaptionSize, kWhite);
    caption->setPosition(inside(left, kHighScoreCaptionAt));
    left->addChild(caption);
    popupHighScoreLabel = popupLabel("000", kPopupValueSize, kHighScoreColour);
    popupHighScoreLabel->setPosition(inside(caption, engine::Vec2(0.5f, kHighScoreValueY)));
    popupHighScoreLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    popupHighScoreLabel->setString(std::to_string(QZScoreManager::sharedManager()->returnHighScore()));
    caption->addChild(popupHighScoreLabel);

    engine::Sprite* right = frame(kRightPanelFrame);
    right->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    right->setPosition(kRightPanelStartX, kHeaderPanelY * area.height);
    backdrop->addChild(right);
    moveEffectForNodeOnXaxis(right, kRightPanelEndX * area.width);
    addTotalHearts(right, kTotalCaptionAt, "0");
    raiseForTutorial(kTutorialPanelZ, {left, right});
    raiseForTutorial(caption, kTutorialTextZ);
    raiseForTutorial(popupHighScoreLabel, kTutorialTextZ);
    return left;
}

// The "TOTAL" caption, a heart and the stored heart total, on `right` (a header panel).
void QZUIManager::addTotalHearts(engine::Sprite* right, engine::Vec2 captionAt, const char* firstText) {
    float width = right->getContentSize().width;
    engine::Label* total = popupLabel("TOTAL", kCaptionSize, kWhite);
    total->setDimensions(kTotalCaptionWidth * width, 0);
    total->setAlignment(engine::TextHAlignment::CENTER);
    total->setPosition(inside(right, captionAt));
    right->addChild(total);
    engine::Sprite* icon = frame(kHeartIconFrame);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(inside(right, kTotalIconAt));
    right->addChild(icon);
    popupTotalHeartsLabel = popupLabel(firstText, kPopupValueSize, kTotalHeartsColour);
    popupTotalHeartsLabel->setDimensions(kTotalValueWidth * width, 0);
    popupTotalHeartsLabel->setAlignment(engine::TextHAlignment::CENTER);
    popupTotalHeartsLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popupTotalHeartsLabel->setPosition(icon->getPositionX() + icon->getContentSize().width +
                                           popupTotalHeartsLabel->getContentSize().width / 2,
                                       icon->getPositionY());
    popupTotalHeartsLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    popupTotalHeartsLabel->setString(
        std::to_string(QZScoreManager::sharedManager()->returnDiamondColleced()));
    right->addChild(popupTotalHeartsLabel);
    raiseForTutorial(kTutorialTextZ, {total, icon, popupTotalHeartsLabel});
}

// The panel at the visible centre, hung just under the left header panel.
engine::Sprite* QZUIManager::addRevivePanel(engine::Node* backdrop, engine::Sprite* leftPanel) {
    engine::Sprite* panel = frame(kPanelFrame);
    engine::Vec2 centre = backdrop->convertToNodeSpace(engine::Vec2(_origin.x + _visible.width / 2, 0));
    panel->setPosition(centre.x, leftPanel->getPositionY() - (leftPanel->getContentSize().height +
                                                              panel->getContentSize().height / 2));
    backdrop->addChild(panel);
    raiseForTutorial(panel, kTutorialPanelZ);
    return panel;
}

// Watch ad, "OR", revive at `reviveCost`, give up; stacked from 0.7 of the panel's height.
void QZUIManager::addReviveButtons(engine::Sprite* panel) {
    watchAdItem = engine::MenuItemSprite::create(frame(kButtonFrame), frame(kButtonFrame), nullptr,
                                                 [this](engine::Ref*) { onClickWatchAdBtn(); });
    watchAdItem->setPosition(inside(panel, kWatchAdAt));
    watchAdItem->setPressEffectEnabled(true);
    engine::Sprite* adIcon = frame(kWatchAdIconFrame);
    adIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    adIcon->setPosition(inside(watchAdItem, kButtonIconAt));
    watchAdItem->addChild(adIcon);
    engine::Label* adText = popupLabel("WATCH AD", kButtonTextSize, kWhite);
    adText->setPosition(inside(watchAdItem, kWatchAdTextAt));
    watchAdItem->addChild(adText);

    engine::Label* orLabel = popupLabel("OR", kButtonTextSize, kOrColour);
    orLabel->setPosition(watchAdItem->getPositionX(), under(watchAdItem, orLabel));
    panel->addChild(orLabel);

    reviveItem = oneImageItem(kButtonFrame, [this](engine::Ref*) { onClickOfReviveBtn(); });
    reviveItem->setPosition(orLabel->getPositionX(), under(orLabel, reviveItem));
    engine::Sprite* heart = frame(kHeartIconFrame);
    heart->setAnchorPoint(engine::Vec2(0, 0.5f));
    heart->setPosition(inside(reviveItem, kButtonIconAt));
    reviveItem->addChild(heart);
    engine::Label* cost = addCentredText(reviveItem, "100");
    cost->setString(std::to_string(reviveCost));

    giveUpItem = oneImageItem(kGiveUpFrame, [this](engine::Ref*) { onClickSkipBtn(); });
    giveUpItem->setPosition(reviveItem->getPositionX(), under(reviveItem, giveUpItem));
    engine::Label* giveUpText = addCentredText(giveUpItem, "GIVE UP!");
    giveUpItem->setColor(engine::Color3B(255, 255, 255));
    addMenu(panel, {watchAdItem, reviveItem, giveUpItem});
    for (engine::MenuItemSprite* item : {watchAdItem, reviveItem, giveUpItem})
        raiseItemForTutorial(item, kTutorialTextZ);
    raiseForTutorial(orLabel, kTutorialTextZ);
    raiseForTutorial(kTutorialIconZ, {adIcon, adText, heart, cost, giveUpText});
}

void QZUIManager::notEnoughHeartPopup() {
    pauseButton->setEnabled(false);
    isNotEnoughHeartsPopupOpen = true;
    engine::Node* backdrop = addPopupBackdrop();
    engine::Sprite* panel = addRevivePanel(backdrop, addReviveHeaderPanels(backdrop));
    engine::Size size = panel->getContentSize();
    engine::Label* title = popupLabel(kNotEnoughTitle, kNotEnoughTitleSize, kWhite);
    title->setPosition(size.width / 2, size.height - kTitleTopGap);
    panel->addChild(title);
    // The popup's only button; the revive popup's items are gone with their backdrop.
    watchAdItem = nullptr;
    reviveItem = nullptr;
    giveUpItem = oneImageItem(kGiveUpFrame, [this](engine::Ref*) { onClickSkipBtn(); });
    giveUpItem->setPosition(size.width / 2, kNotEnoughGiveUpY * size.height);
    giveUpItem->setColor(engine::Color3B(255, 255, 255));
    engine::Label* giveUpText = addCentredText(giveUpItem, "GIVE UP!");
    addMenu(panel, {giveUpItem});
    raiseForTutorial(title, kTutorialTextZ);
    raiseItemForTutorial(giveUpItem, kTutorialTextZ);
    raiseForTutorial(giveUpText, kTutorialIconZ);
}

void QZUIManager::disableAllButtonInKeepGoingPopup() { isKeepGoingInputBlocked = true; }

void QZUIManager::enableAllButtonInKeepGoingPopup() {
    isKeepGoingInputBlocked = false;
    isVideoRequestPending = false;
}

// The action is the run scene's, so it goes with the scene; it reaches the scene's own UI
// manager, not the registry's, which a replay may already have repointed.
void QZUIManager::afterKeepGoingGuard() {
    QZGameScene* scene = QZGameScene::current();
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kKeepGoingGuard), engine::CallFunc::create([scene] {
             if (scene->gameManager) scene->gameManager->uiManager->enableAllButtonInKeepGoingPopup();
         })}));
}

void QZUIManager::onClickOfReviveBtn() {
    if (isKeepGoingInputBlocked) return;
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    QZScoreManager* score = QZScoreManager::sharedManager();
    if (score->returnDiamondColleced() >= reviveCost) {
        score->deductDiamondCollected(reviveCost);
        if (reviveCount == 2) settings::revivedTwice.set(true);
        sendReviveEvents(kPaidWithHearts, std::to_string(reviveCost));
        reviveThegame();
        return;
    }
    closeRevivePopup();
    notEnoughHeartPopup();
}

void QZUIManager::onClickWatchAdBtn() {
    if (isKeepGoingInputBlocked) return;
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    isVideoRequestPending = true;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (bridge->isVideoAvailable()) {
        settings::watchingAdForRevive.set(true);
        isWaitingForReviveVideo = true;
        bridge->showVideo();
        return;
    }
    enableAllButtonInKeepGoingPopup();
    bridge->showDialog();
}

// Give up: no blocked-input test, so Back and a tap always reach the game over.
void QZUIManager::onClickSkipBtn() {
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    isNotEnoughHeartsPopupOpen = false;
    if (!settings::IsTutorialEnded.get())
        QZGameScene::current()->QZTDEvents_FirstRun(QZAnalyticsEvents::kNull, QZAnalyticsEvents::kNull, kSkip,
                                                    QZAnalyticsEvents::kNull);
    closeRevivePopup();
    addingGameOverPopUp();
}

void QZUIManager::closeRevivePopup() {
    QZGameScene::current()->removeChildByTag(kPopupBackdropTag);
    isRevivePopupOpen = false;
    isWaitingForReviveVideo = false;
    watchAdItem = reviveItem = giveUpItem = nullptr;
}

void QZUIManager::sendReviveEvents(const char* reviveType, const std::string& reviveValue) {
    QZGameScene* scene = QZGameScene::current();
    if (settings::IsTutorialEnded.get()) {
        scene->QZTDEvents_Run_start(runNumber(), QZGameScene::kCharacterName, kActionRunStarts,
                                    kAttemptRetry);
        scene->QZTDEvents_Run_end_and_revive(runNumber(), kActionRevive, reviveType, reviveValue);
        scene->incrementRunNumber();
        return;
    }
    scene->QZTDEvents_FirstRun(QZAnalyticsEvents::kNull, reviveType, reviveValue, QZAnalyticsEvents::kNull);
}

void QZUIManager::onVideoFinishCallBack(engine::Ref*) {
    if (!isWaitingForReviveVideo) {
        engine::Log::write(engine::LogLevel::Debug, kLogTag,
                           "QZUIManager::onVideoFinishCallBack: no revive video is awaited, ignored");
        return;
    }
    isWaitingForReviveVideo = false;
    QZTDEvents_Ads(kAdType, kVideoType, kNo, kAdCompleted, kAdLocation);
    settings::revivedByWatchAd.set(true);
    sendReviveEvents(kPaidWithVideo, kVideoValue);
    reviveThegame();
}

void QZUIManager::onVideoCloseCallBack(engine::Ref*) {
    engine::Log::write(engine::LogLevel::Debug, kLogTag,
                       "QZUIManager::onVideoCloseCallBack: the video closed");
    QZTDEvents_Ads(kAdType, kVideoType, kNo, kAdClosed, kAdLocation);
}

void QZUIManager::QZTDEvents_Ads(const std::string& adType, const std::string& videoType,
                                 const std::string& action, const std::string& adCrash,
                                 const std::string& adLocation) {
    QZAnalyticsEvents::sendAds(adType, videoType, action, adCrash, adLocation);
}

// The order matters: the trackers and the hero's death fall go before the walls are cleared,
// and the run resumes last.
void QZUIManager::reviveThegame() {
    QZGameManager* game = QZGameManager::current();
    QZGameScene* scene = QZGameScene::current();
    pauseButton->setEnabled(true);
    game->resetAllPowerUpTracker();
    game->collectibleManager->patternArmingHeart = nullptr;
    hideRepeatIconColom();
    game->storeGameProgressValuesOnPowerUp();
    QZCharacterSprite* hero = scene->characterManager->character;
    if (hero->getActionByTag(QZCharacterSprite::kDeathFallActionTag))
        hero->stopActionByTag(QZCharacterSprite::kDeathFallActionTag);
    closeRevivePopup();
    game->wallManager->removeTheObjectsFromWallOnRevive();
    QZPowerUpManger* powerUps = game->powerUpManager;
    powerUps->shieldPickupOut = false;
    if (powerUps->heartyHeartActive) {
        powerUps->heartyHeartActive = false;
        powerUps->heartPatternPending = false;
        game->heartPatternCount = 0;
    }
    hero->funcCallToAddRunAnimationOnRevive();
    game->updatingProgressValuesOnResume();
}

// ---------------------------------------------------------------------------------------------
// Game over

namespace {

constexpr const char* kGameOverFrame = "GameOverPopup.png";
constexpr int kGameOverZOrder = 101;
constexpr const char* kGameOverTitle = "GAME OVER";
constexpr float kGameOverTitleSize = 60.0f;
constexpr float kGameOverTitleWidth = 500.0f;
constexpr engine::Color4B kGameOverTitleOutline{125, 5, 158, 255};
constexpr const char* kLongNumber = "365984125836";  // the value labels' first text
constexpr float kRunScoreSize = 40.0f;
constexpr engine::Vec2 kRunScoreAt{0.48f, 0.64f};
constexpr engine::Vec2 kHighScoreAt{0.55f, 0.52f};
constexpr engine::Color4B kGameOverScoreColour{253, 223, 46, 255};
constexpr const char* kHighScoreParticles = "Particles/gameOverHighScore.plist";
constexpr const char* kReplayFrame = "RetryBtn.png";
constexpr engine::Vec2 kReplayAt{0.48f, 0.35f};
constexpr float kReplayScale = 0.7f;
constexpr float kReplayPulseScale = 0.75f;
constexpr float kPulseHalf = 0.5f;  // seconds each way
constexpr const char* kRoundFrame = "QZRoundBtn.png";
constexpr const char* kHomeIconFrame = "QZHomeIcon.png";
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
constexpr const char* kPauseRestart = "Restart";
constexpr const char* kPauseHome = "Home";
constexpr const char* kGameSceneName = "Game_Scene";
constexpr const char* kNoNetworkMessage = "No Internet Connection!";
constexpr const char* kNoNetworkTitle = "Make sure your device is connected to the internet.";
constexpr const char* kShareTextStart = "Hey! I just scored ";
constexpr const char* kShareTextEnd = " in Brontail!!! Guess I\u2019m the hero now\u2026";

engine::MenuItemSprite* twoImageItem(const char* image, engine::MenuItemSprite::Callback callback) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(frame(image), frame(image), nullptr, callback);
    item->setPressEffectEnabled(true);
    return item;
}

engine::Sprite* addCentredIcon(engine::Node* item, const char* image) {
    engine::Sprite* icon = frame(image);
    icon->setPosition(inside(item, engine::Vec2(0.5f, 0.5f)));
    item->addChild(icon);
    return icon;
}

void sendRunEnd(const char* action) {
    QZGameScene::current()->QZTDEvents_Run_end_and_revive(runNumber(), action, QZAnalyticsEvents::kNull,
                                                          QZAnalyticsEvents::kNull);
}

void stopPowerUpLoops() {
    QZPowerUpManger* powerUps = QZGameManager::current()->powerUpManager;
    if (powerUps->superBlastActive) QZSoundManager::create()->stopSuperFlyMeterActiveSound();
    if (powerUps->wingyHeartActive) QZSoundManager::create()->stop_velmaro_WingsFlap_sound();
}

}  // namespace

void QZUIManager::addingGameOverPopUp() {
    isPausePopupOpen = false;
    isGameOverShown = true;
    QZGameScene* scene = QZGameScene::current();
    scene->unschedule(QZScoreManager::kScoreTickKey);
    uiCurrentDiamondUpdateFunctionality();
    QZScoreManager::sharedManager()->updateHighScore();
    settings::noOfGamePlayed.add(1);
    scene->unlockAchievement();
    QZGameManager::current()->updatingProgressValuesOnPause();

    engine::ui::Scale9Sprite* backdrop = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackdropFrame);
    backdrop->setContentSize(engine::Size(_visible.width + _origin.x, _visible.height + _origin.y));
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(engine::Vec2(0, 0));
    scene->addChild(backdrop, kBackdropZOrder);
    raiseForTutorial(backdrop, kTutorialBackdropZ);

    engine::Sprite* popup = frame(kGameOverFrame);
    popup->setPosition(_origin.x + _visible.width / 2, _origin.y + 0.5f * _visible.height);
    scene->addChild(popup, kGameOverZOrder);
    raiseForTutorial(popup, kTutorialPanelZ);
    scaleAndFadeEffectForBtn(popup);
    addGameOverLabels(popup);
    addGameOverButtons(popup);
    addGameOverPanels(popup);
}

void QZUIManager::addGameOverLabels(engine::Sprite* popup) {
    engine::Size size = popup->getContentSize();
    engine::Label* title = popupLabel(kGameOverTitle, kGameOverTitleSize, kWhite);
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
    QZGameManager::current()->particleManager->addingTheParticleEffects(
        popup, popupHighScoreLabel->getPosition(), kHighScoreParticles, false);
}

void QZUIManager::addGameOverButtons(engine::Sprite* popup) {
    replayItem = twoImageItem(kReplayFrame, [this](engine::Ref*) { onClickOfReplayBtn(); });
    replayItem->setPosition(inside(popup, kReplayAt));
    replayItem->setScale(kReplayScale);
    replayItem->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseHalf, kReplayPulseScale),
                                  engine::ScaleTo::create(kPulseHalf, kReplayScale)})));
    engine::Vec2 replay = replayItem->getPosition();
    engine::Size replaySize = replayItem->getContentSize();

    homeItem = twoImageItem(kRoundFrame, [this](engine::Ref*) { onClickOfHomeBtn(); });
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
    upgradeItem->setPosition(replay.x,
                             replay.y - replaySize.height / 2 - kUpgradeBelowReplay * upgrade.height);
    engine::Sprite* upgradeIcon = frame(kUpgradeIconFrame);
    upgradeIcon->setPosition(0.05f * upgrade.width + upgradeIcon->getContentSize().width, upgrade.height / 2);
    upgradeItem->addChild(upgradeIcon);
    engine::Label* upgradeText = popupLabel(kUpgradeText, kUpgradeTextSize, kWhite);
    upgradeText->setDimensions(upgrade.width, 0);
    upgradeText->setAlignment(engine::TextHAlignment::CENTER);
    upgradeText->setPosition(0.55f * upgrade.width, upgrade.height / 2);
    upgradeItem->addChild(upgradeText);

    float shareY = upgradeItem->getPositionY() - upgrade.height / 2 - kGameOverGap;
    facebookShareItem = twoImageItem(kFacebookFrame, [this](engine::Ref*) { onclick_Facebook_sharing(); });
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
    float y = popup->getPositionY() + popup->getContentSize().height / 2 + kPanelOnPopupGap;

    engine::Sprite* left = frame(kLeftPanelFrame);
    left->setAnchorPoint(engine::Vec2(0, 0));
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
    popupRunHeartsLabel->setPosition(icon->getPositionX() + icon->getContentSize().width + 5,
                                     0.4f * cell.height);
    popupRunHeartsLabel->setString(
        std::to_string(QZGameManager::current()->collectibleManager->heartsCollected));
    popupRunHeartsLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    left->addChild(popupRunHeartsLabel);
    raiseForTutorial(kTutorialTextZ, {icon, caption, popupRunHeartsLabel});

    engine::Sprite* right = frame(kRightPanelFrame);
    right->setAnchorPoint(engine::Vec2(1.0f, 0));
    right->setPosition(_origin.x + _visible.width, kAboveScreenY);
    scene->addChild(right, kGameOverZOrder);
    moveEffectForNodeOnYaxis(right, y);
    addTotalHearts(right, kGameOverTotalCaptionAt, kRunHeartsFirstText);
    raiseForTutorial(left, kTutorialPanelZ);
    raiseForTutorial(right, kTutorialPanelZ);
}

void QZUIManager::onClickOfReplayBtn() {
    tapSound();
    isGameOverShown = false;
    isRevivePopupOpen = false;
    stopPowerUpLoops();
    QZMainDataManager::sharedManager()->initTutorial();
    if (!isPausePopupOpen) {
        sendRunEnd(kTapRetry);
    } else {
        isPausePopupOpen = false;
        disablePauseItems();
        QZTDEvents_Game_Pause(kPauseRestart);
    }
    engine::Director::getInstance()->replaceScene(QZGameScene::createScene());
}

void QZUIManager::onClickOfHomeBtn() {
    tapSound();
    isGameOverShown = false;
    isRevivePopupOpen = false;
    QZMainDataManager::sharedManager()->previousSceneName = kGameSceneName;
    stopPowerUpLoops();
    pauseButton->setEnabled(true);
    if (!isPausePopupOpen) {
        sendRunEnd(kTapHome);
    } else {
        isPausePopupOpen = false;
        disablePauseItems();
        QZTDEvents_Game_Pause(kPauseHome);
    }
    engine::Director::getInstance()->replaceScene(QZHomeScene::createScene());
}

void QZUIManager::onClickLbButon() {
    tapSound();
    disableAllButtonsInGameOverPopup();
    sendRunEnd(kTapLeaderboard);
    JNICommunicator::sharedManager()->showLeaderBoard();
    afterShareGuard();
}

// No tap sound.
void QZUIManager::onclickPowerUpgreadeBtn() {
    isGameOverShown = false;
    sendRunEnd(kTapUpgrade);
    QZMainDataManager::sharedManager()->previousSceneName = kGameSceneName;
    engine::Director::getInstance()->replaceScene(QZShopScene::createScene());
}

void QZUIManager::onclick_Facebook_sharing() {
    if (!JNICommunicator::sharedManager()->isConnetToNetwork()) {
        engine::Platform::messageBox(kNoNetworkMessage, kNoNetworkTitle);
        disableAllButtonsInGameOverPopup();
        afterShareGuard();
        return;
    }
    tapSound();
    QZSocialShareLayer* social = QZGameManager::current()->socialShareLayer;
    if (social->isFacebooklogedIn()) {
        shareScoreIfFaceBookLogedIn();
        return;
    }
    disableAllButtonsInGameOverPopup();
    social->onClickFacebookLogIn();
    // The share is tried once more when the guard ends, in case the login has completed.
    QZGameScene* scene = QZGameScene::current();
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShareGuard), engine::CallFunc::create([scene] {
             if (!scene->gameManager) return;
             scene->gameManager->uiManager->enableAllButtonsInGameOverPopupAfterDelay();
             scene->gameManager->uiManager->shareScoreIfFaceBookLogedIn();
         })}));
}

void QZUIManager::shareScoreIfFaceBookLogedIn() {
    QZSocialShareLayer* social = QZGameManager::current()->socialShareLayer;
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
    sendRunEnd(kTapGooglePlus);
    std::string message = kShareTextStart + std::to_string(settings::highScore.get()) + " " + kShareTextEnd;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (!bridge->isConnetToNetwork())
        engine::Platform::messageBox(kNoNetworkMessage, kNoNetworkTitle);
    else
        bridge->doGooglePlusShareWithMessage(message);
    afterShareGuard();
}

void QZUIManager::disableAllButtonsInGameOverPopup() { setShareButtonsEnabled(false); }
void QZUIManager::enableAllButtonsInGameOverPopupAfterDelay() { setShareButtonsEnabled(true); }

void QZUIManager::setShareButtonsEnabled(bool enabled) {
    for (engine::MenuItemSprite* item : {facebookShareItem, googlePlusShareItem, leaderboardItem})
        if (item) item->setEnabled(enabled);
}

void QZUIManager::afterShareGuard() {
    QZGameScene* scene = QZGameScene::current();
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShareGuard), engine::CallFunc::create([scene] {
             if (scene->gameManager)
                 scene->gameManager->uiManager->enableAllButtonsInGameOverPopupAfterDelay();
         })}));
}

// The pause popup's items (null while no pause popup was built).
void QZUIManager::disablePauseItems() {
    for (engine::MenuItemSprite* item : {resumeItem, pauseReplayItem, pauseHomeItem})
        if (item) item->setEnabled(false);
}

void QZUIManager::QZTDEvents_Game_Pause(const std::string& action) {
    QZAnalyticsEvents::sendGamePause(action);
}

// ---------------------------------------------------------------------------------------------
// Pause

namespace {

constexpr float kPauseCaptionY = 0.7f;     // of a header panel's height
constexpr float kPauseHighScoreX = 0.35f;  // of the left panel's width
constexpr float kPauseScoreX = 0.6f;       // of the right panel's width
constexpr float kCaptionValueGap = 5.0f;
constexpr float kPausePanelGap = 50.0f;  // between the header panels and the popup's panel
constexpr const char* kPauseTitle = "PAUSED";
constexpr float kPauseTitleSize = 60.0f;
constexpr float kPauseTitleShiftX = 10.0f;
constexpr float kPauseTitleTopGap = 0.6f;  // of the title's height
constexpr engine::Color4B kPauseTitleOutline{217, 0, 0, 200};
constexpr const char* kResumeFrame = "QZPalyBtn.png";
constexpr const char* kReplayIconFrame = "QZReplayIcon.png";
constexpr float kPauseItemGap = 15.0f;
constexpr float kResumePulseScale = 1.05f;
constexpr float kPauseIconX = 50.0f;
constexpr float kReplayIconY = 0.3f;  // of the resume item's height
constexpr float kPauseIconTextGap = 10.0f;
constexpr const char* kPausePaused = "Paused";
constexpr const char* kPauseResume = "Resume";

// A caption at `at` of `panel` with its value under it, as the pause popup's header panels
// show them; returns the value label.
engine::Label* addCaptionAndValue(engine::Sprite* panel, const char* caption, engine::Vec2 at,
                                  const std::string& value) {
    engine::Label* title = popupLabel(caption, kCaptionSize, kWhite);
    title->setPosition(inside(panel, at));
    panel->addChild(title);
    raiseForTutorial(title, kTutorialTextZ);
    engine::Label* label = popupLabel("000", kPopupValueSize, kHighScoreColour);
    label->setPosition(title->getPositionX(),
                       title->getPositionY() - (title->getContentSize().height / 2 +
                                                label->getContentSize().height / 2 + kCaptionValueGap));
    label->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    label->setString(value);
    panel->addChild(label);
    raiseForTutorial(label, kTutorialTextZ);
    return label;
}

// The y of `next` stacked under `above`, `kPauseItemGap` apart.
float pauseItemUnder(const engine::Node* above, const engine::Node* next) {
    return above->getPositionY() -
           (above->getContentSize().height / 2 + next->getContentSize().height / 2 + kPauseItemGap);
}

// An icon at `iconY` and a caption beside it, on the left of `item`.
void addIconAndText(engine::MenuItemSprite* item, const char* icon, float iconY, const char* text) {
    engine::Sprite* image = frame(icon);
    image->setAnchorPoint(engine::Vec2(0, 0.5f));
    image->setPosition(kPauseIconX, iconY);
    item->addChild(image);
    engine::Label* label = popupLabel(text, kButtonTextSize, kWhite);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(image->getPositionX() + image->getContentSize().width + kPauseIconTextGap,
                       item->getContentSize().height / 2);
    item->addChild(label);
    raiseForTutorial(image, kTutorialIconZ);
    raiseForTutorial(label, kTutorialIconZ);
}

}  // namespace

// Refused while the run is paused (another popup, a tutorial text) and after the death, so a
// second tap, a Back press or a return from the background never stacks a second popup.
void QZUIManager::addingPausePopup() {
    QZGameScene* scene = QZGameScene::current();
    if (isGamePaused || scene->characterManager->isCharacterDead) return;
    pauseButton->setEnabled(false);
    isPausePopupOpen = true;
    QZGameManager::current()->updatingProgressValuesOnPause();
    tapSound();

    engine::Node* backdrop = addPopupBackdrop();
    engine::Size area = backdrop->getContentSize();
    engine::Sprite* left = frame(kLeftPanelFrame);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    // It drops in from above the screen: the start is read from its own space before it is
    // placed, so it sits half its height below that point.
    left->setPosition(left->convertToWorldSpace(engine::Vec2(_origin.x, kAboveScreenY)));
    backdrop->addChild(left);
    moveEffectForNodeOnYaxis(left, kHeaderPanelY * area.height);
    popupHighScoreLabel =
        addCaptionAndValue(left, "HIGH SCORE", engine::Vec2(kPauseHighScoreX, kPauseCaptionY),
                           std::to_string(QZScoreManager::sharedManager()->returnHighScore()));

    engine::Sprite* right = frame(kRightPanelFrame);
    right->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    right->setPosition(kRightPanelEndX * area.width, kAboveScreenY);
    backdrop->addChild(right);
    moveEffectForNodeOnYaxis(right, kHeaderPanelY * area.height);
    popupScoreLabel = addCaptionAndValue(right, "SCORE", engine::Vec2(kPauseScoreX, kPauseCaptionY),
                                         std::to_string(QZGameManager::current()->score));

    engine::Sprite* panel = frame(kPanelFrame);
    engine::Vec2 centre = backdrop->convertToNodeSpace(engine::Vec2(_origin.x + _visible.width / 2, 0));
    panel->setPosition(centre.x,
                       kHeaderPanelY * area.height - (right->getContentSize().height / 2 +
                                                      panel->getContentSize().height / 2 + kPausePanelGap));
    backdrop->addChild(panel);
    scaleAndFadeEffectForBtn(panel);
    raiseForTutorial(backdrop, kTutorialBackdropZ);
    raiseForTutorial(kTutorialPanelZ, {left, right, panel});
    addPauseButtons(panel);
    for (engine::MenuItemSprite* item : {resumeItem, pauseReplayItem, pauseHomeItem}) item->setEnabled(true);
    QZTDEvents_Game_Pause(kPausePaused);
}

// "PAUSED" and under it resume, replay and home.
void QZUIManager::addPauseButtons(engine::Sprite* panel) {
    engine::Size size = panel->getContentSize();
    engine::Label* title = popupLabel(kPauseTitle, kPauseTitleSize, kTitleColour);
    title->setPosition(size.width / 2 + kPauseTitleShiftX,
                       size.height - kPauseTitleTopGap * title->getContentSize().height);
    title->enableOutline(kPauseTitleOutline, kPopupOutlineWidth);
    panel->addChild(title);
    raiseForTutorial(title, kTutorialTextZ);

    resumeItem = twoImageItem(kResumeFrame, [this](engine::Ref*) { onClickOfResumeBtn(); });
    resumeItem->setPosition(title->getPositionX(), pauseItemUnder(title, resumeItem));
    resumeItem->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseHalf, kResumePulseScale),
                                  engine::ScaleTo::create(kPulseHalf, 1.0f)})));

    pauseReplayItem = twoImageItem(kButtonFrame, [this](engine::Ref*) { onClickOfReplayBtn(); });
    pauseReplayItem->setPosition(title->getPositionX(), pauseItemUnder(resumeItem, pauseReplayItem));
    addIconAndText(pauseReplayItem, kReplayIconFrame, kReplayIconY * resumeItem->getContentSize().height,
                   "REPLAY");

    pauseHomeItem = twoImageItem(kButtonFrame, [this](engine::Ref*) { onClickOfHomeBtn(); });
    pauseHomeItem->setPosition(title->getPositionX(), pauseItemUnder(pauseReplayItem, pauseHomeItem));
    addIconAndText(pauseHomeItem, kHomeIconFrame, pauseHomeItem->getContentSize().height / 2, "HOME");

    for (engine::MenuItemSprite* item : {resumeItem, pauseReplayItem, pauseHomeItem})
        raiseItemForTutorial(item, kTutorialTextZ);
    addMenu(panel, {resumeItem, pauseReplayItem, pauseHomeItem});
}

void QZUIManager::onClickOfResumeBtn() {
    QZTDEvents_Game_Pause(kPauseResume);
    tapSound();
    pauseButton->setEnabled(true);
    disablePauseItems();
    isPausePopupOpen = false;
    QZGameScene::current()->removeChildByTag(kPopupBackdropTag);
    resumeItem = pauseReplayItem = pauseHomeItem = nullptr;
    QZGameManager::current()->updatingProgressValuesOnResume();
}
