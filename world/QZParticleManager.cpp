/*
 * Starts one-shot particle bursts: each is loaded from a file, handed to the caller's node and
 * left to remove itself.
 */
#include "world/QZParticleManager.h"

#include "engine/base/Factory.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "run/QZGameManager.h"

QZParticleManager::QZParticleManager() {
    QZGameManager::join(&QZGameManager::particleManager, this, "QZParticleManager");
}

QZParticleManager::~QZParticleManager() = default;

QZParticleManager* QZParticleManager::create() {
    auto* manager = new QZParticleManager();
    return engine::finishCreate(manager, manager->init());
}

bool QZParticleManager::init() { return true; }

void QZParticleManager::addingTheParticleEffects(engine::Node* node, engine::Vec2 position,
                                                 const std::string& fileName, bool) {
    // A missing node or an unloadable effect just means no burst.
    if (node == nullptr) return;
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(fileName);
    if (burst == nullptr) return;
    // Without this the finished system would stay in the node as an empty child.
    burst->setAutoRemoveOnFinish(true);
    node->addChild(burst, kBurstZOrder);
    burst->setPosition(position);
}

// Fixes the effect file, so callers give only the place, in `node`'s own space.
void QZParticleManager::addingEffectOnObstacleKill(engine::Node* node, engine::Vec2 position) {
    addingTheParticleEffects(node, position, kObstacleKill, false);
}
