// The particle systems' random draws, all taken from the engine's one seedable source.
#pragma once

namespace engine {

// A uniform value in [-1, 1].
float particleRandomMinus1To1();

}  // namespace engine
