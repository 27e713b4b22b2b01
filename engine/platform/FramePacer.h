// FramePacer: how many fixed logic steps the time on a monotonic clock owes the game.
//
// The game's logic moves a fixed distance per step, so it must step exactly `stepsPerSecond`
// times per second of clock time, whatever the frame rate: an accumulator collects the time
// since the last reading and pays it out in whole steps, keeping the remainder. The sums are
// kept exactly (nanoseconds times the step rate), so no rounding error ever adds or loses a
// step, however long the game runs.
// A slow frame owes several steps and gets them, up to `maxStepsPerFrame`; beyond that the
// clock is let go (the owed time is forgotten, the phase within a step kept), so a stall
// such as a dragged window or a debugger stop never comes back as a burst of fast motion.
// `restart` forgets everything owed (the loop was waiting while the game stood still) and owes
// one step at once, so the first frame after it has something to show.
// Without vsync the loop calls `sleepUntilNextStep` before presenting; with vsync the present
// itself waits and the pacer only counts. The Android glue's clock is the display's frame
// stamps, so on a 90, 120 or 144 Hz screen some frames owe no step and draw the last state
// again. The clock is not owned and must outlive the pacer.
#pragma once

#include <cstdint>

#include "engine/platform/MonotonicClock.h"

namespace engine {

class FramePacer {
public:
    static constexpr int kDefaultStepsPerSecond = 60;
    static constexpr int kDefaultMaxStepsPerFrame = 4;

    // `stepsPerSecond` and `maxStepsPerFrame` are at least 1 (smaller values are raised to 1).
    explicit FramePacer(MonotonicClock& clock, int stepsPerSecond = kDefaultStepsPerSecond,
                        int maxStepsPerFrame = kDefaultMaxStepsPerFrame);

    // Forgets what was owed; the next `takeSteps` returns at least 1.
    void restart();
    // A new step rate (at least 1), from a restart.
    void setStepsPerSecond(int stepsPerSecond);
    // The steps owed since the last call (0 .. maxStepsPerFrame).
    int takeSteps();
    // Sleeps until the next step is owed (at once when one already is).
    void sleepUntilNextStep();

    int getStepsPerSecond() const { return _stepsPerSecond; }
    int getMaxStepsPerFrame() const { return _maxStepsPerFrame; }
    // Steps the clock owed but the catch-up bound dropped, since construction.
    int64_t getDroppedSteps() const { return _droppedSteps; }

private:
    MonotonicClock& _clock;  // non-owning
    int _stepsPerSecond;
    int _maxStepsPerFrame;
    int64_t _last = 0;  // the clock's last reading, nanoseconds
    int64_t _owed = 0;  // time owed, nanoseconds × steps per second (one step: 10^9)
    int64_t _droppedSteps = 0;
};

}  // namespace engine
