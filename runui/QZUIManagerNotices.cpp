// QZUIManager's in-run notices: the high-score banner and its showers, milestones, the power-up
// tracker column, flying hearts, bonus-score numbers, text pop-ups, the selfie snapshot and
// flash, and the sliding obstacle's warning. Every notice node is a child of the run scene,
// except the banner, which hangs on the upper left wall segment and scrolls with it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZPlayfield.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZSoundManager.h"
#include "runui/QZUILayout.h"
#include "runui/QZUIManager.h"
#include "world/QZCollectibleManager.h"
#include "world/QZNodeActions.h"

namespace {

using runui::hudLabel;
using runui::inside;
using runui::kHudFont;

constexpr engine::Vec2 kCentreAnchor{0.5f, 0.5f};

// New high score: the banner rides the upper left wall, drawn behind the wall's other objects;
// its shower falls from the top of the screen, the flowers from just above the middle.
constexpr const char* kBannerFrame = "HighScoreBanner.png";
constexpr float kBannerY = 351.9f;  // in the wall segment's space
constexpr int kBannerZOrder = -50;
constexpr const char* kBannerFirstText = "000";
constexpr float kBannerTextSize = 35.0f;
constexpr engine::Vec2 kBannerTextAt{0.45f, 0.2f};
constexpr engine::Color4B kBannerTextColour{253, 222, 46, 255};
constexpr engine::Color4B kBannerTextOutline{154, 62, 29, 200};
constexpr int kBannerTextOutlineWidth = 4;
constexpr const char* kBannerShowerFile = "Particles/particlePlist/highScoreNew.plist";
constexpr const char* kFlowerShowerFile = "Particles/particlePlist/flowers.plist";
constexpr int kShowerZOrder = 10;
constexpr float kFlowerShowerY = 0.68f;       // of the visible height
constexpr float kShowersStopAfter = 0.5f;     // seconds after the banner's end
constexpr float kBannerShowerLastFor = 0.1f;  // emission time left to the high-score shower
constexpr float kShowersGoAfter = 3.5f;       // seconds after they stop

// Milestones: a glow under the meters for 2.0 s each; listed up to 9999, doubling above it.
constexpr const char* kMilestoneFile = "Plist/milestoneDetails.plist";
constexpr const char* kMilestoneListKey = "0";
constexpr const char* kMilestoneGlowFile = "MtrsGlow.png";
constexpr float kMilestoneGlowY = 0.85f;  // of the visible height
constexpr uint8_t kMilestoneGlowOpacity = 150;
constexpr int kMilestoneZOrder = 15;
constexpr float kMilestoneTextSize = 60.0f;
constexpr engine::Vec2 kMilestoneTextAt{0.48f, 0.23f};
constexpr engine::Vec2 kLargeMilestoneTextAt{0.48f, 0.3f};
constexpr float kLargeMilestoneScale = 0.8f;
const engine::Color4B kMilestoneOutline{255, 252, 0, 200};
constexpr int kMilestoneOutlineWidth = 2;
const engine::Color4B kMilestoneShadow{255, 82, 208, 255};
constexpr engine::Size kMilestoneShadowOffset{2, -2};
constexpr int kMilestoneShadowBlur = 500;
constexpr float kMilestoneShownFor = 2.0f;
constexpr int32_t kListedMilestoneLimit = 9999;  // milestones up to this come from the list
constexpr int32_t kSmallMilestoneLimit = 99999;  // larger ones are drawn smaller
constexpr int32_t kNoMilestone = INT32_MAX;      // no score reaches it

// Tracker column: parked above the top right corner; shown, 0.3 of it stays above the screen.
constexpr const char* kTrackerColumnFrame = "RepeatIconcolm.png";
constexpr const char* kTrackerFirstIcon = "MonkeyIcon.png";
constexpr const char* kTrackerFirstText = "1/3";
constexpr int kTrackerZOrder = 10;
constexpr float kTrackerColumnX = 0.55f;       // of its width, in from the right edge
constexpr float kTrackerShownBelowTop = 0.7f;  // of its height
constexpr engine::Vec2 kTrackerIconAt{0.3f, 0.5f};
constexpr float kTrackerTextGap = 0.9f;  // of the icon's width, right of the icon's centre
constexpr float kTrackerTextY = 0.45f;   // of the column's height
constexpr float kTrackerTextSize = 40.0f;
constexpr engine::Color4B kTrackerTextColour{0, 206, 252, 255};
constexpr engine::Color4B kTrackerTextOutline{0, 105, 149, 200};
constexpr int kTrackerTextOutlineWidth = 2;
constexpr float kTrackerPulseScale = 1.1f;
constexpr float kTrackerPulseHalf = 0.5f;  // seconds each way

// Hearts: every second collected heart flies to the heart counter, spinning as it shrinks.
constexpr const char* kFlyingHeartFrame = "Heart.png";
constexpr int kFlyingHeartZOrder = 12;
constexpr float kHeartFlightTime = 0.5f;
constexpr float kHeartFlightScale = 0.4f;
constexpr float kHeartSpinAngle = -360.0f;
constexpr float kHeartSpinTime = 0.1f;

// Bonus numbers: they wait, fly to just under the score panel shrinking, and go after 3.0 s.
struct BonusFrame {
    int value;
    const char* frame;
};
constexpr BonusFrame kBonusFrames[] = {{10, "10.png"}, {20, "20.png"}, {30, "30.png"}, {40, "40.png"},
                                       {50, "50.png"}, {60, "60.png"}, {80, "80.png"}, {100, "100.png"}};
constexpr const char* kBonusFallbackFrame = "20.png";
constexpr int kBonusZOrder = 0;
constexpr float kBonusWait = 1.0f;
constexpr float kBonusFlightTime = 0.9f;
constexpr float kBonusShrinkTime = 1.5f;
constexpr float kBonusShrunkScale = 0.4f;
constexpr float kBonusTargetX = 0.3f;   // of the score panel's width, left of its x
constexpr float kBonusTargetY = 20.0f;  // below the score panel's y
constexpr float kBonusShownFor = 3.0f;
constexpr const char* kBonusShowerFile = "Particles/particlePlist/score.plist";
constexpr int kBonusShowerZOrder = 10;

// Text pop-ups, by index: praise, then the tutorial's two closing texts.
constexpr const char* kPraiseTextFrame = "GoodJobTxt.png";
constexpr const char* kGetUpTextFrame = "GetUpTxt.png";
constexpr const char* kRiseTextFrame = "RiseTxt.png";
constexpr int kPraiseText = 1, kGetUpText = 2, kRiseText = 3;
constexpr float kTextY = 0.7f;  // of the visible height
constexpr int kTextZOrder = 0;
constexpr int kTextHeroZOrder = 11;
constexpr float kTextShownFor = 0.9f;
constexpr float kRiseTextAfter = 1.2f;

// Selfie: the photo pops up from nothing; the flash covers the screen.
constexpr const char* kSelfieFrame = "selfie.png";
constexpr int kSelfieZOrder = 11;
constexpr float kSelfiePopTime = 0.3f;
constexpr float kSelfieScale = 0.8f;
constexpr float kSelfieShownFor = 0.6f;
constexpr const char* kSelfieFlashFrame = "Selfi-Flash.png";
constexpr int kSelfieFlashZOrder = 11;

// Sliding warning: an animation on an invisible anchor beside the wall, halfway up the screen.
constexpr const char* kWarningAnchorFrame = "ninjaRef.png";
constexpr int kWarningZOrder = 10;
constexpr const char* kWarningJson = "SpineAnimation/obstacles/BrickNotification/Brick_Notification.json";
constexpr const char* kWarningAtlas = "SpineAnimation/obstacles/BrickNotification/Brick_Notification.atlas";
constexpr float kWarningScale = 0.5f;
constexpr const char* kWarningAnimationName = "animation";
constexpr float kWarningY = 0.5f;  // of the visible height

// `action`, once `seconds` have passed, as an action on `node`.
void after(engine::Node* node, float seconds, std::function<void()> action) {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(action))}));
}

