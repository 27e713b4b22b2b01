// Decoding the splash picture, the one image the first frame waits on (768 x 1212): the file
// read through the content readers and decoded to RGBA, as a renderer loads it.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=SplashDecode
// The built content is read from BRONTAIL_ASSETS, else from the build's assets folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/render/PngImage.h"

namespace {

std::string splashPath() {
    const char* assets = std::getenv("BRONTAIL_ASSETS");
    return std::string(assets ? assets : BRONTAIL_BINARY_DIR "/assets") + "/splashScreen.png";
}

void SplashDecode(benchmark::State& state) {
    const std::string path = splashPath();
    engine::PngImage image;
    std::string error;
    for (auto _ : state) {
        if (!engine::PngImage::read(path, image, &error)) {
            state.SkipWithError(("cannot read the splash: " + error).c_str());
            return;
        }
        benchmark::DoNotOptimize(image.bytes().data());
    }
    state.counters["pixels"] = static_cast<double>(image.getWidth()) * image.getHeight();
}
BENCHMARK(SplashDecode)->Unit(benchmark::kMillisecond);

}  // namespace
