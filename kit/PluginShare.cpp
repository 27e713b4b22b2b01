/*
 * Simulates a generic share: each request is queued on the kit's clock as two reports, a start and
 * an outcome, which `report` passes to the registered listeners. Listeners, delay and outcome sit
 * in one process-wide state record, read partly when a share is requested and partly when its
 * reports are delivered. A request before `init` yields a single failure report instead.
 */
#include "kit/PluginShare.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "kit/CallLog.h"
#include "kit/KitScheduler.h"

namespace kit {
namespace {

struct ShareModuleState {
    bool initialized = false;
    std::vector<ShareListener*> listeners;  // non-owning: each listener removes itself
    float shareDelay = 0.0f;
    ShareOutcome outcome = ShareOutcome::Success;
    std::string failureMessage = "share failed";
};

ShareModuleState& state() {
    static ShareModuleState s;
    return s;
}

const char* stateName(ShareState s) {
    switch (s) {
        case ShareState::None: return "none";
        case ShareState::Begin: return "begin";
        case ShareState::Success: return "success";
        case ShareState::Fail: return "fail";
        case ShareState::Cancelled: return "cancelled";
    }
    return "none";
}

// Reports `response` to every listener registered now; one removed by an earlier listener of
// the same report is skipped.
void report(const ShareResponse& response) {
    CallLog::record("share.onShareState", stateName(response.state));
    // A listener may add or remove listeners while it is being told, which would break a loop over
    // the live list. The copy also means that one added during a report waits for the next.
    std::vector<ShareListener*> copy = state().listeners;
    for (ShareListener* listener : copy) {
        const auto& live = state().listeners;
        if (std::find(live.begin(), live.end(), listener) != live.end()) listener->onShareState(response);
    }
}

ShareResponse outcomeResponse() {
    switch (state().outcome) {
        case ShareOutcome::Success: return {ShareState::Success, {}};
        case ShareOutcome::Failed: return {ShareState::Fail, state().failureMessage};
        case ShareOutcome::Cancelled: return {ShareState::Cancelled, {}};
    }
    return {};
}

}  // namespace

bool PluginShare::init() {
    CallLog::record("share.init");
    state().initialized = true;
    return true;
}

bool PluginShare::isInitialized() { return state().initialized; }

void PluginShare::addListener(ShareListener* listener) {
    auto& listeners = state().listeners;
    // Null is never stored, so `report` can call an entry without checking it.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void PluginShare::removeListener(ShareListener* listener) {
    auto& listeners = state().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

std::size_t PluginShare::listenerCount() { return state().listeners.size(); }

void PluginShare::share(const ShareInfo& info) {
    CallLog::record("share.share", "title=" + info.title + " text=" + info.text + " link=" + info.link +
                                       " image=" + info.image);
    if (!state().initialized) {
        engine::Log::write(engine::LogLevel::Error, "kit", "PluginShare::share before init: ignored");
        KitScheduler::shared().after(0.0f, [] { report({ShareState::Fail, "not initialised"}); });
        return;
    }
    // Fixed at the request: a later `setShareOutcome` changes only later shares.
    ShareResponse outcome = outcomeResponse();
    // Must be queued before the outcome: with a `shareDelay` of 0 both fall due together, and the
    // scheduler then goes by queue order.
    KitScheduler::shared().after(0.0f, [] { report({ShareState::Begin, {}}); });
    KitScheduler::shared().after(state().shareDelay, [outcome] { report(outcome); });
}

void PluginShare::setShareDelay(float seconds) { state().shareDelay = std::max(0.0f, seconds); }

void PluginShare::setShareOutcome(ShareOutcome outcome, const std::string& failureMessage) {
    state().outcome = outcome;
    state().failureMessage = failureMessage;
}

// Reports already queued stay in KitScheduler and go to whichever listeners are registered by
// then.
void PluginShare::resetState() { state() = ShareModuleState{}; }

}  // namespace kit
