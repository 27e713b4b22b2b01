// QZUIManager's revive popups: the offer after a death ("Keep going": watch a video, pay hearts,
// give up), the not-enough-hearts popup, their guard, the rewarded-video callbacks and the
// revive itself. Both popups hang under one backdrop (tag 102) on the run scene.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/QZScreenCover.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvents.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZImpactEffects.h"
#include "runui/QZUILayout.h"
#include "runui/QZUIManager.h"
#include "runui/QZUIPopupParts.h"
#include "world/QZCollectibleManager.h"
#include "world/QZNodeActions.h"
#include "world/QZPowerUpManger.h"

namespace {

using namespace runui;

// The gap is measured between the facing edges of two items, not between their centres; the
// not-enough-hearts rows also use it between the heart icon and its number.
constexpr float kButtonGap = 10.0f;  // between the revive popup's stacked buttons

// Header panels: they slide in from beyond the screen's sides.
constexpr float kLeftPanelStartX = -400.0f;
// Like the left start, this is a fixed x in the backdrop's space and does not scale with the
// screen. The panel is anchored at its right edge, so the whole panel starts to the left of this
// x.
constexpr float kRightPanelStartX = 1500.0f;
// Points named with At are fractions of the parent's size, turned into a position by inside(). On
// a panel 400 wide and 200 high, {0.4, 0.7} is (160, 140).
constexpr engine::Vec2 kHighScoreCaptionAt{0.4f, 0.7f};
constexpr engine::Vec2 kTotalCaptionAt{0.6f, 0.7f};
constexpr engine::Vec2 kTotalIconAt{0.1f, 0.4f};
constexpr float kHighScoreValueY = -0.6f;  // of the caption's height, below it

// The panel and its contents.
constexpr float kTitleTopGap = 44.0f;
constexpr const char* kReviveTitle = "Keep going";
constexpr float kReviveTitleSize = 60.0f;
constexpr engine::Color4B kReviveTitleOutline{125, 17, 39, 200};
constexpr const char* kNotEnoughTitle = "Not Enough Hearts!";
constexpr float kNotEnoughTitleSize = 50.0f;
constexpr float kNotEnoughGiveUpY = 0.35f;  // of the panel's height
// What the not-enough-hearts popup shows above its button: an empty heart, the hearts the
// player has and what the revive costs; under it, where hearts come from.
constexpr const char* kNotEnoughIconFrame = "NotEnoughHeartsIcon.png";
constexpr float kNotEnoughIconY = 0.72f;   // of the panel's height
constexpr float kHaveRowY = 0.565f;        // of the panel's height
constexpr float kCostRowY = 0.475f;        // of the panel's height
constexpr float kRowCaptionRight = 0.58f;  // of the panel's width: captions end there
constexpr float kRowValueLeft = 0.62f;     // of the panel's width: the heart icon starts there
constexpr float kRowIconScale = 0.7f;
constexpr float kRowTextSize = 36.0f;
constexpr float kHintY = 0.17f;     // of the panel's height
constexpr float kHintWidth = 0.8f;  // of the panel's width
constexpr float kHintSize = 24.0f;
constexpr const char* kHaveCaption = "YOU HAVE";
constexpr const char* kCostCaption = "REVIVE COSTS";
constexpr const char* kHintText = "Hearts come from your runs and from free videos in the shop.";
constexpr const char* kLogoFrame = "QZX_logo.png";
constexpr const char* kWatchAdIconFrame = "QZWatchAdIcon.png";
constexpr const char* kGiveUpFrame = "GiveUp_Btn.png";
constexpr engine::Vec2 kWatchAdAt{0.5f, 0.7f};
constexpr engine::Vec2 kButtonIconAt{0.1f, 0.5f};
constexpr engine::Vec2 kWatchAdTextAt{0.55f, 0.5f};

// Analytics values of the revive flow.
constexpr const char* kAdType = "Video";
// These strings go into the events as they stand, so changing one changes what is reported.
constexpr const char* kVideoType = "Reward";
constexpr const char* kNo = "No";
constexpr const char* kAdCompleted = "Compleated";
constexpr const char* kAdClosed = "Closed";
constexpr const char* kAdLocation = "Saveme";
// The way of paying is sent together with a value: for hearts the value is the price paid, for a
// video it is the fixed kVideoValue.
constexpr const char* kPaidWithHearts = "Hearts";
constexpr const char* kPaidWithVideo = "Video";
constexpr const char* kVideoValue = "Ad_network";
constexpr const char* kActionRevive = "Revive";
constexpr const char* kActionRunStarts = "Run_Starts";
constexpr const char* kAttemptRetry = "Retry";
constexpr const char* kSkip = "SKIP";

// A menu item of one image (no separate pressed image) with the press effect.
engine::MenuItemSprite* oneImageItem(const char* image, engine::MenuItemSprite::Callback callback) {
    // The two null arguments leave the pressed and disabled images out; the press effect turned on
    // below is the item's only reaction to a touch that is set here.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(frame(image), nullptr, nullptr, callback);
    item->setPressEffectEnabled(true);
    return item;
}

// Returns the label so that the caller can replace its text or raise it for the tutorial. The text
// is a child of the item and moves with it.
engine::Label* addCentredText(engine::Node* item, const char* text) {
    engine::Label* label = popupLabel(text, kButtonTextSize, kWhite);
    label->setPosition(inside(item, engine::Vec2(0.5f, 0.5f)));
    item->addChild(label);
    return label;
}

// The y of the next item stacked `kButtonGap` under `above`.
float under(const engine::Node* above, const engine::Node* next) {
    // Assumes both nodes are centred on their position. With `above` at y 300 and 80 high and
    // `next` 60 high, the result is 300 - (40 + 30 + 10) = 220. The position of `above` must be
    // set before this is called.
    return above->getPositionY() -
           (above->getContentSize().height / 2 + next->getContentSize().height / 2 + kButtonGap);
}

}  // namespace

