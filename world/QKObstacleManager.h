// QKObstacleManager: the run's obstacles on the walls.
//
// The game manager builds it fourth, after the walls, the UI and the social share object.
// Its lists retain the obstacles the collision test walks; the tracker counters count toward
// the power-ups. The pattern entry point spends the game manager's per-screen obstacle
// allowance; building, defeating and removing the obstacles themselves belong to the
// obstacles' own behaviour (until then a placement is logged at debug level and builds
// nothing). Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "run/PatternObject.h"
#include "world/QKObstacleSprite.h"
#include "world/QZSlidingObstacle.h"

class QKObstacleManager : public engine::Ref {
public:
    // Time factor of the flying paparazzi's flight.
    static constexpr float kFlyingPaparazziTimeFactor = 1.3f;

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QKObstacleManager* create();
    ~QKObstacleManager() override;

    // A pattern's obstacle (kinds AdBoard to Villain) at `pos`: nothing once the screen's
    // obstacle allowance is spent, else it spends one and builds the kind.
    void addingObstacleViaPatternLogic(PatternObject kind, engine::Vec2 pos);
    // The tutorial's obstacle for the registry's tutorial step.
    void functionToCheckWhichObstacleToAdd();
    // Erases `obstacle` from `obstacles` (first match) and removes it from its parent with
    // clean-up.
    void removeTheObstacleAfterCollision(QKObstacleSprite* obstacle);
    // A recycled paparazzi laser zone: its paparazzi's content goes, and the oldest camera cycle
    // is dropped.
    void removeThePaparazziObstaclecontentFromWall(QKObstacleSprite* zone);
    // Starts the requested flying paparazzi (the wall scroll calls it once per request).
    void flyingPaparazziObstacle();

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
};
