// Reading an 8 MiB pattern override: the shipped pattern levels repeated until the written
// property list is just under the reader's size limit (the largest file a tester can drop),
// by the property-list reader alone and as a run loads the override.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=8MiB
// Memory: /usr/bin/time -v build/default/bench/brontail_bench --benchmark_filter=PlistRead
// reports the program's maximum resident set; the "peak_heap_x" counter is the reader's own
// (or the load's) heap peak over the file's size (goal: a small multiple).
// The built content is read from BRONTAIL_ASSETS, else from the build's assets folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/HeapPeak.h"
#include "engine/base/Value.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"
#include "run/QZPatternFile.h"

namespace {

namespace fs = std::filesystem;

// The shipped pattern details with every level repeated until the document nears `bytes`.
std::string inflatedPatternFile(std::size_t bytes) {
    const char* assets = std::getenv("BRONTAIL_ASSETS");
    engine::FileUtils::shared().setResourceRoot(assets ? assets : BRONTAIL_BINARY_DIR "/assets");
    std::string shipped = engine::FileUtils::shared().fullPathForFilename(QZPatternFile::kShippedFile);
    engine::ValueMap root = engine::PlistReader().readMapFile(shipped).value_or(engine::ValueMap{});
    engine::ValueMap& levels = root[QZPatternFile::kRootKey].asValueMap();
    const engine::ValueMap original = levels;
    const std::size_t once = engine::PlistWriter::toXml(root).size();
    std::size_t copies = bytes / once;
    for (auto& [name, patterns] : levels) {
        engine::ValueVector& list = patterns.asValueVector();
        const engine::ValueVector single = original.at(name).asValueVector();
        for (std::size_t n = 1; n < copies; ++n) list.insert(list.end(), single.begin(), single.end());
    }
    return engine::PlistWriter::toXml(root);
}

void PlistRead8MiB(benchmark::State& state) {
    const engine::PlistReader reader;
    const std::string text = inflatedPatternFile(reader.limits().maxBytes);
    const fs::path file =
        fs::temp_directory_path() / ("brontail-plistbench-" + std::to_string(getpid()) + ".plist");
    std::ofstream(file, std::ios::binary) << text;
    std::size_t peak = 0;
    for (auto _ : state) {
        std::string error;
        bench::HeapPeak heap;
        engine::Value root = reader.readFile(file.string(), &error);
        peak = heap.peakBytes();
        if (root.isNull()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(root);
    }
    fs::remove(file);
    state.counters["file_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_heap_x"] = static_cast<double>(peak) / static_cast<double>(text.size());
}
BENCHMARK(PlistRead8MiB)->Unit(benchmark::kMillisecond);

// The same file dropped as the pattern override and loaded as a run loads it.
void PatternOverride8MiB(benchmark::State& state) {
    const std::string text = inflatedPatternFile(engine::PlistReader().limits().maxBytes);
    const fs::path folder = fs::temp_directory_path() / ("brontail-patternbench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    engine::FileUtils::shared().setWritablePath(folder.string() + "/");
    std::ofstream(QZPatternFile::overridePath(), std::ios::binary) << text;
    std::size_t peak = 0;
    for (auto _ : state) {
        bench::HeapPeak heap;
        QZPatternFile::Contents contents = QZPatternFile::load();
        peak = heap.peakBytes();
        if (contents.loadedFrom != QZPatternFile::kLoadedOverride) state.SkipWithError("override not loaded");
        benchmark::DoNotOptimize(contents);
    }
    fs::remove_all(folder);
    state.counters["peak_heap_x"] = static_cast<double>(peak) / static_cast<double>(text.size());
}
BENCHMARK(PatternOverride8MiB)->Unit(benchmark::kMillisecond);

}  // namespace
