// QZParticleManager: one-shot particle bursts dropped into a node.
//
// The game manager builds one per run (ninth); other parts reach it through the registry.
// A burst is owned by the node it is added to and removes itself when its system finishes;
// the manager keeps no reference to it. Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class QZParticleManager : public engine::Ref {
public:
    // The bursts' local z-order in the node they are added to.
    static constexpr int kBurstZOrder = 10;
    // The particle files the run starts through the manager.
    static constexpr const char* kLaserZoneHit = "Particles/particlePlist/obsNewHit.plist";
    static constexpr const char* kVillainHit = "Particles/particlePlist/dustyello.plist";
    static constexpr const char* kObstacleKill = "Particles/particlePlist/test3.plist";
    static constexpr const char* kCrazyFanAutograph = "Particles/particlePlist/loveHighScore.plist";
    static constexpr const char* kHeartCollected = "Particles/heartParticle.plist";
    static constexpr const char* kMultiplierCollected = "Particles/multiplierParticle.plist";
    static constexpr const char* kGameOverHighScore = "Particles/gameOverHighScore.plist";

    // Engine factory; stores itself in the live run's game manager while constructed.
    static QZParticleManager* create();
    ~QZParticleManager() override;

    // A burst from `fileName` in `node` at `position` (node space), z-order 10, removed when
    // done. `flag` is not used.
    void addingTheParticleEffects(engine::Node* node, engine::Vec2 position, const std::string& fileName,
                                  bool flag);
    // The burst of an obstacle destroyed by the shield or a power-up.
    void addingEffectOnObstacleKill(engine::Node* node, engine::Vec2 position);

private:
    QZParticleManager();
    bool init();
};
