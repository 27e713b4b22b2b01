// QKObstacleManager: the run's obstacles on the walls.
//
// The game manager builds it fourth, after the walls, the UI and the social share object.
// It turns the pattern's obstacle entries into sprites hung on the upper (not yet visible)
// wall segments, keeps in its lists what the collision test walks, and counts defeats toward
// the power-ups. Rules that must hold:
// - A pattern position's x selects the wall: exactly 0 is the left wall, anything else the
//   right; y is a fraction of the visible height in the receiving segment's space. Monkeys and
//   platform villains always hang on the left wall.
// - Each pattern obstacle spends one of the game manager's `obstacleAllowance`; an entry past
//   the allowance is dropped.
// - `obstacles` holds only what the obstacle test checks: a paparazzi's laser zone (not the
//   paparazzi), a crane's invisible root, the laser light only while its flash shows. Handlers
//   erase entries, their own included, while the collision test walks the list: walkers must
//   walk a `snapshot()` and skip entries no longer `contains()`ed.
// - Trackers: three monkey jump kills in a row start the super blast, a defeated villain the
//   wingy heart (`paparazziTrackerCount` 0 → 1 → 2 → 0); nothing counts while a major power-up
//   or the hearty heart runs. A tracker's first count slides the UI's tracker column in with
//   its icon; every count writes the column's text ("1/3", "2/3", "3/3").
// - The sliding obstacle's warning shows for 0.6 s where the brick will come down.
// Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "engine/scene/Node.h"
#include "run/PatternObject.h"
#include "world/QKObstacleSprite.h"
#include "world/QZSlidingObstacle.h"

class QKObstacleManager : public engine::Ref {
public:
    // Time factor of the flying paparazzi's flight.
    static constexpr float kFlyingPaparazziTimeFactor = 1.3f;
    // One villain entry in this many (a random draw modulo it equals the last value) becomes a
    // villain holding a girl in a crane.
    static constexpr unsigned kVillainWithGirlOdds = 20;
    // Sprite frames and images of the obstacles built here.
    static constexpr const char* kReferenceFrame = "ninjaRef.png";  // invisible: a hit box of its own
    static constexpr const char* kAdBoardZoneFrame = "10.png";
    static constexpr const char* kAdBoardLeftImage = "IPAD/AdBoard.png";
    static constexpr const char* kAdBoardRightImage = "IPAD/AdBoardRight.png";
    static constexpr const char* kPlatformFrame = "bridge.png";
    static constexpr const char* kRollingFrame = "rollingBlackImg.png";
    static constexpr const char* kPaparazziStandFrame = "PaparaziStand.png";
    static constexpr const char* kCraneFrame = "Crane.png";
    static constexpr const char* kCraneHookFrame = "CraneHook.png";
    static constexpr const char* kAdBoardName = "adBoard";
    // Tags read by the collision test and the walls.
    static constexpr int kMonkeyTag = 110;
    static constexpr int kVillainTag = 150;
    static constexpr int kFlyingPaparazziTag = 131;
    // Tracker row: icons and texts.
    static constexpr const char* kMonkeyTrackerIcon = "MonkeyIcon.png";
    static constexpr const char* kBelanTrackerIcon = "ChapathiStickIcon.png";
    static constexpr const char* kTrackerText[] = {"1/3", "2/3", "3/3"};
    // The tutorial's fixed placements and their steps.
    static constexpr int kTutorialAdBoardStep = 0;
    static constexpr int kTutorialMonkeyStep = 2;
    static constexpr int kTutorialAfterAdBoardStep = 2;
    static constexpr int kTutorialAfterMonkeyStep = 12;
    static constexpr const char* kTutorialNumKey = "TutorialNum";
    static constexpr float kTutorialAdBoardY = 0.291f;  // fractions of the visible height
    static constexpr float kTutorialMonkeyY = 0.21f;
    static constexpr float kTutorialGlobalZOrder = 10.0f;
    // Seconds the sliding obstacle's warning shows; scene height it starts from.
    static constexpr float kSlidingWarningTime = 0.6f;
    static constexpr float kSlidingStartY = 1500.0f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QKObstacleManager* create();
    // The live run's obstacle manager, through the registry (null outside a run).
    static QKObstacleManager* current();
    ~QKObstacleManager() override;

