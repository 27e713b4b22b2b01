// QZGameManager: the hub of one run, owning the ten per-run managers.
//
// The run scene creates one per run. Construction first stores the manager in the run
// scene's `gameManager` slot (reached through the registry), then builds the managers in a
// fixed order: walls, UI, social share, obstacles, collisions, collectibles, power-ups, crazy
// fans, particles, tutorial. Each manager stores itself in its slot while it is constructed
// (`join`), so a later manager may already reach an earlier one through the registry during
// its own construction; that is why the order is fixed. Then the pattern data is read.
// Destruction releases the managers in the reverse order of their building.
// Pattern scheduling, once per screen passed: a pattern is a list of screen entries used in
// order; its level is fixed by the score when it is chosen and holds until its last entry;
// `patternScreenIndex` 0 means the next pattern screen chooses anew. Screens that a power-up,
// the banner or the tutorial takes do not advance the pattern. A level or a pattern without
// entries (possible only in the shipped file: an override must be whole) places nothing.
// Run progression: the wall speed (points per frame) grows by 0.09 a screen while at most
// 22.0, so 12.0 stops at 22.08; the major power-ups run at 25.0, the high-score banner's
// slow-down at 5.0, a pause at 0. Each change away from the curve first saves the speed under
// "wallSpeed" (never a standing 0) and its end restores that save (the start speed before any
// save). A pause freezes the walls, the hero, the score tick, the power-up loops and every
// kind of object on the walls, through the managers' lists; the resume thaws them.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "run/PatternObject.h"

class QKCollisionManager;
class QKObstacleManager;
class QZCollectibleManager;
class QZCrazyFanManager;
class QZParticleManager;
class QZPowerUpManger;
class QZSocialShareLayer;
class QZTutorailManager;
class QZUIManager;
class QZWallManager;

class QZGameManager : public engine::Ref {
public:
    // The difficulty level a run starts with.
    static constexpr const char* kFirstPatternLevel = "Easy";
    // The key of `storedProgressValues` that holds the saved wall speed.
    static constexpr const char* kStoredWallSpeedKey = "wallSpeed";
    // Wall speeds in points per frame: the curve's step and the speed it stops growing above,
    // the major power-ups' speed, and the least saved speed the banner's end restores.
    static constexpr double kWallSpeedStep = 0.09;
    static constexpr float kWallSpeedCap = 22.0f;
    static constexpr float kPowerUpWallSpeed = 25.0f;
    static constexpr float kLeastRestoredSpeed = 10.0f;
    // How many managers a run builds.
    static constexpr int kManagerCount = 10;
    static constexpr const char* kLogTag = "run";

    // Engine factory; needs a run scene in the registry (its construction calls this).
    static QZGameManager* create();
    // The live run's game manager, through the registry (null outside a run).
    static QZGameManager* current();
    ~QZGameManager() override;

    // Stores `manager` in `slot` of the live run's game manager and logs how many of the
    // run's managers were already in place. Each manager calls it first in its constructor.
    template <class Manager>
    static void join(engine::RefPtr<Manager> QZGameManager::*slot, Manager* manager, const char* className);
    // Number of the ten manager slots that hold a manager.
    int managersInPlace() const;

    // Pattern scheduling: what each new screen receives.
    // Reads the pattern file (the override when whole, else the shipped one) into
    // `patternDetails` and records in "patternInfo" which one it was.
    void readingPatternDetailPlist();
    // The per-screen decision, once per screen passed, after the speed step: allowances, the
    // running power-ups, then the banner, a pattern screen or the tutorial's object.
    void functionToCheckWhichObjectsToAddToScreen();
    // Chooses the level by score and a random pattern of it, then places its first screen.
    void selectPatternLevel();
    // Places the next screen entry of `currentPattern`, slot by slot.
    void readThePatternObjectPosFromPlist();
    // The kind a data code names (exact, case-sensitive); any other text is NoObject.
    static PatternObject PatternNameStringToEnum(const std::string& code);
    // Hands one object to the manager that builds it; NoObject is ignored.
    void callFunctionTocheckWhichObjToadd(PatternObject kind, engine::Vec2 position);
    // Screens a super blast lasts, by the super blast upgrades bought.
    int getNumOfScreensForActive_superBlast_PowerUp() const;
    // The level a pattern chosen at `score` comes from.
    static const char* patternLevelForScore(int score);
    // Zeroes the obstacle manager's power-up trackers (jump kills and belans).
    void resetAllPowerUpTracker();