void removeAfter(engine::Node* node, float seconds) {
    after(node, seconds, [node] { node->removeFromParent(); });
}

void pulseForever(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kTrackerPulseHalf, kTrackerPulseScale),
                                  engine::ScaleTo::create(kTrackerPulseHalf, 1.0f)})));
}

engine::ParticleSystemQuad* addShower(engine::Node* parent, const char* file, int zOrder, engine::Vec2 at) {
    engine::ParticleSystemQuad* shower = engine::ParticleSystemQuad::create(file);
    parent->addChild(shower, zOrder);
    shower->setAnchorPoint(kCentreAnchor);
    shower->setPosition(at);
    return shower;
}

}  // namespace

QZUIManager* QZUIManager::current() {
    QZGameManager* game = QZGameManager::current();
    return game == nullptr ? nullptr : game->uiManager.get();
}

// ---------------------------------------------------------------------------------------------
// Nodes built at construction

// Parked above the screen's top right corner until a tracker starts counting.
void QZUIManager::addObstacleDestroidIcon() {
    trackerColumn = engine::Sprite::createWithSpriteFrameName(kTrackerColumnFrame);
    trackerColumn->setAnchorPoint(kCentreAnchor);
    const engine::Size column = trackerColumn->getContentSize();
    trackerColumn->setPosition(_origin.x + _visible.width - kTrackerColumnX * column.width,
                               _origin.y + _visible.height + column.height);
    QZGameScene::current()->addChild(trackerColumn, kTrackerZOrder);
    pulseForever(trackerColumn);

    trackerIcon = engine::Sprite::createWithSpriteFrameName(kTrackerFirstIcon);
    trackerIcon->setAnchorPoint(kCentreAnchor);
    trackerIcon->setPosition(inside(trackerColumn, kTrackerIconAt));
    trackerColumn->addChild(trackerIcon);
    pulseForever(trackerIcon);

    trackerLabel = hudLabel(kTrackerFirstText, kTrackerTextSize, kTrackerTextColour, kTrackerTextOutline,
                            kTrackerTextOutlineWidth);
    trackerLabel->setPosition(
        trackerIcon->getPositionX() + kTrackerTextGap * trackerIcon->getContentSize().width,
        kTrackerTextY * column.height);
    trackerColumn->addChild(trackerLabel);
    pulseForever(trackerLabel);
}

