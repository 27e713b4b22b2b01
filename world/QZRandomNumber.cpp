#include "world/QZRandomNumber.h"

#include <cstdint>
#include <utility>

#include "engine/services/Random.h"

int getRandomNumberBetween(int low, int high) {
    if (low > high) std::swap(low, high);
    // The span of the full int range is 2^32, one more than uint32 holds: take it in 64 bits.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    uint64_t offset = engine::Random::shared().nextU32() % span;
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(offset));
}
