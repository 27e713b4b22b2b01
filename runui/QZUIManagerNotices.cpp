// QZUIManager's in-run notices: the high-score banner and its showers, milestones, the power-up
// tracker column, flying hearts, bonus-score numbers, text pop-ups, the selfie snapshot and
// flash, and the sliding obstacle's warning. Every notice node is a child of the run scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZUILayout.h"
#include "runui/QZUIManager.h"

namespace {

using runui::hudLabel;
using runui::inside;
using runui::kHudFont;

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

// Hearts: every second collected heart flies to the heart counter, spinning as it shrinks.
constexpr const char* kFlyingHeartFrame = "Heart.png";
constexpr int kFlyingHeartZOrder = 12;
constexpr float kHeartFlightTime = 0.5f;
constexpr float kHeartFlightScale = 0.4f;
constexpr float kHeartSpinAngle = -360.0f;
constexpr float kHeartSpinTime = 0.1f;

// FIXME: the pause popup (addingPausePopup, onClickOfResumeBtn) and the notices still marked
// below are not built; until then the call is logged and changes nothing.
void logNotBuiltYet(const char* operation) {
    engine::Log::write(engine::LogLevel::Warning, QZUIManager::kLogTag, "QZUIManager::%s is not built yet",
                       operation);
}

// FIXME: the notices' nodes come with the notices themselves; until then the HUD has none.
void logNoticeArrivesLater(const char* operation) {
    engine::Log::write(engine::LogLevel::Debug, QZUIManager::kLogTag,
                       "QZUIManager::%s: the notice arrives with the in-run notices", operation);
}

}  // namespace

void QZUIManager::addObstacleDestroidIcon() { logNoticeArrivesLater(__func__); }
void QZUIManager::addWarningSliddingImages() { logNoticeArrivesLater(__func__); }
void QZUIManager::addSelfiGirlFlashScreenImage() { logNoticeArrivesLater(__func__); }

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
    heart->runAction(
        engine::Sequence::create({engine::DelayTime::create(kHeartFlightTime),
                                  engine::CallFunc::create([heart] { heart->removeFromParent(); })}));
}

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
// High-score banner

void QZUIManager::addHighScoreBaner() { logNotBuiltYet(__func__); }
void QZUIManager::hideRepeatIconColom() { logNotBuiltYet(__func__); }
void QZUIManager::addTextToGameScene(int) { logNotBuiltYet(__func__); }
void QZUIManager::addingParticleEffect() { logNotBuiltYet(__func__); }

// FIXME: the banner's two showers stop 0.5 s later and go 3.5 s after that; they come with the
// banner itself. The speed and the flags are the run's and are restored here already.
void QZUIManager::removeTheHighScoreBannerAfterDelay() {
    if (QZGameManager* game = QZGameManager::current()) game->updateWallspeedAfterHighScore();
    isHighScoreBannerShown = false;
    areBannerFlowersShown = false;
}