// Prices are looked up by the number of the offer, starting at 1: offer 1 reads entry 0, offer 2
// reads entry 1. Past the end of the table the last price holds for every further offer, and a
// count below 1 gets that last price too, so the index stays inside the table.
int32_t QZUIManager::revivePriceFor(int32_t count) {
    // The division gives the number of entries only while kRevivePrices is a real array; with a
    // pointer it would give a wrong count.
    constexpr int32_t kPrices = sizeof kRevivePrices / sizeof kRevivePrices[0];
    if (count < 1 || count > kPrices) return kRevivePrices[kPrices - 1];
    return kRevivePrices[count - 1];
}

// Opens the offer after a death. It pauses the run, counts the offer, builds the popup from the
// backdrop inwards and finally unblocks the input. The run stays paused until reviveThegame()
// resumes it.
void QZUIManager::addingRevivePopUp() {
    pauseButton->setEnabled(false);
    isRevivePopupOpen = true;
    // Offers are counted when shown, not when paid, so an offer answered with a video also moves
    // the next one up the price table. The count must be raised before revivePriceFor() reads it
    // below.
    ++reviveCount;
    uiCurrentDiamondUpdateFunctionality();
    // Must come before the header panels are built, because they read the high score once and do
    // not refresh it.
    QZScoreManager::sharedManager()->updateHighScore();
    QZGameManager::current()->updatingProgressValuesOnPause();

    engine::Node* backdrop = addPopupBackdrop();
    // The header panels are built first, as the argument, since the main panel takes its height on
    // the screen from the left one.
    engine::Sprite* panel = addRevivePanel(backdrop, addReviveHeaderPanels(backdrop));
    scaleAndFadeEffectForBtn(panel);
    engine::Size size = panel->getContentSize();
    engine::Label* title = popupLabel(kReviveTitle, kReviveTitleSize, kTitleColour);
    title->enableOutline(kReviveTitleOutline, kPopupOutlineWidth);
    title->setPosition(size.width / 2, size.height - kTitleTopGap);
    panel->addChild(title);
    engine::Sprite* logo = frame(kLogoFrame);
    // Anchored at the middle of its top edge and placed at y 0, the logo hangs below the panel's
    // bottom edge while still moving and scaling with the panel.
    logo->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    logo->setPosition(size.width / 2, 0);
    panel->addChild(logo);
    raiseForTutorial(title, kTutorialTextZ);
    raiseForTutorial(logo, kTutorialIconZ);

    // Must be set before addReviveButtons(), which prints it on the button. The same value is
    // later compared, deducted and reported, so the player pays the price shown.
    reviveCost = revivePriceFor(reviveCount);
    addReviveButtons(panel);
    // A block left over from an earlier popup would make the new buttons ignore taps, so the popup
    // starts with it cleared.
    enableAllButtonInKeepGoingPopup();
}

