#include "engine/services/Clock.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace engine {

namespace {

struct ClockState {
    Clock::Source source;
    std::shared_ptr<double> manualTime;  // set while the manual clock is installed
};

ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

double Clock::systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::now() { return state().source ? state().source() : systemNow(); }

void Clock::setSource(Source source) {
    state().manualTime.reset();
    state().source = std::move(source);
}

void Clock::useSystemClock() { setSource(nullptr); }

void Clock::setManualTime(double seconds) {
    auto time = std::make_shared<double>(seconds);
    setSource([time] { return *time; });
    state().manualTime = time;
}

void Clock::advance(double seconds) {
    if (!state().manualTime) setManualTime(now());
    *state().manualTime += seconds;
}

// The reduction modulo 2^32 is exact in a double for any finite value, and the unsigned to
// signed conversion is modular, so no step here is undefined.
int32_t Clock::stampOf(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    constexpr double kWrap = 4294967296.0;  // 2^32
    double low = std::fmod(std::floor(seconds), kWrap);
    if (low < 0.0) low += kWrap;
    return static_cast<int32_t>(static_cast<uint32_t>(low));
}

int32_t Clock::nowStamp() { return stampOf(now()); }

int32_t Clock::stampSpan(int32_t since, int32_t until) {
    return static_cast<int32_t>(static_cast<uint32_t>(until) - static_cast<uint32_t>(since));
}

int32_t Clock::secondsSinceStamp(int32_t since) { return stampSpan(since, nowStamp()); }

}  // namespace engine
