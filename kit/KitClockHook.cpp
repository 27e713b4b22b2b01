#include "kit/KitClockHook.h"

namespace kit {

// FIXME: wire to the director's scheduler once the scheduler lands; until then the app and
// tests move kit time with kit::advance.
void hookKitClockToDirector() {}

}  // namespace kit
