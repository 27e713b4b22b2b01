// SaturatingCount: adding to the counters the game keeps (scores, the heart balance, run
// numbers and totals) without wrapping.
//
// A stored counter is a 32-bit signed integer. A sum past either end stops at that end, so a
// balance near the limit never turns negative and a score never wraps to a low one; the
// sanitizer build never sees a signed overflow. Header-only, any thread.
#pragma once

#include <cstdint>
#include <limits>

namespace counters {

// `value` + `delta`, held at the largest (or smallest) 32-bit value when the sum passes it.
constexpr int32_t saturatingAdd(int32_t value, int32_t delta) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    return delta > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// `value` × `factor` (a multiplier of 1 to 5), held the same way.
constexpr int32_t saturatingMultiply(int32_t value, int32_t factor) {
    int32_t product = 0;
    if (!__builtin_mul_overflow(value, factor, &product)) return product;
    return (value > 0) == (factor > 0) ? std::numeric_limits<int32_t>::max()
                                       : std::numeric_limits<int32_t>::min();
}

}  // namespace counters
