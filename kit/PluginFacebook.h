// PluginFacebook: the kit's Facebook module (desktop/test implementation).
//
// Rules:
// - `init` must come first; calls before it are recorded, logged and have no effect (a login
//   before `init` reports failure).
// - The login state survives scenes, new listeners and restarts: `init` reads it back from
//   "kit-facebook.plist" in the writable folder, and every login result and logout stores it.
// - `login` completes `loginDelay` seconds of kit time later (see KitScheduler) with the
//   configured outcome, then calls the listener's `onLogin`. A second `login` while one is
//   pending is ignored; `logout` is immediate and cancels a pending login.
// - `dialog`/`share` while logged in reports the configured share outcome `shareDelay` seconds
//   later; while logged out it reports `onSharedFailed`.
// - Results go to the listener registered when they are delivered (none: they are dropped).
// - Every call is recorded in the CallLog.
// Main thread only.
#pragma once

#include <string>

#include "kit/FBShareInfo.h"
#include "kit/FacebookDisplay.h"
#include "kit/FacebookListener.h"

namespace kit {

enum class ShareOutcome { Success, Failed, Cancelled };

class PluginFacebook {
public:
    static constexpr float kDefaultLoginDelay = 0.2f;  // seconds
    static constexpr float kDefaultShareDelay = 0.0f;  // seconds

    // Starts the module and hooks the kit clock to the director's scheduler.
    static bool init();
    static bool isInitialized();
    // Non-owning; replaces the previous listener.
    static void setListener(FacebookListener* listener);
    static void removeListener();
    static FacebookListener* getListener();
    // Non-owning; null removes it. Kept across resets and restarts: it belongs to the platform.
    static void setDisplay(FacebookDisplay* display);

    static void login();
    static void logout();
    static bool isLoggedIn();
    // Opens the share dialog for `info` (`share` is the same without a dialog of its own).
    static void dialog(const FBShareInfo& info);
    static void share(const FBShareInfo& info);
    // The fields of the last dialog or share requested.
    static const FBShareInfo& lastShareInfo();

    // --- Desktop/test controls ----------------------------------------------------------
    static void setLoginDelay(float seconds);
    static float getLoginDelay();
    // Whether the next logins succeed (true) or fail with `failureMessage`.
    static void setLoginOutcome(bool succeeds, const std::string& failureMessage = "login failed");
    static void setShareDelay(float seconds);
    static void setShareOutcome(ShareOutcome outcome);
    // Back to the state of a fresh installation (logged out, not initialised, defaults, no
    // stored login).
    static void resetState();
    // Back to the state of a fresh process: everything in memory dropped, the stored login kept.
    static void restartProcess();
};

}  // namespace kit
