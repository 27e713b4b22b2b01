/*
 * Checks the frame timing statistics in two parts: the percentile helper on plain lists, and a
 * FrameStats object fed by hand. The second test calls start, then framePresented with nanosecond
 * timestamps and step counts, adds one logic time and one present time, and reads back the
 * counters, the intervals and the text report. No real clock is read, so the expected numbers are
 * fixed.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/FrameStats.h"

namespace {

using desktop::FrameStats;

TEST(FrameStatsTest, PercentilesAreNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    // Nearest rank picks a member of the sorted list and never interpolates: of 100 values, p5 is
    // the 5th smallest, here 5.
    FrameStats::Spread spread = FrameStats::spreadOf(hundred);
    EXPECT_EQ(spread.median, 50);
    EXPECT_EQ(spread.p5, 5);
    EXPECT_EQ(spread.p95, 95);
    EXPECT_EQ(spread.p99, 99);
    FrameStats::Spread one = FrameStats::spreadOf({7.0});
    EXPECT_EQ(one.p5, 7.0);
    EXPECT_EQ(one.p99, 7.0);
    EXPECT_EQ(FrameStats::spreadOf({}).median, 0.0);
}

TEST(FrameStatsTest, IntervalsAreBetweenPresentsAndTheShareCountsThoseNearTheStep) {
    FrameStats stats;
    stats.start();
    const int64_t presents[] = {0, 16000000, 33000000, 55000000, 71000000};  // 16, 17, 22 and 16 ms
    const int steps[] = {1, 1, 0, 2, 1};  // the third showed the last state again
    for (std::size_t i = 0; i < std::size(presents); ++i) stats.framePresented(presents[i], steps[i]);
    EXPECT_EQ(stats.getFramesPresented(), 5u) << "every present counts, also one with no new step";
    EXPECT_EQ(stats.getRepeatedPresents(), 1u);
    EXPECT_EQ(stats.getCatchUpPresents(), 1u);
    ASSERT_EQ(stats.getIntervals().size(), 4u);
    EXPECT_DOUBLE_EQ(stats.getIntervals()[2], 0.022);
    // The step is 16.67 ms: 16, 17 and 16 lie within 2 ms of it and 22 does not, so 3 of 4.
    EXPECT_DOUBLE_EQ(stats.shareNear(1.0 / 60.0), 0.75);
    stats.logicTimed(500000);
    stats.presentTimed(250000);
    std::string report = stats.report(1.0 / 60.0, "sleeping", 3);
    EXPECT_NE(report.find("5 frames presented (1 with no new step, 1 with more than one), paced by sleeping, "
                          "3 steps dropped"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("within 2 ms of 16.67 ms: 75.0 %"), std::string::npos) << report;
    EXPECT_NE(report.find("logic + draw list (ms per frame): median 0.500"), std::string::npos) << report;
    EXPECT_NE(report.find("present (ms per frame): median 0.250"), std::string::npos) << report;
}

}  // namespace
