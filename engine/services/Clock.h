// Clock: the wall clock every time-of-day read goes through, in seconds since the epoch.
//
// It reads the system clock unless a source is installed; tests, replays and the simulator
// install a manual clock (`setManualTime`, then `advance`) or a source of their own, so the
// same run reads the same times. Frame timing is not read here: the director steps by dt.
// Times the game keeps in 32 bits (launch and run start) are stamps: the low 32 bits of the
// whole seconds, so they wrap in 2038 rather than overflow, and a difference of two stamps is
// taken modulo 2^32, which stays right across the wrap for spans under 68 years. Clamping at
// the limit was the other choice; it would freeze every later stamp at one value and make
// every session and run after 2038 last 0 seconds.
// Main thread only.
#pragma once

#include <cstdint>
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

    // The stamp of `seconds`: the low 32 bits of its whole seconds (rounded down); a clock
    // before the epoch wraps the same way, and a NaN or infinite clock gives 0.
    static int32_t stampOf(double seconds);
    // The stamp of now().
    static int32_t nowStamp();
    // Whole seconds from the stamp `since` to the stamp `until`, modulo 2^32.
    static int32_t stampSpan(int32_t since, int32_t until);
    // Whole seconds from the stamp `since` to now().
    static int32_t secondsSinceStamp(int32_t since);
};

}  // namespace engine