    // --- Placement ----------------------------------------------------------------------------
    // A pattern's obstacle (kinds AdBoard to Villain) at `pos`: nothing once the screen's
    // obstacle allowance is spent, else it spends one and builds the kind.
    void addingObstacleViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's obstacle for the registry's tutorial step (ad board at 0, monkey at 2).
    void functionToCheckWhichObstacleToAdd();
    // The flying paparazzi, built when the wall scroll reaches its point.
    void flyingPaparazziObstacle();
    void adBoardObstacle(engine::Vec2 pos);
    void addingMonkeyObstacle(engine::Vec2 pos);
    void standingPaparazziObstacle(engine::Vec2 pos);
    void addingEmptyCrane(engine::Vec2 pos);
    void villainWithGirlInCrane(engine::Vec2 pos);
    void addingVillainObstacle(engine::Vec2 pos);
    void addingAuntyVillainObstacle(engine::Vec2 pos);
    void addingTheSlidingObstacle(engine::Vec2 pos);

    // --- Removal ------------------------------------------------------------------------------
    // Erases `obstacle` from `obstacles` and removes it from its parent with clean-up.
    void removeTheObstacleAfterCollision(QKObstacleSprite* obstacle);
    // Erases `sliding` from `slidingObstacles` only (it stays in the scene).
    void removeTheSlidingObstacleFromArrAfterCollision(QZSlidingObstacle* sliding);
    // Erases every sliding obstacle from `slidingObstacles` and removes each from the scene:
    // a major power-up touching one clears them all.
    void removeTheSlidingObstaclesAfterCollision();
    // A recycled laser zone: its light leaves `obstacles`; the front camera entry is dropped.
    void removeThePaparazziObstaclecontentFromWall(QKObstacleSprite* zone);
    // Hides the sliding obstacle's warning.
    void removeSlidingWarnningImage();

    // --- Trackers -----------------------------------------------------------------------------
    // A monkey was defeated by a jump: "1/3", "2/3", then "3/3" starts the super blast.
    void updatePaparazziPowerUpTracker();
    // A villain was defeated: the wingy heart starts.
    void updateMonkeyVillanPowerUpTracker();
    // A belan was intercepted in the air: "1/3", "2/3", then "3/3" starts the hearty heart.
    void updateBelanHitTracker();

    // --- Shared steps of the obstacles --------------------------------------------------------
    // True while the wingy heart, the super blast or the hearty heart runs (trackers stand still).
    bool isTrackerBlocked() const;
    // A bonus of `points` for a defeat at `worldPoint`: the bonus number and the score.
    void awardAdditionalScore(engine::Vec2 worldPoint, int points);

    engine::RefList<QKObstacleSprite> obstacles;  // every sprite the obstacle test checks, in order
    engine::RefList<QZSlidingObstacle> slidingObstacles;
    engine::RefList<QKObstacleSprite> activePaparazziCameras;  // standing paparazzi with a camera cycle
    float flyingPaparazziTimeFactor = kFlyingPaparazziTimeFactor;
    bool flyingPaparazziPending = false;  // requested, waits for the wall scroll point
    int paparazziTrackerCount = 0;        // jump kills toward the super blast (0, 1, 2)
    int belanHitTracker = 0;              // belans intercepted toward the hearty heart
    bool tutorialAdBoardPlaced = false;
    bool tutorialMonkeyPlaced = false;

private:
    QKObstacleManager();
    bool init();

    // The upper segment of the wall `pos` selects (null while the walls are not built).
    static engine::Node* upperWallFor(engine::Vec2 pos);
    static bool isLeftWall(engine::Vec2 pos) { return pos.x == 0.0f; }
    // visibleOrigin.y + visibleHeight × fraction.
    static float heightOnWall(float fraction);
    static float wallWidth();
    // The left-wall platform the monkey and the villain stand on.
    engine::Node* addPlatform(engine::Vec2 pos);
    // The crane's invisible root, hung and appended; the crane is returned through `crane`.
    QKObstacleSprite* addCraneRoot(engine::Vec2 pos, QKObstacleSprite** crane);
    // The UI's tracker column slides in, showing `icon`.
    void showTrackerRow(const char* icon);
    // The tracker column's count shows `text`.
    void showTrackerText(const char* text);
    void startSuperBlast();
    void startWingyHeart();
    void startHeartyHeart();
    // While the shield is worn its glow on the hero hides for a major power-up.
    void hideTheShieldOnTheHero();
};