// Shared by the popups as their root node. Everything in a popup hangs under it, which lets a
// single removal by tag take the whole popup down. Close one popup before opening the next: two
// backdrops would carry the same tag, and removal by tag takes one child.
engine::Node* QZUIManager::addPopupBackdrop() {
    engine::ui::Scale9Sprite* backdrop = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackdropFrame);
    // The size includes the origin because the backdrop starts at (0, 0). With an origin of (0,
    // 60) and a visible area of 1080 by 1920 it becomes 1080 by 1980 and still reaches the top
    // right corner.
    backdrop->setContentSize(engine::Size(_visible.width + _origin.x, _visible.height + _origin.y));
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(engine::Vec2(0, 0));
    QZScreenCover::extendLeftAndDown(backdrop, kBackdropFrame);
    QZGameScene::current()->addChild(backdrop, kBackdropZOrder, kPopupBackdropTag);
    raiseForTutorial(backdrop, kTutorialBackdropZ);
    return backdrop;
}

// The high score on the left and the stored heart total on the right; returns the left panel.
engine::Sprite* QZUIManager::addReviveHeaderPanels(engine::Node* backdrop) {
    engine::Size area = backdrop->getContentSize();
    engine::Sprite* left = frame(kLeftPanelFrame);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Only x is animated here, so the y set now is already the final one. addRevivePanel() depends
    // on that when it reads this panel's position while the slide is still ahead.
    left->setPosition(kLeftPanelStartX, kHeaderPanelY * area.height);
    backdrop->addChild(left);
    moveEffectForNodeOnXaxis(left, _origin.x);
    engine::Label* caption = popupLabel("HIGH SCORE", kCaptionSize, kWhite);
    caption->setPosition(inside(left, kHighScoreCaptionAt));
    left->addChild(caption);
    popupHighScoreLabel = popupLabel("000", kPopupValueSize, kHighScoreColour);
    // The value is a child of the caption, so its position is in the caption's space. For a
    // caption 50 high, -0.6 puts the value's centre 30 below the caption's bottom edge.
    popupHighScoreLabel->setPosition(inside(caption, engine::Vec2(0.5f, kHighScoreValueY)));
    popupHighScoreLabel->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
    popupHighScoreLabel->setString(std::to_string(QZScoreManager::sharedManager()->returnHighScore()));
    caption->addChild(popupHighScoreLabel);

    engine::Sprite* right = frame(kRightPanelFrame);
    right->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    right->setPosition(kRightPanelStartX, kHeaderPanelY * area.height);
    backdrop->addChild(right);
    moveEffectForNodeOnXaxis(right, kRightPanelEndX * area.width);
    // The "0" is a placeholder; addTotalHearts() replaces it with the stored total before it
    // returns.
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
    // A fixed width with height 0 wraps the text at that width and lets the height follow the
    // text.
    total->setDimensions(kTotalCaptionWidth * width, 0);
    total->setAlignment(engine::TextHAlignment::CENTER);
    total->setPosition(inside(right, captionAt));
    right->addChild(total);
    engine::Sprite* icon = frame(kHeartIconFrame);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(inside(right, kTotalIconAt));
    right->addChild(icon);
    popupTotalHeartsLabel = popupLabel(firstText, kPopupValueSize, kTotalHeartsColour);
    // The fixed width has to be set before the position below, which uses it. It also keeps the
    // number centred in the same box however many digits it has.
    popupTotalHeartsLabel->setDimensions(kTotalValueWidth * width, 0);
    popupTotalHeartsLabel->setAlignment(engine::TextHAlignment::CENTER);
    popupTotalHeartsLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Puts the left edge of the value's box at the right edge of the icon. With the icon at x 30
    // and 60 wide and a box 200 wide, the centre is at 30 + 60 + 100 = 190.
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
    // Takes the full height of the left panel, not half, which leaves a gap of half that height
    // between the two. With the left panel at y 900 and 200 high and this one 600 high, y is 900 -
    // (200 + 300) = 400: the top edge is at 700, the left panel's bottom edge at 800.
    panel->setPosition(centre.x, leftPanel->getPositionY() - (leftPanel->getContentSize().height +
                                                              panel->getContentSize().height / 2));
    backdrop->addChild(panel);
    raiseForTutorial(panel, kTutorialPanelZ);
    return panel;
}

