/*
 * Feeds known values and present times to FrameStats and checks the percentiles, the intervals and
 * the text of the report.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/FrameStats.h"

namespace {

using desktop::FrameStats;

TEST(FrameStatsTest, PercentilesAreNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    FrameStats::Spread spread = FrameStats::spreadOf(hundred);
    // Nearest rank picks an existing value: the 50th of 1..100 is 50, where averaging the middle
    // pair would give 50.5.
    EXPECT_EQ(spread.median, 50);
    EXPECT_EQ(spread.p5, 5);
    EXPECT_EQ(spread.p95, 95);
    EXPECT_EQ(spread.p99, 99);
    FrameStats::Spread one = FrameStats::spreadOf({7.0});
    EXPECT_EQ(one.p5, 7.0);
    EXPECT_EQ(one.p99, 7.0);
    // No values give zeros, so a report without frames needs no special case.
    EXPECT_EQ(FrameStats::spreadOf({}).median, 0.0);
}

TEST(FrameStatsTest, IntervalsAreBetweenPresentsAndTheShareCountsThoseNearTheStep) {
    FrameStats stats;
    stats.start();
    const int64_t presents[] = {0, 16000000, 33000000, 55000000, 71000000};  // 16, 17, 22 and 16 ms
    for (int64_t at : presents) stats.framePresented(at);
    EXPECT_EQ(stats.getFramesPresented(), 5u);
    ASSERT_EQ(stats.getIntervals().size(), 4u);
    EXPECT_DOUBLE_EQ(stats.getIntervals()[2], 0.022);
    // 16, 17 and 16 ms lie within 2 ms of 16.67 and 22 ms does not: 3 of 4. Five presents make
    // only four intervals.
    EXPECT_DOUBLE_EQ(stats.shareNear(1.0 / 60.0), 0.75);
    stats.logicTimed(500000);
    std::string report = stats.report(1.0 / 60.0, "sleep", 3);
    EXPECT_NE(report.find("5 frames presented, paced by sleep, 3 steps dropped"), std::string::npos)
        << report;
    EXPECT_NE(report.find("within 2 ms of 16.67 ms: 75.0 %"), std::string::npos) << report;
    EXPECT_NE(report.find("logic + draw list (ms per frame): median 0.500"), std::string::npos) << report;
}

}  // namespace
