/*
 * Stretches a shared draw u to 2u - 1: 0.75 gives 0.5.
 */
#include "engine/ui/ParticleRandom.h"

#include "engine/services/Random.h"

namespace engine {

float particleRandomMinus1To1() { return Random::shared().uniformFloat() * 2.0f - 1.0f; }

}  // namespace engine