// Watch ad, "OR", revive at `reviveCost`, give up; stacked from 0.7 of the panel's height.
void QZUIManager::addReviveButtons(engine::Sprite* panel) {
    // The items are kept in members because closeRevivePopup() must clear them once the backdrop
    // is removed. Each position below is derived from the item above it, so moving this first item
    // moves the whole stack.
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
    // Replaces the placeholder with the price that onClickOfReviveBtn() will charge.
    cost->setString(std::to_string(reviveCost));

    giveUpItem = oneImageItem(kGiveUpFrame, [this](engine::Ref*) { onClickSkipBtn(); });
    giveUpItem->setPosition(reviveItem->getPositionX(), under(reviveItem, giveUpItem));
    engine::Label* giveUpText = addCentredText(giveUpItem, "GIVE UP!");
    giveUpItem->setColor(engine::Color3B{255, 255, 255});
    addMenu(panel, {watchAdItem, reviveItem, giveUpItem});
    for (engine::MenuItemSprite* item : {watchAdItem, reviveItem, giveUpItem})
        raiseItemForTutorial(item, kTutorialTextZ);
    raiseForTutorial(orLabel, kTutorialTextZ);
    raiseForTutorial(kTutorialIconZ, {adIcon, adText, heart, cost, giveUpText});
}

// Shown in place of the offer when the hearts fall short. The run is already paused by
// addingRevivePopUp() and is not paused a second time. The only way on from here is to give up,
// through the same handler as in the offer.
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
    // Needs no wait for the guard started by the tap on revive, because onClickSkipBtn() does not
    // test the block.
    giveUpItem = oneImageItem(kGiveUpFrame, [this](engine::Ref*) { onClickSkipBtn(); });
    giveUpItem->setPosition(size.width / 2, kNotEnoughGiveUpY * size.height);
    giveUpItem->setColor(engine::Color3B{255, 255, 255});
    engine::Label* giveUpText = addCentredText(giveUpItem, "GIVE UP!");
    addMenu(panel, {giveUpItem});
    addNotEnoughHeartsBody(panel);
    raiseForTutorial(title, kTutorialTextZ);
    raiseItemForTutorial(giveUpItem, kTutorialTextZ);
    raiseForTutorial(giveUpText, kTutorialIconZ);
}

