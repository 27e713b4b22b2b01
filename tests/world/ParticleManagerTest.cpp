// The run's particle bursts: placed in the node they are given, gone when their system is done.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZParticleManager.h"

namespace {

// Starts bursts through the run's particle manager and follows them from the node they were added
// to until they are gone. Each test starts its own run, asks for a burst by effect or by file, and
// finds it again among the scene's children, because the calls are not used for a result. Removal
// depends on a burst's emission ending, so finite durations matter as much as the placing.
class ParticleManagerTest : public RunSceneFixture {
protected:
    // The burst most recently added to `node`, or null.
    static engine::ParticleSystem* lastBurst(engine::Node* node) {
        if (node->getChildren().empty()) return nullptr;
        // The newest child stands last, so the walk goes backwards and passes over children that
        // are not particle systems.
        for (auto it = node->getChildren().rbegin(); it != node->getChildren().rend(); ++it)
            if (auto* burst = dynamic_cast<engine::ParticleSystem*>(*it)) return burst;
        return nullptr;
    }
};

TEST_F(ParticleManagerTest, ABurstSitsInItsNodeAndRemovesItselfWhenItsSystemFinishes) {
    QZGameScene* scene = startRun();
    game()->particleManager->addingEffectOnObstacleKill(scene, engine::Vec2(300, 640));

    // Retained so that the burst can still be examined once it has left the scene; the count of 1
    // below is this reference.
    engine::RefPtr<engine::ParticleSystem> burst = lastBurst(scene);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getLocalZOrder(), QZParticleManager::kBurstZOrder);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(300, 640));
    EXPECT_GT(burst->getTotalParticles(), 0);  // the shipped burst was read
    EXPECT_GT(burst->getDuration(), 0.0f);
    step();
    EXPECT_GT(burst->getParticleCount(), 0);

    // A particle emitted at the very end can live for getLife plus getLifeVar, so the system is
    // done only after the duration and that longest life; 0.1 s is margin.
    advance(burst->getDuration() + burst->getLife() + burst->getLifeVar() + 0.1);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(burst->getReferenceCount(), 1u) << "something besides the test still holds the burst";
}

TEST_F(ParticleManagerTest, EveryRunBurstFileIsAFiniteBurst) {
    QZGameScene* scene = startRun();
    for (const char* file :
         {QZParticleManager::kLaserZoneHit, QZParticleManager::kVillainHit, QZParticleManager::kObstacleKill,
          QZParticleManager::kCrazyFanAutograph, QZParticleManager::kHeartCollected,
          QZParticleManager::kMultiplierCollected, QZParticleManager::kGameOverHighScore}) {
        game()->particleManager->addingTheParticleEffects(scene, engine::Vec2(10, 20), file, true);
        engine::ParticleSystem* burst = lastBurst(scene);
        ASSERT_NE(burst, nullptr) << file;
        EXPECT_GT(burst->getTotalParticles(), 0) << file;
        // A burst without a positive duration would not end by itself and would stay in the scene
        // for the rest of the run.
        EXPECT_GT(burst->getDuration(), 0.0f) << file << " never stops emitting";
    }
    advance(10.0);
    // Null means that none of the bursts started in the loop is left, since the search passes over
    // everything else.
    EXPECT_EQ(lastBurst(scene), nullptr);
}

TEST_F(ParticleManagerTest, AMissingFileLeavesNothingBehind) {
    QZGameScene* scene = startRun();
    game()->particleManager->addingTheParticleEffects(scene, engine::Vec2(), "Particles/none.plist", false);
    // The scene must hold no burst at all, not even an empty one that would never finish.
    step(2);
    EXPECT_EQ(lastBurst(scene), nullptr);
}

}  // namespace
