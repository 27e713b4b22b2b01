// QKCollisionManager: the run's collision test between the hero and the walls' objects.
//
// The game manager builds it fifth; construction schedules the tick on the run scene every
// 0.01 s. A tick does nothing while the hero is dead; otherwise it takes the hero's box and
// runs, in this fixed order: collectibles, obstacles, power-ups, crazy fans, pattern hearts,
// sliding obstacles. Rules that must hold:
// - Tests that may collect several objects gather first and act afterwards.
// - The obstacle walk follows a retained snapshot of `obstacles` and skips entries that an
//   earlier handler of the same walk took out of the list: no entry is skipped, visited twice
//   or read after it was freed, whatever a handler erases (the aunty's handlers go on walking).
// - A shield takes shield level + 1 hits; the last one also removes it. `shieldHitCount`
//   returns to 0 only when a hit breaks the shield.
// - Facing left, the hero's box is widened once per tick, to the left by its width; the
//   widened box stays for the tick's later tests.
// It owns no sprites: it walks the other managers' lists and calls their handlers.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class QKObstacleSprite;
class QZCharacterSprite;
class QZGameScene;
class QZSlidingObstacle;

namespace engine {
class Node;
}

class QKCollisionManager : public engine::Ref {
public:
    static constexpr float kTickInterval = 0.01f;
    static constexpr const char* kTickKey = "QKCollisionManager::collisionTick";
    // Tags the tests read.
    static constexpr int kMonkeyTag = 110;
    static constexpr int kLaserZoneTag = 121;
    static constexpr int kLaserLightTag = 127;
    static constexpr int kVillainTag = 150;
    static constexpr int kBelanHoldingZoneTag = 250;
    static constexpr int kThrownBelanTag = 254;
    static constexpr int kThiefZoneTag = 256;
    static constexpr int kCrazyFanTag = 170;
    static constexpr int kCrazyFanFlashTag = 171;
    // Node names the tests read.
    static constexpr const char* kAdBoardName = "adBoard";
    static constexpr const char* kFlyingPaparazziName = "BanditOne";
    // Causes of death stored in the registry.
    static constexpr const char* kDeathAdBoard = "adBoard";
    static constexpr const char* kDeathLaserMan = "Laser Man";
    static constexpr const char* kDeathMonkey = "Monkey";
    static constexpr const char* kDeathVillain = "Villain";
    static constexpr const char* kDeathLaserLight = "Laser light";
    static constexpr const char* kDeathBelan = "belan";
    static constexpr const char* kDeathFlyingVillain = "Flying villain";
    static constexpr const char* kDeathThiefZone = "villain Obstacle";
    static constexpr const char* kDeathCrane = "Crane";
    static constexpr const char* kDeathSlidingObstacle = "Sliding Obstacle";
    // The first-run event's empty value.
    static constexpr const char* kNoEventValue = "NULL";
    // Bonus points for a flying paparazzi swept away by the shield's last hit.
    static constexpr int kFlyingPaparazziBonus = 20;
    // The destroyed obstacle's effect sits this far below its position.
    static constexpr float kObstacleEffectDrop = 50.0f;
    // Pattern hearts arm once the arming heart is this near the hero (plus half a wall).
    static constexpr float kPatternArmingDistance = 160.0f;

    // Engine factory; stores itself in the live run's game manager and schedules the tick on
    // the live run scene.
    static QKCollisionManager* create();
    ~QKCollisionManager() override;

    // One tick: nothing while the hero is dead, else the hero's box and the six tests in order.
    void collisionTick(float dt);
    // The six tests.
    void checkTheCollisionWithCollectibles();
    void checkTheCollisionWithObstacles();
    void checkTheCollsionWithPowerUps();
    void checkTheCollisionWithCrazyFans();
    void checkCollisionWithPattern();
    void checkTheCollisionWithSlidingObstacles();
    // Removes `obstacle` and its direct children that are in the obstacle list.
    void removeTheObstacleFromArrAfterCollision(QKObstacleSprite* obstacle);
    // The cause of death an obstacle with `tag` and `name` is reported under.
    static const char* causeOfDeath(int tag, const std::string& name);

    // The box of a wall object: its bounding box moved into world space through its parent.
    static engine::Rect worldBox(const engine::Node* node);

    engine::Vec2 heroPosition;   // the hero's position, copied at the start of each tick
    engine::Rect heroRect;       // the hero's hit box for this tick
    int shieldHitCount = 0;      // hits the current shield has absorbed
    int currentObstacleTag = 0;  // tag of the obstacle under test

private:
    // How the obstacle walk goes on after a handler.
    enum class Walk { Stop, Continue };
    // The four ways a touched obstacle is dealt with.
    enum class Column { ShieldAbsorbs, LastShieldHit, PowerUp, JumpKill };

    QKCollisionManager();
    bool init();

    Walk testObstacle(QKObstacleSprite* obstacle);
    Walk shieldHit(QKObstacleSprite* obstacle, engine::Vec2 point);
    Walk resolve(QKObstacleSprite* obstacle, engine::Vec2 point, Column column);
    Walk resolveAuntyPart(QKObstacleSprite* obstacle, Column column);
    void slidingObstacleHit(QZSlidingObstacle* touched);
    // Widens `heroRect` to the left by its width, once per tick.
    void widenHeroRect();
    // One more absorbed hit: true while the shield holds, false when this hit broke it.
    bool absorbShieldHit();
    void killTheHero(const char* cause);
    void addEffect(engine::Vec2 point, const char* file) const;

    QZGameScene* _scene = nullptr;       // non-owning: the run scene the tick is scheduled on
    QZCharacterSprite* _hero = nullptr;  // non-owning: this tick's hero
    bool _heroRectWidened = false;
};