// The empty heart, "YOU HAVE" the stored hearts, "REVIVE COSTS" the price, and the hint.
void QZUIManager::addNotEnoughHeartsBody(engine::Sprite* panel) {
    engine::Size size = panel->getContentSize();
    engine::Sprite* icon = frame(kNotEnoughIconFrame);
    icon->setPosition(size.width / 2, kNotEnoughIconY * size.height);
    panel->addChild(icon);
    // Collects every node of the body so that they are raised together at the end, once all of
    // them are attached to the panel.
    std::vector<engine::Node*> raised{icon};
    struct Row {
        const char* caption;
        int32_t hearts;
        float y;
        engine::Color4B colour;
    };
    // The cost row reads reviveCost, which closeRevivePopup() leaves untouched; it is still the
    // price of the offer just closed.
    const Row rows[] = {
        {kHaveCaption, QZScoreManager::sharedManager()->returnDiamondColleced(), kHaveRowY,
         kTotalHeartsColour},
        {kCostCaption, reviveCost, kCostRowY, kHighScoreColour},
    };
    for (const Row& row : rows) {
        engine::Label* caption = popupLabel(row.caption, kRowTextSize, kPopupBodyColour);
        caption->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        caption->setPosition(kRowCaptionRight * size.width, row.y * size.height);
        panel->addChild(caption);
        engine::Sprite* heart = frame(kHeartIconFrame);
        heart->setScale(kRowIconScale);
        heart->setAnchorPoint(engine::Vec2(0, 0.5f));
        heart->setPosition(kRowValueLeft * size.width, row.y * size.height);
        panel->addChild(heart);
        engine::Label* value = popupLabel(std::to_string(row.hearts).c_str(), kRowTextSize, row.colour);
        value->enableOutline(kPopupValueOutline, kPopupOutlineWidth);
        value->setAnchorPoint(engine::Vec2(0, 0.5f));
        // getContentSize() ignores the node's own scale, so the icon's width is multiplied by it
        // here. On a panel 600 wide the icon starts at 372; if it is 60 wide, the number starts at
        // 372 + 42 + 10 = 424.
        value->setPosition(heart->getPositionX() + kRowIconScale * heart->getContentSize().width + kButtonGap,
                           row.y * size.height);
        panel->addChild(value);
        raised.insert(raised.end(), {caption, heart, value});
    }
    // The height of 0 lets the hint wrap onto as many lines as it needs within the given width.
    engine::Label* hint = engine::Label::createWithTTF(kHintText, kPopupBodyFont, kHintSize,
                                                       engine::Size(kHintWidth * size.width, 0),
                                                       engine::TextHAlignment::CENTER);
    hint->setTextColor(kPopupBodyColour);
    hint->setPosition(size.width / 2, kHintY * size.height);
    panel->addChild(hint);
    raised.push_back(hint);
    for (engine::Node* node : raised) raiseForTutorial(node, kTutorialTextZ);
}

// Sets a flag and leaves the items enabled: the revive and watch-ad handlers test it and return
// early, while give up ignores it.
void QZUIManager::disableAllButtonInKeepGoingPopup() { isKeepGoingInputBlocked = true; }

// Runs when the offer opens, when no video is available and when the guard's delay ends. Each time
// it clears the block and the pending video request together.
void QZUIManager::enableAllButtonInKeepGoingPopup() {
    isKeepGoingInputBlocked = false;
    isVideoRequestPending = false;
}

// The action is the run scene's, so it goes with the scene; it reaches the scene's own UI
// manager, not the registry's, which a replay may already have repointed.
void QZUIManager::afterKeepGoingGuard() {
    // Every handler of these popups starts this delay after blocking the input, so a quick second
    // tap is dropped and the buttons come back by themselves if the popup is still open.
    QZGameScene* scene = QZGameScene::current();
    scene->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kKeepGoingGuard), engine::CallFunc::create([scene] {
             if (scene->gameManager) scene->gameManager->uiManager->enableAllButtonInKeepGoingPopup();
         })}));
}

// Pays with hearts, or swaps the offer for the not-enough-hearts popup. The block is set before
// any hearts are deducted, so a double tap cannot pay twice.
void QZUIManager::onClickOfReviveBtn() {
    if (isKeepGoingInputBlocked) return;
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    QZScoreManager* score = QZScoreManager::sharedManager();
    // An exact match is enough: 100 hearts at a price of 100 leave 0.
    if (score->returnDiamondColleced() >= reviveCost) {
        score->deductDiamondCollected(reviveCost);
        // Set only when the second offer is the one paid with hearts; a second revive by video
        // does not pass here.
        if (reviveCount == 2) settings::revivedTwice.set(true);
        sendReviveEvents(kPaidWithHearts, std::to_string(reviveCost));
        reviveThegame();
        return;
    }
    // The offer must go first, as both popups use the same backdrop tag and the same item members.
    closeRevivePopup();
    notEnoughHeartPopup();
}

