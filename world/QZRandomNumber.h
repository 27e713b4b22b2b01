// The game's random integer in a closed range, drawn from the engine's shared generator so
// seeded runs repeat.
#pragma once

// low + (a uniformly random unsigned 32-bit integer modulo (high − low + 1)): both ends
// included. A range given backwards (low > high) is taken as [high, low], so no draw ever
// divides by zero or leaves the range; the full int range is drawn without overflow.
int getRandomNumberBetween(int low, int high);
