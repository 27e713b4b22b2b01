/*
 * Pins down the random generator from several sides: repeatable sequences per seed, agreement with
 * the PCG32 reference output, and the bounds and spread of the derived int and float draws. The
 * seeds are fixed, so a run gives the same numbers each time. One generator is shared by the whole
 * process, and the test that reseeds it puts the default seed back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/services/Random.h"

namespace {

using engine::Random;

// Advances the generator by n steps, so a second call continues the sequence unless the generator
// is reseeded in between.
std::vector<uint32_t> draws(Random& random, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.nextU32());
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(7), b(7), c(8);
    std::vector<uint32_t> first = draws(a, 64);
    EXPECT_EQ(first, draws(b, 64));
    EXPECT_NE(first, draws(c, 64));
    // Reseeding must discard the 64 draws already made and start over.
    a.seed(7);
    EXPECT_EQ(draws(a, 64), first);
}

TEST(RandomTest, TheSequenceIsPcg32) {
    // The published reference output of PCG32 seeded with 42 on stream 54: it pins the
    // generator, so runs recorded on one build replay on another.
    Random random(42, 54);
    EXPECT_EQ(draws(random, 6), (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293,
                                                       0xbfa4784b, 0xcbed606e}));
}

TEST(RandomTest, TheSharedGeneratorIsReseedable) {
    Random::shared().seed(99);
    std::vector<uint32_t> first = draws(Random::shared(), 8);
    Random::shared().seed(99);
    EXPECT_EQ(draws(Random::shared(), 8), first);
    Random reference(99);
    EXPECT_EQ(draws(reference, 8), first);
    // The shared generator outlives this test, so leaving seed 99 in place would affect whoever
    // draws next.
    Random::shared().seed(Random::kDefaultSeed);
}

TEST(RandomTest, UniformIntCoversItsRangeInclusively) {
    Random random(1);
    struct Range {
        int lo, hi;
    };
    for (Range r : {Range{4, 8}, Range{5, 5}, Range{-3, 2}, Range{0, 1}}) {
        // One counter per possible value: 4 to 8 gives 5 slots, and v = 6 lands in slot 2.
        std::vector<int> seen(static_cast<std::size_t>(r.hi - r.lo + 1), 0);
        for (int i = 0; i < 2000; ++i) {
            int v = random.uniformInt(r.lo, r.hi);
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            ++seen[static_cast<std::size_t>(v - r.lo)];
        }
        // Each value must reach more than half its fair share. For 4 to 8 that is 2000 / 5 / 2, so
        // more than 200 hits.
        for (int count : seen) EXPECT_GT(count, 2000 / static_cast<int>(seen.size()) / 2);
    }
    // Reversed bounds answer the first argument.
    EXPECT_EQ(random.uniformInt(9, 3), 9);
    int extreme = random.uniformInt(INT_MIN, INT_MAX);  // the whole range must not overflow
    (void)extreme;
}

TEST(RandomTest, FloatsAndRandStayInTheirRanges) {
    Random random(3);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        float f = random.uniformFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
        int r = random.rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, Random::kRandMax);
    }
    // With 10000 draws, an even spread comes very close to both ends, so a generator stuck in the
    // middle fails here.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

}  // namespace