// Starts a rewarded video, but revives nobody itself: the run comes back in
// onVideoFinishCallBack(). Without a video the popup stays open and its buttons work again at
// once.
void QZUIManager::onClickWatchAdBtn() {
    if (isKeepGoingInputBlocked) return;
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    isVideoRequestPending = true;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    if (bridge->isVideoAvailable()) {
        settings::watchingAdForRevive.set(true);
        // Set before showVideo(), because a finish callback that finds this flag false is ignored.
        isWaitingForReviveVideo = true;
        bridge->showVideo();
        return;
    }
    // The guard started above still fires later and then merely clears the same flags again.
    enableAllButtonInKeepGoingPopup();
    bridge->showDialog();
}

// Give up: no blocked-input test, so Back and a tap always reach the game over.
void QZUIManager::onClickSkipBtn() {
    tapSound();
    disableAllButtonInKeepGoingPopup();
    afterKeepGoingGuard();
    // Cleared here because closeRevivePopup() resets only the offer's own flags.
    isNotEnoughHeartsPopupOpen = false;
    if (!settings::IsTutorialEnded.get())
        QZGameScene::current()->QZTDEvents_FirstRun(QZAnalyticsEvents::kNull, QZAnalyticsEvents::kNull, kSkip,
                                                    QZAnalyticsEvents::kNull);
    // Also stops waiting for a video, so a finish callback that arrives after giving up cannot
    // revive a run that is already over.
    closeRevivePopup();
    addingGameOverPopUp();
}

// Removing the backdrop takes the items with it, so their pointers are cleared in the same call
// and must not be used after it. reviveCost and reviveCount are kept for the popup or offer that
// follows.
void QZUIManager::closeRevivePopup() {
    QZGameScene::current()->removeChildByTag(kPopupBackdropTag);
    isRevivePopupOpen = false;
    isWaitingForReviveVideo = false;
    watchAdItem = reviveItem = giveUpItem = nullptr;
}

void QZUIManager::sendReviveEvents(const char* reviveType, const std::string& reviveValue) {
    QZGameScene* scene = QZGameScene::current();
    // Once the tutorial has ended, a revive is reported as a start and an end-and-revive event.
    // Both read the run number before it is incremented, so they carry the same one, and later
    // events get the next.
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
    // Cleared before the revive, so a repeated callback for the same video ends in the test above
    // and cannot revive twice.
    isWaitingForReviveVideo = false;
    QZTDEvents_Ads(kAdType, kVideoType, kNo, kAdCompleted, kAdLocation);
    settings::revivedByWatchAd.set(true);
    sendReviveEvents(kPaidWithVideo, kVideoValue);
    reviveThegame();
}

// Only logs and reports. Closing a video neither revives nor stops the waiting, so a finish
// callback that comes after the close still counts.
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
    // Stopped by its tag, which leaves the hero's other actions alone; a fall left running would
    // keep acting on the hero after the revive.
    if (hero->getActionByTag(QZCharacterSprite::kDeathFallActionTag))
        hero->stopActionByTag(QZCharacterSprite::kDeathFallActionTag);
    closeRevivePopup();
    game->wallManager->removeTheObjectsFromWallOnRevive();
    QZPowerUpManger* powerUps = game->powerUpManager;
    powerUps->shieldPickupOut = false;
    // The pending heart pattern and its count are reset only if this power-up was active at the
    // death; otherwise they keep their values.
    if (powerUps->heartyHeartActive) {
        powerUps->heartyHeartActive = false;
        powerUps->heartPatternPending = false;
        game->heartPatternCount = 0;
    }
    hero->funcCallToAddRunAnimationOnRevive();
    QZImpactEffects::onHeroRevived(hero);
    // Matches the pause made in addingRevivePopUp(). It comes after the walls, the power-ups and
    // the hero have been reset, so the run does not move on in a half-restored state.
    game->updatingProgressValuesOnResume();
}