    // Run progression.
    // One screen passed (the wall recycle): +0.09 while at most 22.0, then the next screen.
    void updatingTheGameProgressValues();
    // Saves the wall speed under "wallSpeed" unless the walls stand still.
    void storeGameProgressValuesOnPowerUp();
    // The wingy heart and the super blast start: save, then the power-up speed.
    void updatingProgressValuesOn_WingyHeart_PowerUpPowerUp();
    void updatingProgressValuesOn_SuperBlast_PowerUp();
    // A major power-up ended: its flags cleared, the saved speed back.
    void resetTheProgressValuesAfterPowerUpFinishes();
    // The banner's slow-down ended: the saved speed, or the start speed when it is below 10;
    // nothing while a major power-up holds the speed.
    void updateWallspeedAfterHighScore();
    // The saved wall speed ("wallSpeed" of `storedProgressValues`; 0 before any save).
    float returnGameSpeed() const;
    // The speed the run reports: the walls' own speed (they keep it while a dead hero holds them
    // still), or the saved one while a popup stops them.
    float returnPlayerSpeed() const;
    // The speed a resume, a revive or a power-up's end restores: the saved one, or the start
    // speed while this run has saved none (so the walls never stand still for good).
    float speedToComeBackTo() const;
    // The speed the next resume sets: 25.0 while a major power-up runs, else speedToComeBackTo().
    float speedAfterResume() const;
    // Freezes and thaws the whole run (popups, tutorial texts, revive).
    void updatingProgressValuesOnPause();
    void updatingProgressValuesOnResume();
    // True while the wingy heart or the super blast runs.
    bool isAnyPowerUPisActivated() const;
    // Resets the trackers and hides their column, unless a power-up is running.
    void resetAndHidePowerUpTrackerRepresentation();

    float wallWidth = 0.0f;          // width of a wall segment, set by the wall manager
    int placementsThisScreen = 1;    // > 0 when the new screen receives pattern objects
    int screenCount = 0;             // screens passed in this run
    int obstacleAllowance = 1;       // obstacles still allowed on the new screen
    int score = 0;                   // the run's score
    bool isHighScoreBeaten = false;  // the stored high score was passed in this run

    engine::RefPtr<QZUIManager> uiManager;
    engine::RefPtr<QZWallManager> wallManager;
    engine::RefPtr<QKObstacleManager> obstacleManager;
    engine::RefPtr<QKCollisionManager> collisionManager;
    engine::RefPtr<QZCollectibleManager> collectibleManager;
    engine::RefPtr<QZPowerUpManger> powerUpManager;
    engine::RefPtr<QZCrazyFanManager> crazyFanManager;
    engine::RefPtr<QZSocialShareLayer> socialShareLayer;
    engine::RefPtr<QZParticleManager> particleManager;
    engine::RefPtr<QZTutorailManager> tutorialManager;

    engine::ValueMap storedProgressValues;          // "wallSpeed": the speed saved before a change
    int superBlastScreenCount = 0;                  // screens passed during the running super blast
    int heartPatternCount = 0;                      // heart patterns placed during the running hearty heart
    engine::ValueMap patternDetails;                // the "PatternDetails" dictionary of the pattern file
    std::string patternLevel = kFirstPatternLevel;  // difficulty level of the current pattern
    engine::ValueVector currentPattern;             // the screens of the current pattern
    int patternScreenIndex = 0;          // next screen entry of `currentPattern`; 0: choose a new pattern
    engine::Vec2 patternObjectPosition;  // slot position of the object being placed

private:
    QZGameManager();
    bool init();
    void buildManagers();

    // Steps of the per-screen decision.
    void setScreenAllowances(bool tutorialScreen);
    void continueHeartyHeart();
    void rainWingyHeartHearts();
    void countSuperBlastScreen();
    void placePatternScreen();
    void placeTutorialObject();

    // Steps of the pause and resume on the hero and on the objects of the walls.
    void freezeTheHero();
    void thawTheHero();
    void setLoopingSoundsPaused(bool paused);
    void setWallObjectsPaused(bool paused);
    // Saves the speed (unless the banner's slow-down has) and sets the power-up speed.
    void speedUpForPowerUp();
};

template <class Manager>
void QZGameManager::join(engine::RefPtr<Manager> QZGameManager::*slot, Manager* manager,
                         const char* className) {
    QZGameManager* game = current();
    if (game == nullptr) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "%s built outside a run", className);
        return;
    }
    int before = game->managersInPlace();
    game->*slot = manager;
    engine::Log::write(engine::LogLevel::Debug, kLogTag, "%s joins the run after %d managers", className,
                       before);
}