// The anchor is never drawn; only its size places the warning beside the wall.
void QZUIManager::addWarningSliddingImages() {
    warningAnchor = engine::Sprite::createWithSpriteFrameName(kWarningAnchorFrame);
    QZGameScene::current()->addChild(warningAnchor, kWarningZOrder, kWarningAnchorTag);
    makeInvisibleReference(warningAnchor);

    warningAnimation =
        engine::SkeletonAnimation::createWithJsonFile(kWarningJson, kWarningAtlas, kWarningScale);
    warningAnimation->setAnimation(0, kWarningAnimationName, true);
    warningAnimation->setVisible(false);
    warningAnimation->setPosition(inside(warningAnchor, kCentreAnchor));
    warningAnchor->addChild(warningAnimation);
}

void QZUIManager::addSelfiGirlFlashScreenImage() {
    selfieFlash = engine::Sprite::createWithSpriteFrameName(kSelfieFlashFrame);
    selfieFlash->setPosition(_origin.x + _visible.width / 2, _origin.y + _visible.height / 2);
    selfieFlash->setVisible(false);
    QZGameScene::current()->addChild(selfieFlash, kSelfieFlashZOrder, kSelfieFlashTag);
}

// ---------------------------------------------------------------------------------------------
// High-score banner

// In order: the count stored, the banner on the wall, its label, the sound, the shower.
void QZUIManager::addHighScoreBaner() {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->wallManager) return;
    settings::highScoreBeated.add(1);

    highScoreBanner = engine::Sprite::createWithSpriteFrameName(kBannerFrame);
    highScoreBanner->setPosition(0.5f * _visible.width + 0.5f * game->wallWidth, kBannerY);
    highScoreBanner->setAnchorPoint(kCentreAnchor);
    game->wallManager->upperLeftWall->addChild(highScoreBanner, kBannerZOrder);
    isHighScoreBannerShown = true;

    engine::Label* best = hudLabel(kBannerFirstText, kBannerTextSize, kBannerTextColour, kBannerTextOutline,
                                   kBannerTextOutlineWidth);
    best->setPosition(inside(highScoreBanner, kBannerTextAt));
    best->setString(std::to_string(QZScoreManager::sharedManager()->returnHighScore()));
    highScoreBanner->addChild(best);

    engine::RefPtr<QZSoundManager>(QZSoundManager::create())->ScoreBoardSound();
    bannerParticle = addShower(QZGameScene::current(), kBannerShowerFile, kShowerZOrder,
                               engine::Vec2(_origin.x + _visible.width / 2, _origin.y + _visible.height));
}

