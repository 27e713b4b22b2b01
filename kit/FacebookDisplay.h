// FacebookDisplay: where a platform shows the player what the Facebook module does.
//
// A phone's social SDK opens its own login and share screens; the kit has none, so a platform
// with a screen of its own (the desktop window) installs a display and shows them there. The
// display only shows: the module's answers keep their own timing and outcomes (README.md), so
// a session plays the same with or without one. Non-owning: remove it
// (`PluginFacebook::setDisplay(nullptr)`) before it goes. Main thread only.
#pragma once

#include <string>

#include "kit/FBShareInfo.h"

namespace kit {

class FacebookDisplay {
public:
    virtual ~FacebookDisplay() = default;

    // A login was asked for (and none was pending).
    virtual void showLoginRequest() = 0;
    // The login answered: `ok` tells whether the player is now logged in.
    virtual void showLoginAnswer(bool ok, const std::string& message) = 0;
    // The share dialog opened for `info` while logged in.
    virtual void showShareDialog(const FBShareInfo& info) = 0;
};

}  // namespace kit
