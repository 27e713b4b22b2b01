// MonotonicClock: the time source of the frame loop, in whole nanoseconds that only go forward.
//
// The loop reads it to pace the game's logic and sleeps on it between frames. The system clock
// (`SystemMonotonicClock`) is CLOCK_MONOTONIC, which wall-clock changes never move; it sleeps
// to an absolute deadline with clock_nanosleep, so the wake-up is late by the kernel's timer
// slack (tens of microseconds), not by a rounded millisecond. Tests install a fake that moves
// only when told to. `FrameStampClock` reads the time stamps a display hands each frame (the
// Android glue's Choreographer stamps): it moves only when a later stamp is set. Main thread
// only.
#pragma once

#include <cstdint>

namespace engine {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Nanoseconds since an arbitrary start; never less than a reading before it.
    virtual int64_t nowNanoseconds() = 0;
    // Returns once the clock reads at least `deadline` (at once when it already does).
    virtual void sleepUntil(int64_t deadline) = 0;
};

class SystemMonotonicClock : public MonotonicClock {
public:
    int64_t nowNanoseconds() override;
    void sleepUntil(int64_t deadline) override;
};

class FrameStampClock : public MonotonicClock {
public:
    // A frame's stamp; one not later than the reading changes nothing.
    void setStamp(int64_t stamp) {
        if (stamp > _now) _now = stamp;
    }
    int64_t nowNanoseconds() override { return _now; }
    // The display paces the frames, so nothing sleeps on this clock: the reading moves to the
    // deadline, as if the frame waited for it.
    void sleepUntil(int64_t deadline) override { setStamp(deadline); }

private:
    int64_t _now = 0;
};

}  // namespace engine
