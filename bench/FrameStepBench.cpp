// One frame step of a busy scene: 2,000 nodes, 500 running actions and 50 interval timers.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=FrameStep
// Target: under 200 µs per step. That steady frames allocate nothing is checked by
// tests/engine_alloc (it counts every operator new during stepping).
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr int kLayers = 20;
constexpr int kNodesPerLayer = 100;  // 2,000 nodes
constexpr int kActionEvery = 4;      // 500 of them run an action
constexpr int kTimerEvery = 40;      // 50 of them run a timer
constexpr int kWarmUpFrames = 120;

void buildBusyScene(engine::Scene* scene, int& ticks) {
    using namespace engine;
    for (int l = 0; l < kLayers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < kNodesPerLayer; ++i) {
            const int index = l * kNodesPerLayer + i;
            Node* node = Node::create();
            node->setContentSize({20, 20});
            node->setPosition(static_cast<float>(i * 7 % 768), static_cast<float>(l * 60));
            layer->addChild(node, i % 3);
            if (index % kActionEvery == 0) {
                const float d = 0.2f + static_cast<float>(index % 7) * 0.1f;
                node->runAction(RepeatForever::create(Sequence::create(
                    {MoveBy::create(d, {10, 0}), EaseElasticOut::create(MoveBy::create(d, {-10, 0})),
                     CallFunc::create([&ticks] { ++ticks; })})));
            }
            if (index % kTimerEvery == 0)
                node->schedule([&ticks](float) { ++ticks; }, 0.05f + static_cast<float>(index % 5) * 0.05f,
                               "tick");
        }
    }
}

void BM_FrameStep(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(768, 1212, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(engine::Scene::create());
    int ticks = 0;
    buildBusyScene(director->getRunningScene(), ticks);
    for (int i = 0; i < kWarmUpFrames; ++i) director->stepFrame();
    for (auto _ : state) {
        director->stepFrame();
        benchmark::DoNotOptimize(ticks);
    }
    state.counters["callbacks"] = benchmark::Counter(ticks);
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);
