/*
 * Builds the tutorial overlay and couples its visibility to the run's pause state. The nodes are
 * nested, dimmer, then holder, then label, so each is placed in its parent's coordinates. The
 * tutorial manager writes the label's text and shows the layer; hiding it goes through the same
 * method, which also resumes the game. Touches are only observed, to change the hero's z-order.
 */
#include "runui/QZTutorialLayer.h"

#include "engine/base/Factory.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZTutorailManager.h"
#include "world/QZNodeActions.h"

namespace {

constexpr const char* kDimmerFrame = "SemiTrns9patch.png";
constexpr int kDimmerZOrder = 2;
// Out of 255, so the dimmer is roughly 59% opaque and the frozen run stays visible behind it.
constexpr uint8_t kDimmerOpacity = 150;
constexpr const char* kHolderFrame = "TextHolderBig2.png";
constexpr const char* kTextFont = "fonts/BebasNeue.otf";
constexpr float kTextSize = 43.0f;
constexpr float kTextMargin = 50.0f;   // the label is this much narrower than the holder
constexpr float kTextShiftX = -10.0f;  // the label sits this far left of the holder's centre
const engine::Color4B kTextColour{254, 194, 65, 255};
const engine::Color4B kTextOutline{102, 3, 38, 200};
constexpr int kTextOutlineWidth = 3;

}  // namespace

QZTutorialLayer::~QZTutorialLayer() = default;

QZTutorialLayer* QZTutorialLayer::create() {
    auto* layer = new QZTutorialLayer();
    return engine::finishCreate(layer, layer->init());
}

bool QZTutorialLayer::init() {
    if (!engine::Layer::init()) return false;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Together with the false result of onTouchBegan, this lets the same touch reach the hero's
    // handler, which decides on dismissal.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
    addingTheTutorailImages();
    return true;
}

void QZTutorialLayer::addingTheTutorailImages() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Scale9Sprite* dimmer = engine::ui::Scale9Sprite::createWithSpriteFrameName(kDimmerFrame);
    addChild(dimmer, kDimmerZOrder);
    dimmer->setContentSize(visible);
    dimmer->setAnchorPoint({0.5f, 0.5f});
    dimmer->setPosition(visible.width / 2, visible.height / 2);
    dimmer->setOpacity(kDimmerOpacity);

    engine::Sprite* holder = engine::Sprite::createWithSpriteFrameName(kHolderFrame);
    holder->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(holder);
    // Must be read after setContentSize above, so that it is the visible size and not the frame's
    // own.
    const engine::Size dim = dimmer->getContentSize();
    const engine::Size box = holder->getContentSize();
    // Puts the holder's right edge on the screen's right edge: with a width of 1280 and a holder
    // of 600, the centre is at 980 and the holder spans 680 to 1280.
    holder->setPosition(dim.width - box.width / 2, 0.5f * dim.height);

    // The zero height leaves the label free to grow with its wrapped lines. In a 600 wide holder
    // the text wraps at 550 and, centred at 290, spans 15 to 565. The initial string is replaced
    // when a text is shown.
    tutorialTextLabel =
        engine::Label::createWithTTF("text", kTextFont, kTextSize, engine::Size(box.width - kTextMargin, 0),
                                     engine::TextHAlignment::CENTER);
    holder->addChild(tutorialTextLabel);
    tutorialTextLabel->setPosition(box.width / 2 + kTextShiftX, box.height / 2);
    tutorialTextLabel->setTextColor(kTextColour);
    tutorialTextLabel->enableOutline(kTextOutline, kTextOutlineWidth);
    scaleAndFadeEffectForTut(tutorialTextLabel);
}

// Showing does not freeze the run; the tutorial manager does that before it calls this. Without a
// live game manager only the visibility changes.
void QZTutorialLayer::visibilityForTutorialLayer(bool visible) {
    QZGameManager* game = QZGameManager::current();
    if (!visible && game) game->updatingProgressValuesOnResume();
    setVisible(visible);
    // On showing, this keeps the text up until the manager's delay has ended; on hiding, it keeps
    // a second tap from dismissing the same text again.
    if (game) game->tutorialManager->isTextDismissable = false;
}

// Raises the hero over the overlay; never claims the touch.
bool QZTutorialLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    QZGameManager* game = QZGameManager::current();
    QZGameScene* run = QZGameScene::current();
    // The flag is read at each touch because it is public and may have changed since the layer was
    // built.
    if (game && run && game->tutorialManager->isTutorialActive && run->characterManager)
        run->characterManager->character->setLocalZOrder(kHeroZOrderOverOverlay);
    return false;
}
