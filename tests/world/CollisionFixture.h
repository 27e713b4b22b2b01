// CollisionFixture: a started run whose collision tick a test drives by hand, with probe
// obstacles, fans and an aunty that record the handlers called on them.
//
// Probes hang on the run scene at the hero's position (so they touch him) unless placed
// elsewhere; each joins its manager's list. `tick()` runs one collision tick directly. The
// upgrade manager is a process-wide singleton: the levels a test sets are put back afterwards.
// Header-only, shared by the world tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/content/SpriteFrameCache.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "tests/run/RunPlayFixture.h"
#include "world/QKCollisionManager.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCrazyFanSprite.h"

// The handlers called on the probes, in order, as "name:handler".
inline std::vector<std::string>& handlerCalls() {
    static std::vector<std::string> calls;
    return calls;
}

class ProbeObstacle : public QKObstacleSprite {
public:
    static ProbeObstacle* make(const std::string& label) {
        auto* probe = new ProbeObstacle();
        probe->label = label;
        probe->initWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("ninjaRef.png"));
        probe->autorelease();
        return probe;
    }
    void velmaroJumpAndHit() override { record("velmaroJumpAndHit"); }
    void monkeyCollideWithVelmaro() override { record("monkeyCollideWithVelmaro"); }
    void villainCollideWithVelmaro() override { record("villainCollideWithVelmaro"); }
    void colideWithVelmaro() override { record("colideWithVelmaro"); }
    void removeFlyingPaparazziAfterMove() override { record("removeFlyingPaparazziAfterMove"); }
    void stopBelanMoveAction() override { record("stopBelanMoveAction"); }
    void removeBelanActivateAuntyLoveanim() override { record("removeBelanActivateAuntyLoveanim"); }
    void removeAuntyTrowBelanAndAuntyCollisoinRef() override {
        record("removeAuntyTrowBelanAndAuntyCollisoinRef");
    }
    void velmaroJumpAndHitToVillain() override { record("velmaroJumpAndHitToVillain"); }

    std::string label;
    std::function<void()> onHandler;  // runs after any handler is recorded (e.g. erasures)

private:
    void record(const char* handler) {
        handlerCalls().push_back(label + ":" + handler);
        if (onHandler) onHandler();
    }
};

class ProbeFan : public QZCrazyFanSprite {
public:
    static ProbeFan* make(const std::string& label, int tag) {
        auto* fan = new ProbeFan();
        fan->label = label;
        fan->setTag(tag);
        fan->initWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("ninjaRef.png"));
        fan->autorelease();
        return fan;
    }
    void velmroGivenAutograph() override { handlerCalls().push_back(label + ":velmroGivenAutograph"); }
    void changeCrazyFanAnim() override { handlerCalls().push_back(label + ":changeCrazyFanAnim"); }

    std::string label;
};

class CollisionFixture : public RunPlayFixture {
protected:
    void SetUp() override {
        RunPlayFixture::SetUp();
        handlerCalls().clear();
        _savedShieldLevel = upgrades()->shieldLevel;
        _savedJaggu = upgrades()->jagguLevel;
        _savedSlowMo = upgrades()->slowMoLevel;
        upgrades()->shieldLevel = 0;
        // Only the probes a test hangs are on the lists.
        obstacles()->obstacles.clear();
        obstacles()->slidingObstacles.clear();
        collectibles()->collectibles.clear();
        collectibles()->patternHearts.clear();
        collectibles()->patternArmingHeart = nullptr;
        powerUps()->pickups.clear();
        fans()->crazyFans.clear();
    }
    void TearDown() override {
        upgrades()->shieldLevel = _savedShieldLevel;
        upgrades()->jagguLevel = _savedJaggu;
        upgrades()->slowMoLevel = _savedSlowMo;
        handlerCalls().clear();
        RunPlayFixture::TearDown();
    }

    static QZPowerUpUpgradeManager* upgrades() { return QZPowerUpUpgradeManager::sharedManager(); }
    static QKCollisionManager* collisions() { return game()->collisionManager; }
    static void tick() { collisions()->collisionTick(QKCollisionManager::kTickInterval); }

    // A probe obstacle on the run scene touching the hero, on the obstacle list.
    ProbeObstacle* touchingObstacle(const std::string& label, int tag, bool jumpDefeatable = false,
                                    const std::string& name = "") {
        ProbeObstacle* probe = ProbeObstacle::make(label);
        probe->setTag(tag);
        probe->setName(name);
        probe->isJumpDefeatable = jumpDefeatable;
        probe->setAnchorPoint(engine::Vec2(0, 0));
        probe->setPosition(hero()->getPosition());
        run->addChild(probe);
        obstacles()->obstacles.pushBack(probe);
        return probe;
    }
    // An aunty on the run scene (not on the list) holding a part with `tag` that touches the hero.
    ProbeObstacle* auntyPart(ProbeObstacle*& aunty, const std::string& label, int tag) {
        aunty = ProbeObstacle::make("aunty of " + label);
        aunty->setAnchorPoint(engine::Vec2(0, 0));
        run->addChild(aunty);
        ProbeObstacle* part = ProbeObstacle::make(label);
        part->setTag(tag);
        part->isJumpDefeatable = true;
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setPosition(hero()->getPosition());
        aunty->addChild(part);
        obstacles()->obstacles.pushBack(part);
        return part;
    }

    void inTheAir() const { hero()->isOnWall = false; }
    void wearShield(int level) const {
        powerUps()->shieldActive = true;
        upgrades()->shieldLevel = level;
    }
    bool dead() const { return characters()->isCharacterDead; }
    static std::string causeOfDeath() { return registry()->obstacleTypeOfDeath; }

private:
    int _savedShieldLevel = 0;
    float _savedJaggu = 0;
    float _savedSlowMo = 0;
};
