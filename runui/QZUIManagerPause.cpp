// QZUIManager's pause popup: the high score and the run's score, resume, replay and home; the
// return from the background that opens it.
#include <initializer_list>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"
#include "platform/QZAnalyticsEvents.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "runui/QZUILayout.h"
#include "runui/QZUIManager.h"
#include "runui/QZUIPopupParts.h"
#include "world/QZNodeActions.h"

namespace {

using namespace runui;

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

void QZUIManager::checkGameEnterBackgroundOrForeground() {
    if (isGamePaused || isPausePopupOpen) return;
    addingPausePopup();
}

// The pause popup's items (null while no pause popup was built).
void QZUIManager::disablePauseItems() {
    for (engine::MenuItemSprite* item : {resumeItem, pauseReplayItem, pauseHomeItem})
        if (item) item->setEnabled(false);
}

void QZUIManager::QZTDEvents_Game_Pause(const std::string& action) {
    QZAnalyticsEvents::sendGamePause(action);
}
