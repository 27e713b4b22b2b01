/*
 * Steps particle systems by hand, frame by frame, and checks what they emit, draw and report, with
 * no scene or director running. The systems come from plist files in the test data folder or from
 * a dictionary built in the test. A shared helper advances a system and reports its peak count,
 * which lets the tests follow one life cycle: emission, the end of the duration, the death of the
 * last particle, then removal from the parent. Other tests cover a missing file, out-of-range
 * counts and repeatability under a fixed seed of the shared random source.
 */
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/services/Random.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ParticleSystemQuad;
using engine::RefPtr;
using uitest::dataPath;

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public uitest::UiTest {
protected:
    // Steps `system` for `seconds` in frames; returns the largest particle count seen.
    static int run(engine::ParticleSystem* system, float seconds) {
        int most = 0;
        // Steps whole frames, so 0.25 s is about 15 updates; rounding in the float sum can add
        // one.
        for (float t = 0; t < seconds; t += kFrame) {
            system->update(kFrame);
            most = std::max(most, system->getParticleCount());
        }
        return most;
    }
};

TEST_F(ParticleSystemTest, ReadsTheFileAndDerivesTheEmissionRate) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create(dataPath("burst.plist"));
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.2f);
    EXPECT_EQ(burst->getTotalParticles(), 20);
    EXPECT_FLOAT_EQ(burst->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getLifeVar(), 0.1f);
    // The rate is the total divided by the mean life: 20 / 0.5 = 40 particles a second. Over the
    // 0.2 s duration that makes about 8, well below the total of 20.
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 20 / 0.5f);
    EXPECT_NE(burst->getTexture(), nullptr) << "the texture is found beside the plist";
    EXPECT_TRUE(burst->isActive());
}

TEST_F(ParticleSystemTest, FinishedBurstRemovesItselfFromItsParent) {
    RefPtr<engine::Node> parent = engine::Node::create();
    // The test holds its own reference, because the parent drops its child during an update and
    // the burst is still queried afterwards.
    RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create(dataPath("burst.plist"));
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst, 10);
    // 0.25 s lies past the 0.2 s duration but before the shortest life, 0.5 - 0.1 = 0.4 s, has run
    // out. Emission is therefore over while particles are still alive.
    int most = run(burst, 0.25f);
    EXPECT_GT(most, 0);
    EXPECT_LE(most, burst->getTotalParticles());
    EXPECT_FALSE(burst->isActive()) << "emission stops after the duration";
    EXPECT_EQ(burst->getParent(), parent.get()) << "live particles keep it in place";
    run(burst, 0.6f);  // the longest life is 0.5 + 0.1
    EXPECT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, DurationMinusOneRunsForeverUntilShortened) {
    RefPtr<engine::Node> parent = engine::Node::create();
    RefPtr<ParticleSystemQuad> shower = ParticleSystemQuad::create(dataPath("forever.plist"));
    shower->setAutoRemoveOnFinish(true);
    parent->addChild(shower);
    EXPECT_FLOAT_EQ(shower->getDuration(), ParticleSystemQuad::kDurationInfinity);
    run(shower, 10.0f);
    EXPECT_TRUE(shower->isActive());
    EXPECT_GT(shower->getParticleCount(), 0);
    EXPECT_EQ(shower->getParent(), parent.get());

    shower->setDuration(0.1f);  // already emitted longer: stops at the next update
    shower->update(kFrame);
    EXPECT_FALSE(shower->isActive());
    // Removal waits for the particles already in flight, so this run gives them time to die.
    run(shower, 1.0f);
    EXPECT_EQ(shower->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerLiveParticle) {
    ParticleSystemQuad* shower = ParticleSystemQuad::create(dataPath("forever.plist"));
    run(shower, 0.3f);
    engine::DrawList list;
    shower->draw(list, engine::AffineTransform::identity(), 255);
    ASSERT_EQ(static_cast<int>(list.commands().size()), shower->getParticleCount());
    for (const engine::DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.texture, shower->getTexture());
        EXPECT_LE(c.rect.size.width, 8.0f);
        EXPECT_GE(c.rect.size.width, 2.0f);
    }
}

TEST_F(ParticleSystemTest, MissingFileGivesAnEmptySystemAndOneLogLine) {
    RefPtr<engine::Node> parent = engine::Node::create();
    // A failed load still returns a usable object, so callers need no null check; the failure
    // shows in the log and in the empty size.
    RefPtr<ParticleSystemQuad> missing = ParticleSystemQuad::create("Particles/none.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
    EXPECT_EQ(uitest::errorLinesNaming("Particles/none.plist"), 1u);
    missing->setAutoRemoveOnFinish(true);
    parent->addChild(missing);
    // With nothing to emit and nothing alive, a single update is enough to finish the system and
    // detach it.
    missing->update(kFrame);
    EXPECT_EQ(missing->getParticleCount(), 0);
    EXPECT_EQ(missing->getParent(), nullptr);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, SeededRunsRepeatExactly) {
    auto countsAfterSeed = [](uint64_t seed) {
        // The random source is shared by the whole process, so it is seeded again before each
        // system is created; otherwise the second run would continue the sequence of the first.
        engine::Random::shared().seed(seed);
        RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create(uitest::dataPath("burst.plist"));
        std::vector<int> counts;
        // 45 frames are 0.75 s. Particles die between 0.4 s and about 0.8 s, so the counts cover
        // the stretch where random lives make two seeds differ.
        for (int frame = 0; frame < 45; ++frame) {
            burst->update(kFrame);
            counts.push_back(burst->getParticleCount());
        }
        return counts;
    };
    std::vector<int> first = countsAfterSeed(99);
    EXPECT_EQ(countsAfterSeed(99), first);
    EXPECT_NE(countsAfterSeed(12345), first) << "the lives vary with the random source";
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, AbsurdCountsInAFileAreBounded) {
    engine::ValueMap dict;
    // 1e12 does not fit in a 32-bit int, so the limit has to apply before the value is used as a
    // particle count.
    dict["maxParticles"] = engine::Value(1e12);
    dict["particleLifespan"] = engine::Value(0.5);
    dict["duration"] = engine::Value(-1.0);
    ParticleSystemQuad* huge = ParticleSystemQuad::create(dict, "");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getTotalParticles(), engine::ParticleSystem::kMaxTotalParticles);
    EXPECT_EQ(uitest::errorLinesNaming("limited to"), 1u);
    // At a rate of total / 0.5 s, this step of 0.1 s asks for about a fifth of the maximum at
    // once.
    huge->update(0.1f);
    EXPECT_LE(huge->getParticleCount(), engine::ParticleSystem::kMaxTotalParticles);

    // A negative count becomes 0 instead of reaching the emitter.
    dict["maxParticles"] = engine::Value(-3);
    EXPECT_EQ(ParticleSystemQuad::create(dict, "")->getTotalParticles(), 0);
}

}  // namespace