void QZUIManager::addingParticleEffect() {
    flowersParticle =
        addShower(QZGameScene::current(), kFlowerShowerFile, kShowerZOrder,
                  engine::Vec2(_origin.x + _visible.width / 2, _origin.y + kFlowerShowerY * _visible.height));
}

// The banner sprite stays on its wall segment and goes when the segment is recycled.
void QZUIManager::removeTheHighScoreBannerAfterDelay() {
    if (QZGameManager* game = QZGameManager::current()) game->updateWallspeedAfterHighScore();
    isHighScoreBannerShown = false;
    areBannerFlowersShown = false;
    after(QZGameScene::current(), kShowersStopAfter, [] {
        if (QZUIManager* ui = current()) ui->removeHsbanerParticleEffect();
    });
}

void QZUIManager::removeHsbanerParticleEffect() {
    if (bannerParticle) bannerParticle->setDuration(kBannerShowerLastFor);
    after(QZGameScene::current(), kShowersGoAfter, [] {
        if (QZUIManager* ui = current()) ui->removeParticle();
    });
}

void QZUIManager::removeParticle() {
    if (flowersParticle) flowersParticle->removeFromParent();
    if (bannerParticle) bannerParticle->removeFromParent();
    flowersParticle.reset();
    bannerParticle.reset();
}

// ---------------------------------------------------------------------------------------------
// Milestones

// The glow under the meters, hidden until a milestone is passed; then the list from the file.
void QZUIManager::readingMilestoneFile() {
    milestoneGlow = engine::Sprite::create(kMilestoneGlowFile);
    QZGameScene::current()->addChild(milestoneGlow);
    const float glowHeight = milestoneGlow->getContentSize().height;
    const float meterHeight = shieldMeterColumn ? shieldMeterColumn->getContentSize().height : 0.0f;
    milestoneGlow->setPosition(
        _origin.x + 0.5f * _visible.width,
        _origin.y + kMilestoneGlowY * _visible.height - glowHeight / 2 - meterHeight / 2);
    milestoneGlow->setOpacity(kMilestoneGlowOpacity);
    milestoneGlow->setVisible(false);
    milestoneGlow->setLocalZOrder(kMilestoneZOrder);

    milestoneLabel =
        engine::Label::createWithTTF("0 MTS", kHudFont, kMilestoneTextSize, milestoneGlow->getContentSize(),
                                     engine::TextHAlignment::CENTER);
    milestoneLabel->setAnchorPoint({0.5f, 0.5f});
    milestoneGlow->addChild(milestoneLabel);
    milestoneLabel->setPosition(inside(milestoneGlow, kMilestoneTextAt));
    milestoneLabel->setTextColor({255, 255, 255, 255});
    milestoneLabel->enableOutline(kMilestoneOutline, kMilestoneOutlineWidth);
    milestoneLabel->enableShadow(kMilestoneShadow, kMilestoneShadowOffset, kMilestoneShadowBlur);

    readMilestoneList();
}

// A file without a list of whole numbers under "0" leaves the run without milestones (logged).
void QZUIManager::readMilestoneList() {
    engine::FileUtils& files = engine::FileUtils::shared();
    engine::ValueMap root = files.getValueMapFromFile(files.fullPathForFilename(kMilestoneFile));
    auto list = root.find(kMilestoneListKey);
    if (list != root.end() && list->second.getType() == engine::Value::Type::Vector)
        for (const engine::Value& entry : list->second.asValueVector())
            if (entry.getType() == engine::Value::Type::Integer) milestoneList.push_back(entry.asInt());
    milestoneIndex = 0;
    if (milestoneList.empty()) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "%s has no milestone list: the run shows none",
                           kMilestoneFile);
        currentMilestone = kNoMilestone;
        return;
    }
    currentMilestone = milestoneList.front();
}

