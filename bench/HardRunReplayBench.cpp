// One simulated second of a plain run at Hard: a run the autopilot played is replayed tap for
// tap (the game is deterministic for one seed, clock and installation), with no player
// deciding anything, so what is timed is the game itself at its hardest: the fastest walls,
// the densest patterns. Before the timing, the autopilot plays the run into Hard and the taps
// it asked for are kept; the replay then steps the same frames with the same taps and times
// the frames after the run reached Hard.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=HardRunReplay
// Target: at least 5,000 times faster than real time on one core, i.e. under 200 µs per
// simulated second; "x_real_time" is simulated seconds per second of running.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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
constexpr int kTimedSeconds = 60;
constexpr int kLongestLeadIn = 5 * 60 * kFramesPerSecond;  // frames allowed to reach Hard
constexpr uint64_t kSeed = 3;                              // a seed whose run lives through Hard
constexpr const char* kHardLevel = "Hard";

bool atHard() {
    const QZGameManager* game = QZGameManager::current();
    return game != nullptr && game->patternLevel == kHardLevel;
}

// A session booted on a fresh installation in `data` and taken into the run; false (with the
// benchmark told why) when the run did not start.
bool intoTheRun(driver::DriverSession& session, const fs::path& data, benchmark::State& state) {
    std::error_code failed;
    fs::remove_all(data, failed);
    driver::DriverOptions options;
    options.seed = kSeed;
    options.clock = sim::kSimClock;
    options.assetsFolder = builtAssets();
    options.dataFolder = data.string();
    std::string error;
    if (!session.boot(options, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (const char* line : sim::kIntoTheRun) session.run(driver::parseScriptLine(line).command);
    if (QZGameManager::current() != nullptr) return true;
    state.SkipWithError("the run did not start: is the built content there?");
    return false;
}

// The autopilot's taps, frame by frame, from the run's start to the end of the timed seconds
// at Hard; empty (with the benchmark told why) when the run died first.
std::vector<bool> recordTaps(const fs::path& data, benchmark::State& state) {
    std::ostringstream discarded;
    driver::DriverSession session(discarded);
    if (!intoTheRun(session, data, state)) return {};
    const driver::ScriptCommand tap = driver::parseScriptLine("tap 384 606").command;
    const driver::ScriptCommand frame = driver::parseScriptLine("frames 1").command;
    QZAutopilot autopilot;
    std::vector<bool> taps;
    int hardFrames = 0;
    while (hardFrames < kTimedSeconds * kFramesPerSecond * 2 && !heroIsDead()) {
        if (static_cast<int>(taps.size()) > kLongestLeadIn && hardFrames == 0) break;
        taps.push_back(autopilot.decide());
        session.run(taps.back() ? tap : frame);
        if (atHard()) ++hardFrames;
    }
    if (hardFrames == 0 || heroIsDead()) {
        state.SkipWithError("the recorded run did not live through Hard");
        return {};
    }
    return taps;
}

void BM_HardRunReplay(benchmark::State& state) {
    std::error_code failed;
    const fs::path data =
        fs::path(fs::is_directory("/dev/shm", failed) ? "/dev/shm" : fs::temp_directory_path()) /
        ("brontail-bench-hard-" + std::to_string(getpid()));
    const std::vector<bool> taps = recordTaps(data, state);
    if (!taps.empty()) {
        std::ostringstream discarded;
        driver::DriverSession session(discarded);
        if (intoTheRun(session, data, state)) {
            const driver::ScriptCommand tap = driver::parseScriptLine("tap 384 606").command;
            const driver::ScriptCommand frame = driver::parseScriptLine("frames 1").command;
            std::size_t next = 0;
            while (next < taps.size() && !atHard()) session.run(taps[next++] ? tap : frame);
            for (auto _ : state) {
                for (int i = 0; i < kFramesPerSecond && next < taps.size(); ++i)
                    session.run(taps[next++] ? tap : frame);
                if (heroIsDead() || next >= taps.size()) {
                    state.SkipWithError("the replay left the recorded run: is the game deterministic?");
                    break;
                }
            }
        }
    }
    fs::remove_all(data, failed);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_HardRunReplay)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSeconds);
