// QZUIManager: the run's interface: HUD, popups and in-run notices.
//
// One class over several source files, one a group: QZUIManager.cpp (construction, HUD,
// meters), QZUIManagerRevive.cpp, QZUIManagerGameOver.cpp, QZUIManagerPause.cpp and
// QZUIManagerNotices.cpp; the popups share QZUIPopupParts.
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
// Revive flow: each death opens the revive popup (at most five times a run; the run scene
// counts), priced by `revivePriceFor(reviveCount)`; its three buttons ignore taps for 0.5 s
// after each use. The revive, not-enough-hearts and pause popups hang under one backdrop
// tagged `kPopupBackdropTag` on the run scene; removing it removes the popup. A video reward
// that arrives while no revive video is awaited is ignored; the awaited video is forgotten
// whenever the revive popup closes (revived, too few hearts, given up).
// Pause: the popup opens from the pause button, the Back key and the return to the
// foreground, and is refused while play is suspended (another popup, a tutorial text) or the
// hero is dead; resume removes it, replay and home leave the run with the pause events.
// While the tutorial runs, every popup's nodes carry global z-orders 20 (backdrop) to 23
// (button icons and captions) so that they draw above the tutorial's overlay.
// Milestones: the list of "Plist/milestoneDetails.plist" gives them up to 9999; from the first
// one above it, or once the list has run out, each next milestone is twice the last.
// Notices: every notice node is a child of the run scene (the banner of the upper left wall)
// and every delay an action on the scene or on the notice itself, so all freeze with the engine
// and die with the run. The tracker column, the sliding warning and the selfie flash are built
// once and only moved or toggled; the banner is shown at most once a run (its caller's flag),
// and its showers go 4.0 s after its end; each bonus number's removal step removes the oldest
// number still on the scene, so numbers leave in the order they came.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ParticleSystemQuad.h"  // retained by the notices
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class ProgressTimer;
class SkeletonAnimation;
namespace ui {
class Slider;
}
}  // namespace engine

class QZSkyView;

class QZUIManager : public engine::Ref {
public:
    // What the first revive costs, in hearts.
    static constexpr int32_t kFirstReviveCost = 50;
    // Factor applied to milestones above 9999.
    static constexpr int32_t kFirstMilestoneFactor = 2;
    static constexpr const char* kLogTag = "runui";
    // The backdrop the run's pause, revive and not-enough-hearts popups hang under.
    static constexpr int kPopupBackdropTag = 102;
    // Seconds the revive popup's buttons ignore taps after one was used.
    static constexpr float kKeepGoingGuard = 0.5f;
    // Hearts a revive costs, by `reviveCount` - 1; later counts cost the last.
    static constexpr int32_t kRevivePrices[] = {50, 100, 200, 500, 1000};
    // The price of the revive popup shown `count` times in this run.
    static int32_t revivePriceFor(int32_t count);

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

    // --- In-run notices ----------------------------------------------------------------------
    // The live run's UI manager through the registry (null outside a run): the notices' callers
    // and delayed steps reach it so, instead of holding it.
    static QZUIManager* current();
    // Tags on the run scene, and of the shower inside a bonus number.
    static constexpr int kSelfieFlashTag = 174;
    static constexpr int kBonusNumberTag = 221;
    static constexpr int kBonusShowerTag = 220;
    static constexpr int kWarningAnchorTag = 241;
    // The frame of a bonus number for `points`: while a multiplier runs, the frame of `points` ×
    // `multiplierValue`; a value without a frame of its own shows "20.png".
    static const char* bonusNumberFrame(int points, bool multiplierRunning, int multiplierValue);

