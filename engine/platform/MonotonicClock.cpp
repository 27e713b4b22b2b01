#include "engine/platform/MonotonicClock.h"

#include <cerrno>
#include <ctime>

namespace engine {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

}  // namespace

int64_t SystemMonotonicClock::nowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

void SystemMonotonicClock::sleepUntil(int64_t deadline) {
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / kNanosecondsPerSecond);
    until.tv_nsec = static_cast<long>(deadline % kNanosecondsPerSecond);
    // A signal may cut the sleep short; the deadline is absolute, so sleeping again is exact.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace engine
