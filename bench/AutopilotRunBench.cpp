// One simulated second (60 frames) of a run of the shipped patterns played by the autopilot,
// as brontail-sim plays it: the driver's session steps the whole game frame by frame and the
// autopilot reads the run and decides after every frame. The run is a returning player's (no
// tutorial); 240 simulated seconds are timed, most of a five-minute run, through Easy and
// Medium into Hard. A run that ends stops the benchmark with an error rather than timing a
// dead run. Each repetition is a launch of its own on a fresh installation.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=AutopilotRun
// Target: at least 2,000 times faster than real time on one core, i.e. under 500 µs per
// simulated second; "x_real_time" is simulated seconds per second of running.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "autopilot/QZAutopilot.h"
#include "bench/BenchRun.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "tools/driver/DriverSession.h"
#include "tools/sim/SimRun.h"

namespace {

using bench::builtAssets;
using bench::heroIsDead;

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
constexpr int kTimedSeconds = 240;
constexpr uint64_t kSeed = 3;  // a seed whose run lives through the timed seconds

// The timed run; false (with the benchmark told why) when it could not be played.
void playTimedRun(benchmark::State& state, const fs::path& data, QZAutopilot& autopilot) {
    std::ostringstream discarded;
    driver::DriverSession session(discarded);
    driver::DriverOptions options;
    options.seed = kSeed;
    options.clock = sim::kSimClock;
    options.assetsFolder = builtAssets();
    options.dataFolder = data.string();
    std::string error;
    if (!session.boot(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (const char* line : sim::kIntoTheRun) session.run(driver::parseScriptLine(line).command);
    if (QZGameManager::current() == nullptr) {
        state.SkipWithError("the run did not start: is the built content there?");
        return;
    }
    const driver::ScriptCommand tap = driver::parseScriptLine("tap 384 606").command;
    const driver::ScriptCommand frame = driver::parseScriptLine("frames 1").command;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerSecond; ++i) session.run(autopilot.decide() ? tap : frame);
        if (heroIsDead()) {
            state.SkipWithError("the hero died: the benchmark timed a run that had ended");
            break;
        }
    }
}

void BM_AutopilotRun(benchmark::State& state) {
    // As brontail-sim keeps it: the settings folder in memory when the machine has one. It is
    // removed once the session, whose end writes the store, is over.
    std::error_code failed;
    const fs::path data =
        fs::path(fs::is_directory("/dev/shm", failed) ? "/dev/shm" : fs::temp_directory_path()) /
        ("brontail-bench-autopilot-" + std::to_string(getpid()));
    fs::remove_all(data, failed);  // a repetition starts from a fresh installation
    QZAutopilot autopilot;
    playTimedRun(state, data, autopilot);
    fs::remove_all(data, failed);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The share of decisions that planned afresh rather than go on with the last plan.
    state.counters["fresh_plans"] =
        autopilot.decisions() == 0
            ? 0.0
            : static_cast<double>(autopilot.plans()) / static_cast<double>(autopilot.decisions());
}

}  // namespace

BENCHMARK(BM_AutopilotRun)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSeconds);