    // A new high score: counts the banner in "highScoreBeated", hangs it on the upper left wall
    // with the stored high score and starts its shower at the top of the screen.
    void addHighScoreBaner();
    // The banner's flower shower (the wall scroll starts the slow-down with it).
    void addingParticleEffect();
    // The banner's end: the saved speed back, the banner's flags cleared; its showers stop
    // 0.5 s later and leave the scene 3.5 s after that.
    void removeTheHighScoreBannerAfterDelay();
    // The high-score shower stops emitting; 3.5 s later both showers go (`removeParticle`).
    void removeHsbanerParticleEffect();
    void removeParticle();
    // Shows the next milestone for 2.0 s once `score` has reached it and none is on screen.
    void displayMileStoneValue(long score);
    // The milestone's end: the glow hides and the next milestone is taken.
    void hideMilestoneValueFromDisplay();
    // The tracker column slides down into the top right corner from above the screen (its own
    // pulse ends; the icon and the label pulse on); hiding slides it back above the screen.
    void showRepeatIconColom();
    void hideRepeatIconColom();
    // A heart was collected at `worldPosition`; every second one flies to the heart counter.
    void onCollectingHeart(engine::Vec2 worldPosition);
    // An obstacle defeated at `worldPosition` for `points`: the bonus number waits 1.0 s, flies to
    // the score panel and goes 3.0 s after it came (`after_ScoreEffect_Finished`).
    void onCollecting_Aditional_Score(engine::Vec2 worldPosition, int points);
    // Removes the oldest bonus number still on the scene.
    void after_ScoreEffect_Finished();
    // Text pop-up 1 (praise after the tutorial's first landing), 2 and 3 (the tutorial's end; 2
    // brings 3 after 1.2 s and both lift the hero above the run); each shows for 0.9 s. Another
    // index is logged and shows nothing.
    void addTextToGameScene(int index);
    // The selfie photo pops up beside `worldPosition`, towards the middle, for 0.6 s.
    void moveSelfiTakenPic(engine::Vec2 worldPosition);
    // The full-screen selfie flash.
    void showSelfiGirlFlashScreenImage();
    void hideSelfiGirlFlashScreenImage();
    // The warning beside the wall a sliding obstacle comes down: a pattern position's x of 0 is
    // the left wall, any other the right.
    void setPositionForWarningSliddingImages(engine::Vec2 position);
    void hideWarningSliddingImages();

    // Opens the pause popup unless the run is paused or the pause popup already shows
    // (the return to the foreground during a run).
    void checkGameEnterBackgroundOrForeground();

    // Popups and their buttons.
    void addingPausePopup();
    void onClickOfResumeBtn();
    void onClickOfHomeBtn();
    void onClickSkipBtn();
    // Banks the run (hearts once per run, high score, games played) and shows its six buttons.
    void addingGameOverPopUp();
    // Game over and pause popup: a new run, or the home scene (pause events from the pause popup).
    void onClickOfReplayBtn();
    void onClickLbButon();
    // The shop, opened from "Game_Scene"; no tap sound.
    void onclickPowerUpgreadeBtn();
    void onclick_Facebook_sharing();
    void onclick_google_plus_sharing();
    // Shares through Facebook only when logged in.
    void shareScoreIfFaceBookLogedIn();
    // The share and leaderboard buttons (the three that rest 0.3 s after each use).
    void disableAllButtonsInGameOverPopup();
    void enableAllButtonsInGameOverPopupAfterDelay();
    // The "Game_Pause" analytics event.
    void QZTDEvents_Game_Pause(const std::string& action);
    void addingRevivePopUp();
    void notEnoughHeartPopup();
    // Clears the walls and lets the hero run on with the same score.
    void reviveThegame();
    // The revive popup's buttons (give up is onClickSkipBtn).
    void onClickWatchAdBtn();
    void onClickOfReviveBtn();
    void disableAllButtonInKeepGoingPopup();
    // Also clears `isVideoRequestPending`.
    void enableAllButtonInKeepGoingPopup();
    // The "Ads" analytics event.
    void QZTDEvents_Ads(const std::string& adType, const std::string& videoType, const std::string& action,
                        const std::string& adCrash, const std::string& adLocation);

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
    QZSkyView* skyView = nullptr;  // the sky's scrolling layers and the run's mood

