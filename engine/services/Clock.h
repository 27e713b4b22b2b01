// Clock: the wall clock every time-of-day read goes through, in seconds since the epoch.
//
// It reads the system clock unless a source is installed; tests, replays and the simulator
// install a manual clock (`setManualTime`, then `advance`) or a source of their own, so the
// same run reads the same times. Frame timing is not read here: the director steps by dt.
// Main thread only.
#pragma once

#include <functional>

namespace engine {

class Clock {
public:
    using Source = std::function<double()>;

    // Seconds since the epoch, from the installed source.
    static double now();
    // Installs `source` (an empty one restores the system clock).
    static void setSource(Source source);
    static void useSystemClock();
    // Installs a manual clock standing at `seconds`; it moves only by `advance`.
    static void setManualTime(double seconds);
    // Moves the manual clock on by `seconds` (installing one at the current time if needed).
    static void advance(double seconds);
    // The system clock, whatever source is installed.
    static double systemNow();
};

}  // namespace engine
