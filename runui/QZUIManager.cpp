// QZUIManager's construction and HUD: the sky, the score and heart panels, the pause button,
// the shield and multiplier meters, the clouds and the bird, and the meters' updates. The
// popups and the notices have their own files (QZUIManagerRevive, QZUIManagerGameOver,
// QZUIManagerPause, QZUIManagerNotices).
#include "runui/QZUIManager.h"

#include <cstdint>
#include <initializer_list>

#include "app/QZScreenCover.h"
#include "engine/actions/Actions.h"
#include "engine/base/Factory.h"
#include "engine/scene/Director.h"
#include "engine/services/Random.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "runui/QZSkyView.h"
#include "runui/QZUILayout.h"
#include "world/QZCollectibleManager.h"
#include "world/QZNodeActions.h"

namespace {

using runui::hudLabel;
using runui::inside;
using runui::kAboveScreenY;
using runui::kHudFont;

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
    QZScreenCover::stretchOver(sky);
    QZGameScene::current()->addChild(sky, kSkyZOrder);
    skyView = QZSkyView::create(sky, _origin, _visible);
    QZGameScene::current()->addChild(skyView, kSkyZOrder);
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
    skyView->tintWithSky(cloudA);
    skyView->tintWithSky(cloudB);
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