void QZUIManager::displayMileStoneValue(long score) {
    if (!milestoneGlow || currentMilestone > score || !isMilestoneReady) return;
    isMilestoneReady = false;
    if (currentMilestone > kSmallMilestoneLimit) {
        milestoneLabel->setScale(kLargeMilestoneScale);
        milestoneLabel->setPosition(inside(milestoneGlow, kLargeMilestoneTextAt));
    }
    milestoneLabel->setString(std::to_string(currentMilestone) + " Pts.");
    milestoneGlow->setVisible(true);
    QZGameScene::current()->runAction(
        engine::Sequence::create({engine::DelayTime::create(kMilestoneShownFor),
                                  engine::CallFunc::create([this] { hideMilestoneValueFromDisplay(); })}));
}

// Up to 9999 the list gives the next milestone; above it (or once the list has run out) each
// next one doubles, stopping at the largest score a milestone can hold.
void QZUIManager::hideMilestoneValueFromDisplay() {
    milestoneGlow->setVisible(false);
    isMilestoneReady = true;
    const bool listGoesOn = milestoneIndex + 1 < static_cast<int32_t>(milestoneList.size());
    if (currentMilestone <= kListedMilestoneLimit && listGoesOn) {
        currentMilestone = milestoneList[static_cast<size_t>(++milestoneIndex)];
    } else if (currentMilestone <= kNoMilestone / milestoneFactor) {
        currentMilestone *= milestoneFactor;
    } else {
        currentMilestone = kNoMilestone;
    }
}

// ---------------------------------------------------------------------------------------------
// Tracker column

void QZUIManager::showRepeatIconColom() {
    const float height = trackerColumn->getContentSize().height;
    trackerColumn->stopAllActions();
    trackerColumn->setPositionY(_origin.y + _visible.height + height);
    moveEffectForNodeOnYaxis(trackerColumn, _origin.y + _visible.height - kTrackerShownBelowTop * height);
}

void QZUIManager::hideRepeatIconColom() {
    moveEffectForNodeOnYaxis(trackerColumn,
                             _origin.y + _visible.height + trackerColumn->getContentSize().height);
}

// ---------------------------------------------------------------------------------------------
// Hearts

void QZUIManager::onCollectingHeart(engine::Vec2 worldPosition) {
    heartFlyCounter += 1;
    if (heartFlyCounter % 2 != 0 || !scoreColumn) return;
    heartFlyCounter = 0;
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName(kFlyingHeartFrame);
    QZGameScene::current()->addChild(heart, kFlyingHeartZOrder);
    heart->setPosition(worldPosition);
    const engine::Size column = scoreColumn->getContentSize();
    const engine::Vec2 target(scoreColumn->getPositionX() - 0.2f * column.width,
                              scoreColumn->getPositionY() - 2.0f * column.height);
    heart->runAction(engine::Spawn::create({engine::MoveTo::create(kHeartFlightTime, target),
                                            engine::ScaleTo::create(kHeartFlightTime, kHeartFlightScale)}));
    heart->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kHeartSpinTime, kHeartSpinAngle)));
    removeAfter(heart, kHeartFlightTime);
}

// ---------------------------------------------------------------------------------------------
// Bonus numbers

const char* QZUIManager::bonusNumberFrame(int points, bool multiplierRunning, int multiplierValue) {
    const int value = multiplierRunning ? points * multiplierValue : points;
    for (const BonusFrame& entry : kBonusFrames)
        if (entry.value == value) return entry.frame;
    return kBonusFallbackFrame;
}

