/*
 * Advances a 64-bit state by one multiply-and-add per draw and scrambles the state from before the
 * step into 32 output bits, from which the integer and float draws are cut.
 */
#include "engine/services/Random.h"

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(uint64_t seed, uint64_t stream) {
    // An odd increment lets the state visit all 2^64 values, so the stream gives up its top bit.
    _increment = (stream << 1u) | 1u;
    _state = 0;
    nextU32();
    _state += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::uniformInt(int lo, int hi) {
    // An empty or one-value range consumes no draw.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > UINT32_MAX) return static_cast<int>(static_cast<int64_t>(lo) + nextU32());
    // Rejecting the short top slice of the 32-bit range keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // A span of 6 puts the limit at 4294967292, so the top 4 values are redrawn.
    uint64_t draw = nextU32();
    while (draw >= limit) draw = nextU32();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

// 24 bits fit a float exactly, so nothing rounds up to 1.
float Random::uniformFloat() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

}  // namespace engine
