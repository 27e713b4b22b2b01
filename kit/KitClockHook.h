// Hooks `kit::advance` to the director's scheduler once, so kit results arrive during frame
// steps. Safe to call repeatedly; `kit::reset` does not undo it.
#pragma once

namespace kit {

void hookKitClockToDirector();

}  // namespace kit
