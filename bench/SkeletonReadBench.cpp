// Reading a skeleton file as it grows: a chain of N bones, a slot, a skin attachment and a
// keyed bone timeline each (the JSON parsed once, outside the timing). The fitted complexity
// shows whether reading stays in proportion to the file.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=SkeletonRead
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Value.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/ui/JsonReader.h"

namespace {

std::string chain(int bones) {
    std::string json = R"({"skeleton": {"width": 10, "height": 10}, "bones": [{"name": "b0"})";
    for (int i = 1; i < bones; ++i)
        json += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) + "\"}";
    json += "], \"slots\": [";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" +
                std::to_string(i) + "\"}";
    json += "], \"skins\": {\"default\": {";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "\"s" + std::to_string(i) + "\":{\"plain\":{}}";
    json += "}}, \"animations\": {\"turn\": {\"bones\": {";
    for (int i = 0; i < bones; ++i)
        json += std::string(i ? "," : "") + "\"b" + std::to_string(i) +
                "\":{\"rotate\":[{\"time\":1,\"angle\":9}]}";
    return json + "}}}}";
}

void SkeletonRead(benchmark::State& state) {
    engine::Value root;
    std::string error;
    if (!engine::JsonReader::parse(chain(static_cast<int>(state.range(0))), root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::AtlasReader::read(
        "parts.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nplain\n  rotate: "
        "false\n"
        "  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n",
        &error);
    for (auto _ : state) {
        auto data = engine::skeleton::SkeletonJsonReader::read(root, atlas.get(), &error, nullptr);
        if (!data) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SkeletonRead)->RangeMultiplier(2)->Range(2000, 32000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
