// QZUIManager: the run's interface: HUD, popups and in-run notices.
//
// The game manager builds it second, right after the walls. Its flags say which popup shows
// and are read by the run scene's Back key and by the return to the foreground:
// - `isGamePaused`: play is suspended (a popup is open); set and cleared by the game manager's
//   pause and resume steps.
// - `isPausePopupOpen`, `isGameOverShown`, `isRevivePopupOpen`, `isNotEnoughHeartsPopupOpen`:
//   that popup shows.
// - `isVideoRequestPending`: a revive video was asked for; the Back key is ignored meanwhile.
// The HUD, the popups and the notices are built by their own behaviour; until they exist, the
// operations below that would build them log a warning and do nothing.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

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
    bool isHighScorePending = false;  // the banner waits for the next screen
    int32_t milestoneIndex = 0;
    int32_t currentMilestone = 0;  // the next milestone score
    int32_t milestoneFactor = kFirstMilestoneFactor;
    bool isMilestoneReady = true;  // no milestone is on screen
    int32_t heartFlyCounter = 0;   // alternates to fly every second heart

private:
    QZUIManager();
    bool init();
};
