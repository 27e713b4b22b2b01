// Random: the one seedable random source every random draw of the game goes through.
//
// A PCG32 generator (64-bit state, 32-bit output): the same seed gives the same sequence on
// every machine, so tests, replays and the simulator repeat exactly. The shared generator
// starts from a fixed seed; the program seeds it at start-up when it wants varied runs (the
// desktop from the clock). Extra generators may be made for work that must not disturb the
// shared sequence.
// Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x853C49E6748FEA9BULL;
    static constexpr uint64_t kDefaultStream = 0x6D1F1CE5CA5CADEDULL;  // increment 0xDA3E39CB94B95BDB
    // The largest value `rand()` returns.
    static constexpr int kRandMax = 0x7FFFFFFF;

    // The generator every random draw of the game uses.
    static Random& shared();

    explicit Random(uint64_t seed = kDefaultSeed, uint64_t stream = kDefaultStream) {
        this->seed(seed, stream);
    }

    // Restarts the sequence of `seed` on `stream` (generators on different streams never share
    // a sequence).
    void seed(uint64_t seed, uint64_t stream = kDefaultStream);
    // A uniformly random unsigned 32-bit integer.
    uint32_t nextU32();
    // A uniformly random integer in [lo, hi], both ends included (lo when hi < lo).
    int uniformInt(int lo, int hi);
    // A uniformly random float in [0, 1).
    float uniformFloat();
    // A uniformly random int in [0, kRandMax], for code written against the C library's rand().
    int rand() { return static_cast<int>(nextU32() >> 1); }

private:
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

}  // namespace engine
