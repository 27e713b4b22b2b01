#include <gtest/gtest.h>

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

}  // namespace
