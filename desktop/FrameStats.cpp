/*
 * Gathers per-frame timings in seconds and turns them into a printable summary. start() reserves
 * the sample lists and takes the CPU reading that report() subtracts from, so it comes before the
 * first frame. The timing calls then only bump counters or append samples. Percentiles are worked
 * out on sorted copies, so the stored samples keep their arrival order and a report leaves them
 * unchanged.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace desktop {

namespace {

constexpr double kSecondsPerNanosecond = 1e-9;
constexpr double kMillisecondsPerSecond = 1000.0;

// The nearest-rank percentile `percent` of sorted, non-empty `values`.
double rank(const std::vector<double>& values, double percent) {
    // Ranks count from 1: with 10 values, 95 percent gives ceil(9.5) = 10, the last value, and 5
    // percent gives ceil(0.5) = 1, the first.
    auto index = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
    // The clamp lifts a rank of 0 to 1 before the subtraction; an empty list would cross its
    // bounds, which is why spreadOf() returns early.
    return values[std::clamp<std::size_t>(index, 1, values.size()) - 1];
}

void keep(std::vector<double>& values, double seconds) {
    // Samples past the cap are dropped, so a list reserved by start() never reallocates while
    // frames are running.
    if (values.size() < FrameStats::kMaxFrames) values.push_back(seconds);
}

}  // namespace

FrameStats::Spread FrameStats::spreadOf(std::vector<double> seconds) {
    Spread spread;
    if (seconds.empty()) return spread;
    std::sort(seconds.begin(), seconds.end());
    spread.median = rank(seconds, 50.0);
    spread.p5 = rank(seconds, 5.0);
    spread.p95 = rank(seconds, 95.0);
    spread.p99 = rank(seconds, 99.0);
    return spread;
}

double FrameStats::processCpuSeconds() {
    timespec used{};
    // This clock adds up the CPU time of all the process's threads, so the per-frame figure can
    // exceed the frame's wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * kSecondsPerNanosecond;
}

void FrameStats::start() {
    _intervals.reserve(kMaxFrames);
    _logic.reserve(kMaxFrames);
    _present.reserve(kMaxFrames);
    _cpuAtStart = processCpuSeconds();
}

void FrameStats::framePresented(int64_t nanoseconds, int steps) {
    ++_presented;
    if (steps == 0) ++_repeated;
    if (steps > 1) ++_catchUps;
    // A negative _lastPresent means nothing has been presented yet, so the first call only sets
    // the starting point: three presents give two intervals.
    if (_lastPresent >= 0)
        keep(_intervals, static_cast<double>(nanoseconds - _lastPresent) * kSecondsPerNanosecond);
    _lastPresent = nanoseconds;
}

void FrameStats::logicTimed(int64_t nanoseconds) {
    keep(_logic, static_cast<double>(nanoseconds) * kSecondsPerNanosecond);
}

void FrameStats::presentTimed(int64_t nanoseconds) {
    keep(_present, static_cast<double>(nanoseconds) * kSecondsPerNanosecond);
}

double FrameStats::shareNear(double stepSeconds) const {
    if (_intervals.empty()) return 0.0;
    auto near = std::count_if(_intervals.begin(), _intervals.end(), [stepSeconds](double interval) {
        // With a step of 16.67 ms and the 2 ms tolerance, intervals from 14.67 to 18.67 ms count
        // as near.
        return std::fabs(interval - stepSeconds) <= kTolerance;
    });
    return static_cast<double>(near) / static_cast<double>(_intervals.size());
}

std::string FrameStats::report(double stepSeconds, const char* paced, int64_t droppedSteps) const {
    Spread intervals = spreadOf(_intervals);
    Spread logic = spreadOf(_logic);
    Spread present = spreadOf(_present);
    // Divides by every present counted, including repeated ones and those past the sample cap.
    double cpuPerFrame =
        _presented == 0 ? 0.0 : (processCpuSeconds() - _cpuAtStart) / static_cast<double>(_presented);
    const double ms = kMillisecondsPerSecond;
    char text[1024];
    // snprintf cuts the text to the buffer and still terminates it, so a long `paced` costs the
    // last lines rather than overrunning.
    std::snprintf(
        text, sizeof text,
        "frame stats: %zu frames presented (%zu with no new step, %zu with more than one), paced by %s, "
        "%lld steps dropped by the catch-up bound\n"
        "  interval (ms): median %.3f, p5 %.3f, p95 %.3f, p99 %.3f; within %.0f ms of %.2f ms: %.1f %%\n"
        "  logic + draw list (ms per frame): median %.3f, p95 %.3f, p99 %.3f\n"
        "  present (ms per frame): median %.3f, p95 %.3f, p99 %.3f\n"
        "  process CPU time (ms per frame): %.3f\n",
        _presented, _repeated, _catchUps, paced, static_cast<long long>(droppedSteps), intervals.median * ms,
        intervals.p5 * ms, intervals.p95 * ms, intervals.p99 * ms, kTolerance * ms, stepSeconds * ms,
        shareNear(stepSeconds) * 100.0, logic.median * ms, logic.p95 * ms, logic.p99 * ms,
        present.median * ms, present.p95 * ms, present.p99 * ms, cpuPerFrame * ms);
    return text;
}

}  // namespace desktop
