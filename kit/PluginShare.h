// PluginShare: the kit's generic share module (desktop/test implementation).
//
// `init` starts it; listeners receive every state report delivered after they were added.
// `share` reports Begin at the next kit advance and the configured outcome `shareDelay`
// seconds later. Listeners are not owned: each removes itself before it goes (adding one twice
// keeps one entry). Every call is recorded in the CallLog. Main thread only.
#pragma once

#include <string>

#include "kit/PluginFacebook.h"
#include "kit/ShareListener.h"

namespace kit {

struct ShareInfo {
    std::string text;
    std::string title;
    std::string link;
    std::string image;
};

class PluginShare {
public:
    static bool init();
    static bool isInitialized();
    static void addListener(ShareListener* listener);
    static void removeListener(ShareListener* listener);
    static std::size_t listenerCount();
    static void share(const ShareInfo& info);

    // --- Desktop/test controls ----------------------------------------------------------
    static void setShareDelay(float seconds);
    static void setShareOutcome(ShareOutcome outcome, const std::string& failureMessage = "share failed");
    static void resetState();
};

}  // namespace kit
