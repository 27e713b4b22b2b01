// QZUIManager: the run's interface: HUD, popups and in-run notices.
//
// The game manager builds it second, right after the walls. Its constructor builds the HUD on
// the live run scene (the sky, the score and heart panels, the pause button, the shield and
// multiplier meters, the clouds and the bird) and starts the score tick. The node links below
// are non-owning: the run scene owns every node. Its flags say which popup shows and are read
// by the run scene's Back key and by the return to the foreground:
// - `isGamePaused`: play is suspended (a popup is open); set and cleared by the game manager's
//   pause and resume steps.
// - `isPausePopupOpen`, `isGameOverShown`, `isRevivePopupOpen`, `isNotEnoughHeartsPopupOpen`:
//   that popup shows.
// - `isVideoRequestPending`: a revive video was asked for; the Back key is ignored meanwhile.
// Meters: the shield meter shows the hits the worn shield still absorbs (of at most 5) and
// hides at 0; the multiplier meter runs from 100 % down by 1 a score tick and, when it runs
// out, hides and makes the next multiplier worth one more, up to 5.
// Milestones: the list of "Plist/milestoneDetails.plist" gives them up to 9999; from the first
// one above it, or once the list has run out, each next milestone is twice the last.
// The popups and the other notices are built by their own behaviour; until they exist, the
// operations below that would show them log a warning and do nothing, and the notice nodes
// the constructor would add are left out (logged at debug level).
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class Slider;
}
}  // namespace engine

class QZUIManager : public engine::Ref {
public:
    // What the first revive costs, in hearts.
    static constexpr int32_t kFirstReviveCost = 50;
    // Factor applied to milestones above 9999.
    static constexpr int32_t kFirstMilestoneFactor = 2;
    static constexpr const char* kLogTag = "runui";

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZUIManager* create();
    ~QZUIManager() override;

    // The shield meter, filled for a shield that absorbs `level` + 1 hits (of at most 5).
    void setPercentPowerUpMeter(int level);
    // One absorbed hit off the shield meter; the meter hides when none is left.
    void deductPowerUpSliderPercent();
    // Starts the multiplier meter at 100 % (the caller has set `multiplierLabel`).
    void setPercentMultiplierSlider();
    // One score tick of the running multiplier meter.
    void decrementMultiplierSliderPercent();
    // Adds the hearts collected since the last crediting to the stored balance.
    void uiCurrentDiamondUpdateFunctionality();

    // In-run notices (their own behaviour).
    void addHighScoreBaner();
    void hideRepeatIconColom();
    void addTextToGameScene(int index);
    // The high-score banner's flower shower (the wall scroll starts the slow-down with it).
    void addingParticleEffect();
    // The banner's end: the saved speed back, the banner's flags cleared, then its showers go.
    void removeTheHighScoreBannerAfterDelay();
    // Shows the next milestone for 2.0 s once `score` has reached it and none is on screen.
    void displayMileStoneValue(long score);
    // The milestone's end: the glow hides and the next milestone is taken.
    void hideMilestoneValueFromDisplay();
    // A heart was collected at `worldPosition`; every second one flies to the heart counter.
    void onCollectingHeart(engine::Vec2 worldPosition);

    // Opens the pause popup unless the run is paused or the pause popup already shows
    // (the return to the foreground during a run).
    void checkGameEnterBackgroundOrForeground();

    // Popups and their buttons.
    void addingPausePopup();
    void onClickOfResumeBtn();
    void onClickOfHomeBtn();
    void onClickSkipBtn();
    void addingGameOverPopUp();
    void addingRevivePopUp();

    // Rewarded-video notifications, observed by the run scene while it is entered; the
    // notification's object is ignored.
    void onVideoFinishCallBack(engine::Ref* object);
    void onVideoCloseCallBack(engine::Ref* object);

    // HUD nodes (non-owning: children of the run scene or of each other).
    engine::Sprite* scoreColumn = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* heartCountLabel = nullptr;
    engine::Sprite* shieldMeterColumn = nullptr;
    engine::Sprite* shieldIcon = nullptr;
    engine::ui::Slider* shieldMeterSlider = nullptr;
    engine::Sprite* multiplierColumn = nullptr;
    engine::Label* multiplierLabel = nullptr;
    engine::ProgressTimer* multiplierTimer = nullptr;  // time left of the running multiplier
    engine::MenuItemSprite* pauseButton = nullptr;

    int32_t creditedRunHearts = 0;    // hearts of this run already added to the stored total
    int32_t newlyCreditedHearts = 0;  // hearts added by the last crediting

    bool isGamePaused = false;
    bool isPausePopupOpen = false;
    bool isGameOverShown = false;
    bool isRevivePopupOpen = false;
    bool isNotEnoughHeartsPopupOpen = false;
    bool isVideoRequestPending = false;
    bool isKeepGoingInputBlocked = false;  // the revive popup's buttons ignore taps
    bool isWaitingForReviveVideo = false;  // a revive video was started, its reward awaited
    int32_t reviveCount = 0;               // revive popups shown in this run
    int32_t reviveCost = kFirstReviveCost;

    bool isHighScoreBannerShown = false;
    bool areBannerFlowersShown = false;
    bool isHighScorePending = false;     // the banner waits for the next screen
    std::vector<int32_t> milestoneList;  // milestone scores read from the data file
    engine::Sprite* milestoneGlow = nullptr;
    engine::Label* milestoneLabel = nullptr;
    int32_t milestoneIndex = 0;
    int32_t currentMilestone = 0;  // the next milestone score
    int32_t milestoneFactor = kFirstMilestoneFactor;
    bool isMilestoneReady = true;  // no milestone is on screen
    int32_t heartFlyCounter = 0;   // alternates to fly every second heart

    // Sends the bird back to the sky's left edge with a random one of its flights.
    void resetPositionofBird(engine::Node* bird);

private:
    QZUIManager();
    bool init();

    // The HUD, built in this order by the constructor.
    void addBackGroundImages();
    void addingScoreUI();
    void addingHeartPanel();
    void addingPauseBtn();
    void addingpowerUpMeter();
    void addingMultiplierSlider();
    void addObstacleDestroidIcon();
    void addingCloudImages();
    void addingBirdAnim();
    void addWarningSliddingImages();
    void addSelfiGirlFlashScreenImage();
    void readingMilestoneFile();
    void readMilestoneList();

    engine::Vec2 _origin;  // the visible origin and size when the HUD was built
    engine::Size _visible;
};
