// Steady frames allocate nothing: running actions, timers and per-frame updates step in place.
//
// This program replaces the global operator new to count allocations while a flag is up, so it
// lives apart from the other engine tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/audio/Mixer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {

bool gCounting = false;
long gAllocations = 0;

void* allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// Calls a counter from its per-frame update.
class TickingNode : public Node {
public:
    static TickingNode* create(int* ticks) {
        auto* node = new TickingNode;
        node->_ticks = ticks;
        node->autorelease();
        return node;
    }
    void update(float) override { ++*_ticks; }

private:
    int* _ticks = nullptr;
};

class FrameAllocationTest : public EngineFixture {
protected:
    // 2,000 nodes: 500 run action trees, 50 run timers (one with a catch-up backlog each
    // frame), 20 have per-frame updates.
    void buildBusyScene() {
        for (int l = 0; l < 20; ++l) {
            Layer* layer = Layer::create();
            scene()->addChild(layer, l);
            for (int i = 0; i < 100; ++i) {
                const int index = l * 100 + i;
                Node* node = index % 100 == 0 ? TickingNode::create(&ticks) : Node::create();
                layer->addChild(node, i % 3);
                if (index % 100 == 0) node->scheduleUpdate();
                if (index % 4 == 0) node->runAction(makeActionTree(index));
                if (index % 40 == 0)
                    node->schedule([this](float) { ++ticks; }, index % 80 == 0 ? 0.005f : 0.1f, "tick");
            }
        }
    }
    Action* makeActionTree(int index) {
        const float d = 0.1f + static_cast<float>(index % 5) * 0.1f;
        return RepeatForever::create(Sequence::create({
            MoveBy::create(d, {10, 0}),
            Spawn::create({ScaleTo::create(d, 1.2f), FadeTo::create(d, 100), RotateBy::create(d, 15)}),
            EaseElasticOut::create(MoveBy::create(d, {-10, 0})),
            Repeat::create(
                Sequence::create({DelayTime::create(0.05f), CallFunc::create([this] { ++ticks; })}), 2),
            Spawn::create({ScaleTo::create(d, 1.0f), FadeIn::create(d)}),
        }));
    }

    int ticks = 0;
};

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    buildBusyScene();
    step(120);  // let every buffer reach its working size
    const int ticksBefore = ticks;
    gAllocations = 0;
    gCounting = true;
    step(600);
    director()->stepFrame(0.5f);  // a stall: catch-up and many cycles in one step
    step(60);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_GT(ticks - ticksBefore, 5000);  // the frames did real work
}

// 50 skeletons of 20 bones, 4 keyed timelines a bone, looping with a listener, posed by
// their updates and drawn into a list each frame.
TEST_F(FrameAllocationTest, SteadySkeletonFramesAllocateNothing) {
    const std::string crowd = std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/skeleton/data/crowd";
    std::vector<RefPtr<SkeletonAnimation>> skeletons;
    int completions = 0;
    for (int i = 0; i < 50; ++i) {
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(crowd + ".json", crowd + ".atlas", 0.5f);
        ASSERT_FALSE(s->isEmpty());
        s->setAnimation(0, "dance", true);
        s->setCompleteListener([&completions](int, const std::string&) { ++completions; });
        scene()->addChild(s);
        skeletons.emplace_back(s);
    }
    DrawList list;
    auto frames = [&](int count) {
        for (int f = 0; f < count; ++f) {
            step(1);
            list.clear();
            for (const auto& s : skeletons) s->draw(list, AffineTransform::identity(), 255);
        }
    };
    frames(120);
    gAllocations = 0;
    gCounting = true;
    frames(600);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_GE(completions, 50 * 11) << "the loops wrapped and the listeners ran";
    EXPECT_GT(list.indices().size(), 50u * 20u * 6u - 1u);
    skeleton::SkeletonDataCache::shared().clear();
}

// The audio thread's side: a full pool of voices, music looping over its end, one-shots
// ending and freeing their voices, resampling, pauses and volumes, all without allocating.
TEST(MixerAllocationTest, RenderingAllocatesNothing) {
    PcmClip music;
    music.sampleRate = 22050;
    music.channels = 1;
    music.samples.assign(500, 0.01f);
    PcmClip effect = music;
    effect.channels = 2;
    effect.samples.assign(300, -0.01f);
    Mixer mixer(48000, 2);
    mixer.playMusic(&music, true);
    for (unsigned id = 1; id <= Mixer::kVoices; ++id)
        mixer.playEffect(id, &effect,
                         EffectParams{id % 2 == 0, 0.5f + 0.05f * static_cast<float>(id), 0.3f, 0.5f});
    mixer.pauseEffect(3);
    mixer.setEffectsVolume(0.7f);
    std::vector<float> out(2 * 192);
    gAllocations = 0;
    gCounting = true;
    for (int pull = 0; pull < 200; ++pull) mixer.render(out.data(), 192);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_TRUE(mixer.isMusicPlaying());
    EXPECT_EQ(mixer.busyVoices(), Mixer::kVoices / 2 + 1) << "the one-shots ended (the paused one waits)";
}

}  // namespace
