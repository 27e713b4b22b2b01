// getRandomNumberBetween: closed ranges, a single value, a range given backwards, the extremes.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/services/Random.h"
#include "tests/support/ParamName.h"
#include "world/QZRandomNumber.h"

namespace {

// Enough draws that each value of a five-value range is practically sure to turn up: a uniform
// draw misses a given one 2000 times running with probability 0.8 to the power 2000.
constexpr int kDraws = 2000;

struct RangeCase {
    int low, high;
    std::set<int> expected;  // every value drawn, and nothing else
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.low << ".." << c.high; }

class RandomNumberTest : public testing::TestWithParam<RangeCase> {
protected:
    // The generator is shared, so each case starts it from the same seed and does not depend on
    // what earlier tests drew.
    void SetUp() override { engine::Random::shared().seed(engine::Random::kDefaultSeed); }
};

TEST_P(RandomNumberTest, DrawsEveryValueOfTheRangeAndNothingElse) {
    std::set<int> drawn;
    for (int i = 0; i < kDraws; ++i) drawn.insert(getRandomNumberBetween(GetParam().low, GetParam().high));
    EXPECT_EQ(drawn, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomNumberTest,
                         testing::Values(RangeCase{4, 8, {4, 5, 6, 7, 8}}, RangeCase{5, 5, {5}},
                                         RangeCase{-2, 1, {-2, -1, 0, 1}}, RangeCase{8, 4, {4, 5, 6, 7, 8}}),
                         testsupport::PrintedName());  // backwards: the same range

TEST(RandomNumberExtremesTest, TheWholeIntRangeNeitherDividesByZeroNorOverflows) {
    engine::Random::shared().seed(engine::Random::kDefaultSeed);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        // The range holds 2^32 values, a count that does not fit in a 32-bit int: high - low + 1
        // worked out in int would overflow.
        int value = getRandomNumberBetween(INT_MIN, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(getRandomNumberBetween(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(getRandomNumberBetween(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomNumberExtremesTest, ASeededGeneratorRepeatsTheDraws) {
    engine::Random::shared().seed(42);
    int first[8];
    for (int& value : first) value = getRandomNumberBetween(0, 1000);
    engine::Random::shared().seed(42);
    for (int value : first) EXPECT_EQ(getRandomNumberBetween(0, 1000), value);
}

}  // namespace
