// Posing and drawing a crowd of skeletons: 50 of 20 bones, each bone with 4 keyed timelines
// (rotate, translate, scale, shear; eased and linear keys), one region per bone.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=SkeletonCrowd
// Target: at most 50 µs per frame (advance, pose and emit all 50). That steady frames allocate
// nothing is checked by tests/engine_alloc.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/SkeletonAnimation.h"

namespace {

constexpr int kSkeletons = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
const std::string kFixture = std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/skeleton/data/crowd";

void SkeletonCrowd(benchmark::State& state) {
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> crowd;
    for (int i = 0; i < kSkeletons; ++i) {
        engine::SkeletonAnimation* s =
            engine::SkeletonAnimation::createWithJsonFile(kFixture + ".json", kFixture + ".atlas", 0.5f);
        if (!s || s->isEmpty() || !s->setAnimation(0, "dance", true)) {
            state.SkipWithError("the crowd fixture did not load");
            return;
        }
        s->update(static_cast<float>(i) * 0.013f);  // out of step with each other
        crowd.emplace_back(s);
    }
    engine::AutoreleasePool::shared().drain();
    engine::DrawList list;
    const engine::AffineTransform transform = engine::AffineTransform::translation(384, 606);
    auto frame = [&] {
        list.clear();
        for (auto& s : crowd) {
            s->update(kFrame);
            s->draw(list, transform, 255);
        }
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
BENCHMARK(SkeletonCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
