#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/services/Clock.h"

namespace {

using engine::Clock;

class ClockTest : public testing::Test {
protected:
    void TearDown() override { Clock::useSystemClock(); }
};

TEST_F(ClockTest, TheSystemClockIsSecondsSinceTheEpoch) {
    double now = Clock::now();
    EXPECT_GT(now, 1.7e9);  // later than 2023
    EXPECT_NEAR(now, Clock::systemNow(), 5.0);
}

TEST_F(ClockTest, AManualClockMovesOnlyWhenAdvanced) {
    Clock::setManualTime(1000.0);
    EXPECT_EQ(Clock::now(), 1000.0);
    Clock::advance(2.5);
    EXPECT_EQ(Clock::now(), 1002.5);
    Clock::setSource([] { return 42.0; });
    EXPECT_EQ(Clock::now(), 42.0);
    Clock::advance(1.0);  // leaves the replaced source for a manual clock at its time
    EXPECT_EQ(Clock::now(), 43.0);
    Clock::useSystemClock();
    EXPECT_GT(Clock::now(), 1.7e9);
}

// Stamps keep the low 32 bits of the whole seconds, so they are defined for every clock, and a
// span between two stamps is right across the wraps.
TEST(ClockStamps, KeepTheLow32BitsOfTheWholeSeconds) {
    struct Case {
        double seconds;
        int32_t stamp;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (Case c :
         {Case{1700000000.75, 1700000000}, Case{2147483647.0, 2147483647},
          Case{2147483648.0, -2147483647 - 1}, Case{2147483653.5, -2147483643}, Case{4294967296.0, 0},
          Case{4294967303.0, 7}, Case{-1.5, -2}, Case{1e30, 0}, Case{nan, 0}, Case{inf, 0}, Case{-inf, 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Clock::stampOf(c.seconds), c.stamp);
    }
    EXPECT_EQ(Clock::stampSpan(Clock::stampOf(2147483640.0), Clock::stampOf(2147483660.0)), 20);
    EXPECT_EQ(Clock::stampSpan(Clock::stampOf(4294967290.0), Clock::stampOf(4294967302.0)), 12);
    EXPECT_EQ(Clock::stampSpan(100, 40), -60);
}

TEST_F(ClockTest, TheSecondsSinceAStampFollowTheInstalledClock) {
    Clock::setManualTime(2147483600.0);
    const int32_t launched = Clock::nowStamp();
    Clock::advance(100.0);  // past 2^31 seconds
    EXPECT_LT(Clock::nowStamp(), 0);
    EXPECT_EQ(Clock::secondsSinceStamp(launched), 100);
}

}  // namespace
