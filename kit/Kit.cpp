/*
 * Passes time to the kit's scheduler and resets its shared state, clearing the call log last so
 * nothing recorded during the reset remains.
 */
#include "kit/Kit.h"

#include "kit/CallLog.h"
#include "kit/KitScheduler.h"
#include "kit/PluginFacebook.h"
#include "kit/PluginShare.h"

namespace kit {

void advance(float seconds) { KitScheduler::shared().advance(seconds); }

void reset() {
    KitScheduler::shared().clear();
    PluginFacebook::resetState();
    PluginShare::resetState();
    CallLog::clear();
}

}  // namespace kit
