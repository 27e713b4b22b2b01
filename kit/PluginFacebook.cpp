/*
 * Simulates Facebook login and sharing without contacting any service: calls change one
 * process-wide state and queue their answers on KitScheduler, which runs them when kit time
 * advances. `init` loads the stored login and hooks up that clock; finished logins and logouts
 * write the login back. `dialog` and `share` both go through `openShare`, which fixes the outcome
 * at the call, whereas a login's outcome is read only when `finishLogin` runs. A generation number
 * ties each queued login to the request that made it, so cancelled ones can stay in the queue and
 * do nothing.
 */
#include "kit/PluginFacebook.h"

#include <algorithm>
#include <cstdio>  // remove: a reset forgets the stored login

#include "engine/base/Log.h"
#include "engine/content/DurableFile.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistWriter.h"
#include "kit/CallLog.h"
#include "kit/KitClockHook.h"
#include "kit/KitScheduler.h"

namespace kit {
namespace {

constexpr const char* kLogTag = "kit";
constexpr const char* kNotLoggedIn = "not logged in";
// The login survives restarts, as a real social SDK keeps its session: one small property
// list in the writable folder, apart from the game's settings.
constexpr const char* kLoginFileName = "kit-facebook.plist";
constexpr const char* kLoggedInKey = "loggedIn";

// All that a restart drops, since `restartProcess` assigns a fresh value over it. Something that
// must outlive a restart belongs outside, like `display()`, or has to be carried over by hand,
// like `loginGeneration`.
struct FacebookState {
    bool initialized = false;
    bool loggedIn = false;
    bool loginPending = false;
    unsigned long loginGeneration = 0;     // a logout or reset makes older pending logins void
    FacebookListener* listener = nullptr;  // non-owning: the listener removes itself
    float loginDelay = PluginFacebook::kDefaultLoginDelay;
    bool loginSucceeds = true;
    std::string loginFailureMessage = "login failed";
    float shareDelay = PluginFacebook::kDefaultShareDelay;
    ShareOutcome shareOutcome = ShareOutcome::Success;
    FBShareInfo lastShare;
};

// Returns a reference to the pointer, so `setDisplay` can assign through it.
FacebookDisplay*& display() {
    static FacebookDisplay* installed = nullptr;  // non-owning: the platform removes it
    return installed;
}

FacebookState& state() {
    static FacebookState s;
    return s;
}

std::string loginFilePath() { return engine::FileUtils::shared().getWritablePath() + kLoginFileName; }

bool readStoredLogin() {
    const std::string path = loginFilePath();
    // No file yet, as on a first start, counts as logged out.
    if (!engine::FileUtils::shared().isFileExist(path)) return false;
    return engine::FileUtils::shared().getValueMapFromFile(path)[kLoggedInKey].asBool();
}

void storeLogin(bool loggedIn) {
    engine::ValueMap file;
    file[kLoggedInKey] = engine::Value(loggedIn);
    // A null result means the file was written. On failure the state in memory still stands, but
    // the next start reads whatever the file held before.
    if (const char* failedStep = engine::writeFileDurably(loginFilePath(), engine::PlistWriter::toXml(file)))
        engine::Log::write(engine::LogLevel::Error, kLogTag, "login state not saved: %s failed", failedStep);
}

// Calls `deliver` with the listener registered when the result arrives, if any.
template <class F>
void deliverLater(float delay, F deliver) {
    // The listener is looked up inside the task instead of being captured, so one removed while
    // the result waits leaves no stale pointer behind.
    KitScheduler::shared().after(delay, [deliver]() {
        if (FacebookListener* listener = state().listener) deliver(*listener);
    });
}

std::string describe(const FBShareInfo& info) {
    return "type=" + std::to_string(static_cast<int>(info.type)) + " link=" + info.link +
           " title=" + info.title + " text=" + info.text + " image=" + info.image;
}

bool requireInit(const char* call) {
    if (state().initialized) return true;
    engine::Log::write(engine::LogLevel::Error, kLogTag, "PluginFacebook::%s before init: ignored", call);
    return false;
}

void finishLogin(unsigned long generation) {
    FacebookState& s = state();
    // The flag alone is not enough. Login (generation 1), logout (2), login again (3): the first
    // task comes due while a login is pending, and only 1 != 3 stops it from finishing the newer
    // login early.
    if (!s.loginPending || generation != s.loginGeneration) return;
    s.loginPending = false;
    // Reads the outcome now, so `setLoginOutcome` still affects a login already pending. A failed
    // login also ends an earlier logged-in state, and that is stored too.
    s.loggedIn = s.loginSucceeds;
    storeLogin(s.loggedIn);
    CallLog::record("facebook.onLogin", s.loggedIn ? "ok" : s.loginFailureMessage);
    // Copies, because the callbacks below may log out, restart or change the configured message.
    // The pending flag is already cleared, so `onLogin` may start another login.
    bool ok = s.loggedIn;
    std::string message = ok ? "logged in" : s.loginFailureMessage;
    if (display()) display()->showLoginAnswer(ok, message);
    if (s.listener) s.listener->onLogin(ok, message);
}

void openShare(const char* call, const FBShareInfo& info) {
    FacebookState& s = state();
    // Kept and recorded before the checks, so a share that is ignored or refused still shows in
    // `lastShareInfo` and the call log.
    s.lastShare = info;
    CallLog::record(std::string("facebook.") + call, describe(info));
    if (!requireInit(call)) return;
    if (!s.loggedIn) {
        // A zero delay still waits for the next advance, so the caller never gets the failure
        // inside its own call.
        deliverLater(0.0f, [](FacebookListener& l) { l.onSharedFailed(kNotLoggedIn); });
        return;
    }
    if (display()) display()->showShareDialog(info);
    // Outcome and delay are taken here; changing them later does not affect a share already
    // queued.
    switch (s.shareOutcome) {
        case ShareOutcome::Success:
            deliverLater(s.shareDelay, [](FacebookListener& l) { l.onSharedSuccess("shared"); });
            break;
        case ShareOutcome::Failed:
            deliverLater(s.shareDelay, [](FacebookListener& l) { l.onSharedFailed("share failed"); });
            break;
        case ShareOutcome::Cancelled:
            deliverLater(s.shareDelay, [](FacebookListener& l) { l.onSharedCancel(); });
            break;
    }
}

}  // namespace

bool PluginFacebook::init() {
    CallLog::record("facebook.init");
    FacebookState& s = state();
    // Only the first `init` after a start or restart reads the file; a repeated one leaves the
    // login in memory as it is.
    if (!s.initialized && !s.loginPending) s.loggedIn = readStoredLogin();
    s.initialized = true;
    hookKitClockToDirector();
    return true;
}

bool PluginFacebook::isInitialized() { return state().initialized; }

void PluginFacebook::setListener(FacebookListener* listener) { state().listener = listener; }

void PluginFacebook::removeListener() { state().listener = nullptr; }

FacebookListener* PluginFacebook::getListener() { return state().listener; }

void PluginFacebook::setDisplay(FacebookDisplay* installed) { display() = installed; }

void PluginFacebook::login() {
    FacebookState& s = state();
    CallLog::record("facebook.login");
    if (!requireInit("login")) {
        deliverLater(0.0f, [](FacebookListener& l) { l.onLogin(false, "not initialised"); });
        return;
    }
    // Must come before the generation is raised: otherwise a second call would void the pending
    // login.
    if (s.loginPending) return;
    s.loginPending = true;
    if (display()) display()->showLoginRequest();
    unsigned long generation = ++s.loginGeneration;
    KitScheduler::shared().after(s.loginDelay, [generation]() { finishLogin(generation); });
}

void PluginFacebook::logout() {
    FacebookState& s = state();
    CallLog::record("facebook.logout");
    if (!requireInit("logout")) return;
    s.loggedIn = false;
    s.loginPending = false;
    // The queued task cannot be taken out of KitScheduler singly, so it is made void instead. The
    // listener gets no callback for a logout.
    ++s.loginGeneration;
    storeLogin(false);
}

bool PluginFacebook::isLoggedIn() { return state().loggedIn; }

void PluginFacebook::dialog(const FBShareInfo& info) { openShare("dialog", info); }

void PluginFacebook::share(const FBShareInfo& info) { openShare("share", info); }

const FBShareInfo& PluginFacebook::lastShareInfo() { return state().lastShare; }

// Negative delays become 0, which means the next advance. A login already queued keeps its due
// time.
void PluginFacebook::setLoginDelay(float seconds) { state().loginDelay = std::max(0.0f, seconds); }

float PluginFacebook::getLoginDelay() { return state().loginDelay; }

void PluginFacebook::setLoginOutcome(bool succeeds, const std::string& failureMessage) {
    state().loginSucceeds = succeeds;
    state().loginFailureMessage = failureMessage;
}

void PluginFacebook::setShareDelay(float seconds) { state().shareDelay = std::max(0.0f, seconds); }

void PluginFacebook::setShareOutcome(ShareOutcome outcome) { state().shareOutcome = outcome; }

void PluginFacebook::resetState() {
    std::remove(loginFilePath().c_str());
    restartProcess();
}

void PluginFacebook::restartProcess() {
    // Login tasks may still be queued after a restart. If the count began at 0 again, an old task
    // of generation 1 would match the first new login; carried over, 1 becomes 2 and the next
    // login gets 3.
    unsigned long generation = state().loginGeneration;
    state() = FacebookState{};
    state().loginGeneration = generation + 1;
}

}  // namespace kit
