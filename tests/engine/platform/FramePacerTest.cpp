/*
 * Drives a frame pacer with a hand-moved clock, so whole seconds of frames run at once and the
 * step counts come out the same on every run. The tests move the clock, ask the pacer how many
 * fixed-length steps are due, and compare that with exact arithmetic on the time passed. A fresh
 * or restarted pacer owes one step immediately, so a test takes that step before it counts the
 * others. Sleeping goes through the same clock, which lets the deadlines be checked to the
 * nanosecond.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

constexpr int64_t kMillisecond = 1000000;  // nanoseconds
constexpr int64_t kSecond = 1000 * kMillisecond;

// A clock that moves only when told to; sleeping jumps it to the deadline and notes it.
class FakeClock : public engine::MonotonicClock {
public:
    int64_t nowNanoseconds() override { return now; }
    void sleepUntil(int64_t deadline) override {
        sleeps.push_back(deadline);
        // A deadline already past leaves the time alone, so the clock never runs backwards.
        if (deadline > now) now = deadline;
    }
    int64_t now = 5 * kSecond;  // not zero: the pacer must not take the clock's start as its own
    std::vector<int64_t> sleeps;
};

class FramePacerTest : public ::testing::Test {
protected:
    // The steps taken over frames of the given lengths, after the restart's first step.
    std::vector<int> stepsOver(FramePacer& pacer, const std::vector<int64_t>& frameNanoseconds) {
        std::vector<int> steps;
        for (int64_t length : frameNanoseconds) {
            // Time moves before the pacer is asked, so a length of 0 asks again at the same
            // instant; some tests use that to collect the restart's step.
            _clock.now += length;
            steps.push_back(pacer.takeSteps());
        }
        return steps;
    }

    // The fixture is built anew for each test, so time starts at 5 s again, but pacers made within
    // one test share it.
    FakeClock _clock;
};

TEST_F(FramePacerTest, TheFirstFrameStepsAtOnceAndEachStepLengthOfTimeStepsOnce) {
    FramePacer pacer(_clock);
    EXPECT_EQ(pacer.takeSteps(), 1) << "the frame after a restart has something to show";
    EXPECT_EQ(pacer.takeSteps(), 0) << "no time has passed";
    // 1/60 s is not a whole number of nanoseconds: 16,666,666 ns owes nothing yet, one more does.
    _clock.now += 16666666;
    EXPECT_EQ(pacer.takeSteps(), 0);
    _clock.now += 1;
    EXPECT_EQ(pacer.takeSteps(), 1);
}

TEST_F(FramePacerTest, IrregularFramesStepExactlyOncePerSixtiethOfASecondOverall) {
    struct Case {
        const char* what;
        std::vector<int64_t> frames;  // nanoseconds each
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"a steady 60 Hz", {16666667, 16666667, 16666666}, {1, 1, 1}},
        {"120 Hz: every other frame steps", {8333333, 8333334, 8333333, 8333334}, {0, 1, 0, 1}},
        {"jittery frames around the step",
         {15 * kMillisecond, 19 * kMillisecond, 14 * kMillisecond, 19 * kMillisecond},
         {0, 2, 0, 2}},
        {"a slow frame catches up", {50 * kMillisecond, 10 * kMillisecond}, {3, 0}},
        {"short frames add up",
         {5 * kMillisecond, 5 * kMillisecond, 5 * kMillisecond, 5 * kMillisecond},
         {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own pacer on a clock that runs on from the case before.
        FramePacer pacer(_clock);
        ASSERT_EQ(pacer.takeSteps(), 1);
        EXPECT_EQ(stepsOver(pacer, c.frames), c.steps);
        EXPECT_EQ(pacer.getDroppedSteps(), 0);
    }
}

TEST_F(FramePacerTest, AMinuteOfRandomishFramesStepsThreeThousandSixHundredTimes) {
    FramePacer pacer(_clock);
    int64_t steps = pacer.takeSteps() - 1;  // the restart's step is owed by time zero
    int64_t elapsed = 0;
    const int64_t lengths[] = {13 * kMillisecond, 17 * kMillisecond + 123, 16 * kMillisecond,
                               21 * kMillisecond - 7, 16666667};
    // The next length is checked before it is added, so elapsed never passes the minute and the
    // remainder added below is never negative.
    for (int i = 0; elapsed + lengths[i % 5] <= 60 * kSecond; ++i) {
        _clock.now += lengths[i % 5];
        elapsed += lengths[i % 5];
        steps += pacer.takeSteps();
    }
    _clock.now += 60 * kSecond - elapsed;  // to the minute exactly
    steps += pacer.takeSteps();
    EXPECT_EQ(steps, 3600) << "no rounding adds or loses a step";
}

TEST_F(FramePacerTest, AStallIsLetGoBeyondTheCatchUpBoundAndTheRateHoldsAfterIt) {
    FramePacer pacer(_clock);
    ASSERT_EQ(pacer.takeSteps(), 1);
    _clock.now += 2 * kSecond + 5 * kMillisecond;  // 120 steps and a bit
    EXPECT_EQ(pacer.takeSteps(), FramePacer::kDefaultMaxStepsPerFrame);
    EXPECT_EQ(pacer.getDroppedSteps(), 120 - FramePacer::kDefaultMaxStepsPerFrame);
    // The 5 ms within the step are kept: the next step is due 11.67 ms on, not 16.67 ms.
    EXPECT_EQ(stepsOver(pacer, {11 * kMillisecond, kMillisecond}), (std::vector<int>{0, 1}));

    FramePacer two(_clock, 60, 2);
    ASSERT_EQ(two.takeSteps(), 1);
    // 100 ms is six steps: two are taken, four dropped, and none is left over to swell the next
    // frame.
    EXPECT_EQ(stepsOver(two, {100 * kMillisecond, 16666667}), (std::vector<int>{2, 1}));
    EXPECT_EQ(two.getDroppedSteps(), 4);
}

TEST_F(FramePacerTest, ARestartForgetsWhatWasOwed) {
    FramePacer pacer(_clock);
    ASSERT_EQ(pacer.takeSteps(), 1);
    _clock.now += 10 * kMillisecond;
    pacer.restart();
    // Had the 10 ms survived, the 16 ms frame would reach 26 ms and step; counted from the
    // restart, the step comes only at 17 ms.
    EXPECT_EQ(stepsOver(pacer, {0, 16 * kMillisecond, kMillisecond}), (std::vector<int>{1, 0, 1}));
}

TEST_F(FramePacerTest, SleepingEndsWhenTheNextStepIsDueAndNotBefore) {
    FramePacer pacer(_clock);
    const int64_t start = _clock.now;
    pacer.sleepUntilNextStep();
    EXPECT_TRUE(_clock.sleeps.empty()) << "the restart's step is due at once";
    ASSERT_EQ(pacer.takeSteps(), 1);
    _clock.now += 4 * kMillisecond;  // the frame's work
    pacer.sleepUntilNextStep();
    ASSERT_EQ(_clock.sleeps.size(), 1u);
    EXPECT_EQ(_clock.sleeps[0], start + 16666667) << "1/60 s, rounded up to the nanosecond";
    EXPECT_EQ(pacer.takeSteps(), 1);
    for (int frame = 2; frame <= 60; ++frame) {
        pacer.sleepUntilNextStep();
        ASSERT_EQ(pacer.takeSteps(), 1) << "frame " << frame;
    }
    // Deadlines are counted from the start, not from each other: adding 16,666,667 ns sixty times
    // would end 20 ns late.
    EXPECT_EQ(_clock.now, start + kSecond) << "60 sleeps end a second after the start";
}

TEST_F(FramePacerTest, OtherRatesAndBoundsBelowOneAreRaisedToOne) {
    FramePacer pacer(_clock, 0, 0);
    EXPECT_EQ(pacer.getStepsPerSecond(), 1);
    EXPECT_EQ(pacer.getMaxStepsPerFrame(), 1);
    pacer.setStepsPerSecond(30);
    // At 30 steps a second one step lasts 33.33 ms, so 33 ms is too short and 34 ms is enough.
    EXPECT_EQ(stepsOver(pacer, {0, 33 * kMillisecond, kMillisecond}), (std::vector<int>{1, 0, 1}));
}

}  // namespace