// Steps 1-5: the frame, the number on the scene, its flight, its shower, its removal step.
void QZUIManager::onCollecting_Aditional_Score(engine::Vec2 worldPosition, int points) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !scoreColumn) return;
    // The multiplier runs while its meter has time left.
    const bool multiplierRunning = multiplierTimer != nullptr && multiplierTimer->getPercentage() > 0.0f;
    engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(
        bonusNumberFrame(points, multiplierRunning, game->collectibleManager->multiplierValue));
    QZGameScene::current()->addChild(number, kBonusZOrder, kBonusNumberTag);
    number->setPosition(worldPosition);

    const engine::Vec2 target(
        scoreColumn->getPositionX() - kBonusTargetX * scoreColumn->getContentSize().width,
        scoreColumn->getPositionY() - kBonusTargetY);
    number->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBonusWait),
         engine::Spawn::create({engine::MoveTo::create(kBonusFlightTime, target),
                                engine::ScaleTo::create(kBonusShrinkTime, kBonusShrunkScale)})}));

    scorePopupParticle =
        addShower(number, kBonusShowerFile, kBonusShowerZOrder, inside(number, kCentreAnchor));
    scorePopupParticle->setTag(kBonusShowerTag);
    scorePopupParticle->setAutoRemoveOnFinish(true);

    after(number, kBonusShownFor, [] {
        if (QZUIManager* ui = current()) ui->after_ScoreEffect_Finished();
    });
}

// The first child tagged so is the oldest: the numbers share one z-order and keep their order.
void QZUIManager::after_ScoreEffect_Finished() {
    if (QZGameScene* scene = QZGameScene::current()) scene->removeChildByTag(kBonusNumberTag);
}

// ---------------------------------------------------------------------------------------------
// Text pop-ups

void QZUIManager::addTextToGameScene(int index) {
    const char* frame = nullptr;
    switch (index) {
        case kPraiseText: frame = kPraiseTextFrame; break;
        case kGetUpText: frame = kGetUpTextFrame; break;
        case kRiseText: frame = kRiseTextFrame; break;
        default:
            engine::Log::write(engine::LogLevel::Error, kLogTag, "QZUIManager::%s: no text pop-up %d",
                               __func__, index);
            return;
    }
    QZGameScene* scene = QZGameScene::current();
    if (index != kPraiseText && scene->characterManager && scene->characterManager->character)
        scene->characterManager->character->setLocalZOrder(kTextHeroZOrder);
    if (index == kGetUpText)
        after(scene, kRiseTextAfter, [] {
            if (QZUIManager* ui = current()) ui->addTextToGameScene(kRiseText);
        });

    engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(frame);
    text->setPosition(_origin.x + _visible.width / 2, _origin.y + kTextY * _visible.height);
    scene->addChild(text, kTextZOrder);
    removeAfter(text, kTextShownFor);
}

// ---------------------------------------------------------------------------------------------
// Selfie

// The photo's corner nearest the fan sits on her position, so it pops towards the middle.
void QZUIManager::moveSelfiTakenPic(engine::Vec2 worldPosition) {
    engine::Sprite* photo = engine::Sprite::createWithSpriteFrameName(kSelfieFrame);
    QZGameScene::current()->addChild(photo, kSelfieZOrder);
    photo->setAnchorPoint(kCentreAnchor);
    photo->setScale(0.0f);
    const engine::Size size = photo->getContentSize();
    const float x = worldPosition.x < _visible.width / 2 ? worldPosition.x + size.width / 2
                                                         : worldPosition.x - size.width / 2;
    photo->setPosition(x, worldPosition.y + size.height / 2);
    photo->runAction(engine::ScaleTo::create(kSelfiePopTime, kSelfieScale));
    removeAfter(photo, kSelfieShownFor);
}

void QZUIManager::showSelfiGirlFlashScreenImage() { selfieFlash->setVisible(true); }
void QZUIManager::hideSelfiGirlFlashScreenImage() { selfieFlash->setVisible(false); }

// ---------------------------------------------------------------------------------------------
// Sliding warning

void QZUIManager::setPositionForWarningSliddingImages(engine::Vec2 position) {
    QZGameManager* game = QZGameManager::current();
    const float wallWidth = game == nullptr ? 0.0f : game->wallWidth;
    const float halfAnchor = warningAnchor->getContentSize().width / 2;
    // Beside the wall the bricks slide from: the playfield's, whatever the screen shows past it.
    const engine::Vec2 origin = QZPlayfield::origin();
    const engine::Size field = QZPlayfield::size();
    const float x = position.x != 0.0f ? field.width + origin.x - wallWidth - halfAnchor
                                       : origin.x + wallWidth + halfAnchor;
    warningAnchor->setPosition(x, origin.y + kWarningY * field.height);
    warningAnimation->setVisible(true);
}

void QZUIManager::hideWarningSliddingImages() { warningAnimation->setVisible(false); }
