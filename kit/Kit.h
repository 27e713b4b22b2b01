// The kit's clock and reset, shared by its modules.
#pragma once

namespace kit {

// Moves kit time by `seconds`: delivers the logins and share results that fell due.
void advance(float seconds);
// Drops pending results, listeners, state and the call log (tests start from here).
void reset();

}  // namespace kit