    // Popup nodes (non-owning: descendants of the run scene while the popup shows).
    engine::Label* popupHighScoreLabel = nullptr;
    engine::Label* popupTotalHeartsLabel = nullptr;
    engine::MenuItemSprite* watchAdItem = nullptr;
    engine::MenuItemSprite* reviveItem = nullptr;
    engine::MenuItemSprite* giveUpItem = nullptr;
    engine::Label* popupScoreLabel = nullptr;
    engine::Label* popupRunHeartsLabel = nullptr;
    engine::MenuItemSprite* replayItem = nullptr;
    engine::MenuItemSprite* homeItem = nullptr;
    engine::MenuItemSprite* leaderboardItem = nullptr;
    engine::MenuItemSprite* upgradeItem = nullptr;
    engine::MenuItemSprite* facebookShareItem = nullptr;
    engine::MenuItemSprite* googlePlusShareItem = nullptr;
    engine::MenuItemSprite* resumeItem = nullptr;
    engine::MenuItemSprite* pauseReplayItem = nullptr;
    engine::MenuItemSprite* pauseHomeItem = nullptr;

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
    // Notice nodes built at construction (non-owning: they live as long as the run scene).
    engine::Sprite* trackerColumn = nullptr;  // the power-up tracker panel
    engine::Sprite* trackerIcon = nullptr;    // its icon (the trackers set the frame)
    engine::Label* trackerLabel = nullptr;    // its count (the trackers set the text)
    engine::Sprite* warningAnchor = nullptr;  // invisible frame of reference of the sliding warning
    engine::SkeletonAnimation* warningAnimation = nullptr;
    engine::Sprite* selfieFlash = nullptr;
    // Notice nodes that may leave the scene before the run ends (retained): the banner goes with
    // its wall segment, a bonus number's shower removes itself when done.
    engine::RefPtr<engine::Sprite> highScoreBanner;
    engine::RefPtr<engine::ParticleSystemQuad> bannerParticle;      // the high-score shower
    engine::RefPtr<engine::ParticleSystemQuad> flowersParticle;     // the flower shower
    engine::RefPtr<engine::ParticleSystemQuad> scorePopupParticle;  // shower of the last bonus number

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

    // The revive popups' parts: the backdrop (on the run scene), the two header panels and the
    // panel under them.
    engine::Node* addPopupBackdrop();
    engine::Sprite* addReviveHeaderPanels(engine::Node* backdrop);
    engine::Sprite* addRevivePanel(engine::Node* backdrop, engine::Sprite* leftPanel);
    void addReviveButtons(engine::Sprite* panel);
    void addNotEnoughHeartsBody(engine::Sprite* panel);
    void addTotalHearts(engine::Sprite* right, engine::Vec2 captionAt, const char* firstText);
    // The game over's parts: its labels, its six buttons, its two header panels.
    void addGameOverLabels(engine::Sprite* popup);
    void addGameOverButtons(engine::Sprite* popup);
    void addGameOverPanels(engine::Sprite* popup);
    void setShareButtonsEnabled(bool enabled);
    // The pause popup's title and its three buttons, on its panel.
    void addPauseButtons(engine::Sprite* panel);
    // Re-enables the share and leaderboard buttons 0.3 s later (an action on the run scene).
    void afterShareGuard();
    void disablePauseItems();
    // The event of leaving the run by Replay or Home: the run's end, or the pause's action.
    void leaveTheRun(const char* runEndAction, const char* pauseAction);
    // Unblocks the revive popup's buttons after their guard (an action on the run scene).
    void afterKeepGoingGuard();
    // Takes the revive popups off the run scene, whichever way they close (a revive, too few
    // hearts, giving up). A video still awaited is forgotten with them: its late reward must
    // never revive a run that went on without it.
    void closeRevivePopup();
    // The run analytics of a revive paid with `reviveType` ("Hearts" or "Video").
    void sendReviveEvents(const char* reviveType, const std::string& reviveValue);

    engine::Vec2 _origin;  // the visible origin and size when the HUD was built
    engine::Size _visible;
};
