#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {

// One step in the accumulator's units (nanoseconds × steps per second).
constexpr int64_t kStep = 1000000000;

}  // namespace

FramePacer::FramePacer(MonotonicClock& clock, int stepsPerSecond, int maxStepsPerFrame)
    : _clock(clock),
      _stepsPerSecond(std::max(1, stepsPerSecond)),
      _maxStepsPerFrame(std::max(1, maxStepsPerFrame)) {
    restart();
}

void FramePacer::restart() {
    _last = _clock.nowNanoseconds();
    _owed = kStep;  // step i is then due i steps after the restart
}

void FramePacer::setStepsPerSecond(int stepsPerSecond) {
    _stepsPerSecond = std::max(1, stepsPerSecond);
    restart();
}

int FramePacer::takeSteps() {
    int64_t now = _clock.nowNanoseconds();
    if (now > _last) {  // a reading from before the last one owes nothing and moves nothing
        _owed += (now - _last) * _stepsPerSecond;
        _last = now;
    }
    int64_t steps = _owed / kStep;
    _owed -= steps * kStep;  // the phase within a step stays, whatever is dropped
    if (steps > _maxStepsPerFrame) {
        _droppedSteps += steps - _maxStepsPerFrame;
        steps = _maxStepsPerFrame;
    }
    return static_cast<int>(steps);
}

void FramePacer::sleepUntilNextStep() {
    int64_t missing = kStep - _owed;  // accumulator units until one more step is owed
    if (missing <= 0) return;
    // Rounded up, so the sleep never ends a nanosecond before the step is due.
    _clock.sleepUntil(_last + (missing + _stepsPerSecond - 1) / _stepsPerSecond);
}

}  // namespace engine
