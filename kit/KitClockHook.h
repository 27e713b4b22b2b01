// Hooks `kit::advance` to the director's scheduler, so kit results arrive during frame steps
// (before the game's per-frame callbacks). Calling it again is harmless; after a director
// reset it hooks anew.
#pragma once

namespace kit {

void hookKitClockToDirector();

}  // namespace kit
