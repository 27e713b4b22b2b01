#include "engine/services/Clock.h"

#include <chrono>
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

}  // namespace engine
