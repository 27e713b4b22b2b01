// FrameStats: what the frame loop measured, summarised when the program ends (--frame-stats).
//
// The loop reports each present (every one, also those that carry no new step and show the
// last state again) with the steps it carries, and how long the game's logic plus the draw
// list's building took; the summary counts the presents that carried no step and those that
// carried several (catching up), and gives the intervals between presents
// (median, 5th, 95th and 99th percentiles, and the share within kTolerance of the step), the
// logic time's percentiles and the process's CPU time per frame. Percentiles are nearest-rank
// over every frame kept; at most kMaxFrames are kept (about an hour at 60 Hz), later frames are
// counted but not kept. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    static constexpr std::size_t kMaxFrames = 216000;
    static constexpr double kTolerance = 0.002;  // seconds either side of the step

    // The summary of a list of durations, in seconds (all zero for an empty list).
    struct Spread {
        double median = 0.0;
        double p5 = 0.0;
        double p95 = 0.0;
        double p99 = 0.0;
    };
    static Spread spreadOf(std::vector<double> seconds);

    // Starts counting (the process CPU time is read from here).
    void start();
    // A frame carrying `steps` new logic steps was presented at `nanoseconds` on the loop's
    // monotonic clock.
    void framePresented(int64_t nanoseconds, int steps = 1);
    // The game logic and draw-list building of one frame took `nanoseconds`.
    void logicTimed(int64_t nanoseconds);
    // One present call took `nanoseconds` (the wait for vsync included, the pacing sleep not).
    void presentTimed(int64_t nanoseconds);

    std::size_t getFramesPresented() const { return _presented; }
    // Presents that carried no new step (the last state shown again), and more than one.
    std::size_t getRepeatedPresents() const { return _repeated; }
    std::size_t getCatchUpPresents() const { return _catchUps; }
    const std::vector<double>& getIntervals() const { return _intervals; }
    // The share of intervals within kTolerance of `stepSeconds` (0 without intervals).
    double shareNear(double stepSeconds) const;
    // The lines printed at exit: `stepSeconds` is the logic step, `paced` says how the loop
    // paced its presents (the runner's words), `droppedSteps` what the catch-up bound let go.
    std::string report(double stepSeconds, const char* paced, int64_t droppedSteps) const;

private:
    static double processCpuSeconds();

    double _cpuAtStart = 0.0;
    int64_t _lastPresent = -1;
    std::size_t _presented = 0;
    std::size_t _repeated = 0;
    std::size_t _catchUps = 0;
    std::vector<double> _intervals;  // seconds between presents
    std::vector<double> _logic;      // seconds of logic and draw list per frame
    std::vector<double> _present;    // seconds inside the present call per frame
};

}  // namespace desktop
