// The analytics events a run sends at its start and at a death.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/services/Clock.h"
#include "run/QZCHaracterManager.h"
#include "run/QZWallManager.h"
#include "tests/run/RunBridgeFixture.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Each test starts a run, empties the recorded calls with takeEvents() where the start's event
// would be in the way, and checks the text of what follows. The clock is shared by the process, so
// TearDown() puts the system clock back for the next test.
class RunAnalyticsTest : public RunBridgeFixture {
protected:
    void TearDown() override {
        engine::Clock::useSystemClock();
        RunBridgeFixture::TearDown();
    }
};

TEST_F(RunAnalyticsTest, TheFirstRunOfAnInstallationReportsTheTutorialRunAndNoRunStart) {
    startRun();
    std::vector<std::string> events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], StartsWith("First_Run, "));
    EXPECT_THAT(events[0],
                HasSubstr("=Action:TapScreentojump=Revive_type:NULL=Revive_Number:0=Revive_value:NULL"
                          "=Obstacle_type:NULL="));
}

// The tutorial run's first event is sent while the run is built, before it is entered: its run
// time still counts from this run, whatever start the last run (or none) left behind.
TEST_F(RunAnalyticsTest, TheTutorialRunsStartEventCountsItsTimeFromThisRun) {
    constexpr double kNow = 1700000000.0;
    engine::Clock::setManualTime(kNow);
    // Two stale stamps: none, and one from 300 s ago. Counting from them would report about
    // 1700000000 or 300 instead of 0.
    for (int32_t leftBehind : {0, static_cast<int32_t>(kNow) - 300}) {
        SCOPED_TRACE(leftBehind);
        QZMainDataManager::sharedManager()->runStartTime = leftBehind;
        settings::ShouldDisplayTutorial.set(true);
        startRun();
        std::vector<std::string> events = takeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_THAT(events[0], HasSubstr("=Action:Run_Starts="));
        EXPECT_THAT(events[0], HasSubstr("=First_Run_Time:0="));
    }
}

TEST_F(RunAnalyticsTest, ALaterRunReportsItsStartWithTheNumberBeforeItWasCounted) {
    settings::IsTutorialEnded.set(true);
    settings::Run_Number.set(7);
    startRun();
    std::vector<std::string> events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], StartsWith("Run_start, "));
    EXPECT_THAT(events[0], HasSubstr("=Run_Number:7="));
    EXPECT_THAT(events[0], HasSubstr("=Current character_piece:Velmaro=Action:Run_Starts=Attempt type:New"));
    // The event carries the 7 and the counter then moves to 8, so the start is reported before the
    // run is counted.
    EXPECT_EQ(settings::Run_Number.get(), 8);
}

TEST_F(RunAnalyticsTest, ADeathThatOffersARevivalReportsTheRunsEnd) {
    settings::IsTutorialEnded.set(true);
    QZGameScene* scene = startRun();
    takeEvents();
    // Four revivals still allow another offer; with five, as in the last test, the run ends and no
    // event is sent.
    ui()->reviveCount = 4;
    scene->CallReviveFunctionAfterDelay();
    advance(1.0);
    std::vector<std::string> events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0], StartsWith("Run_end_and_revive, "));
    // The counter started at 0 and this run raised it to 1, so the end event carries the number
    // after counting, unlike the start event.
    EXPECT_THAT(events[0], HasSubstr("=Run_Number:1="));
    EXPECT_THAT(events[0], HasSubstr("=Action:Runend="));
    EXPECT_THAT(events[0], HasSubstr("=Revive type:NULL=Revive Number:4=Revive value:NULL="));
}

// The run's end reports the speed the walls had when the hero died: on a first death (nothing
// saved yet) and after an older save of a pause at a lower speed alike.
TEST_F(RunAnalyticsTest, TheRunsEndReportsTheSpeedTheWallsHadAtTheDeath) {
    settings::IsTutorialEnded.set(true);
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "after a pause at the start speed" : "first death");
        QZGameScene* scene = startRun();
        stopCollisions();
        if (pausedBefore) {
            ui()->addingPausePopup();
            ui()->onClickOfResumeBtn();
        }
        game()->wallManager->wallSpeed = 14.5f;
        step();
        takeEvents();
        scene->characterManager->isCharacterDead = true;
        scene->CallReviveFunctionAfterDelay();
        advance(1.0);
        std::vector<std::string> events = takeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_THAT(events[0], HasSubstr("=Action:Runend=Player_Speed:14.500000="));
    }
}

// The run's time counts from the stamp taken when it was entered, on either side of the 32-bit
// clock wraps (2038 and 2106) as well as today.
TEST_F(RunAnalyticsTest, TheRunsTimeIsRightPastThe32BitClockLimits) {
    settings::IsTutorialEnded.set(true);
    // With 12 s added, 2147483640 passes 2^31 (2147483648) and 4294967290 passes 2^32 (4294967296)
    // during the run. The values 2147483653 and 4294967302 start just beyond those limits.
    for (double start : {1700000000.0, 2147483640.0, 2147483653.0, 4294967290.0, 4294967302.0}) {
        SCOPED_TRACE(start);
        // Set before startRun(), because the stamp is taken when the run is entered.
        engine::Clock::setManualTime(start);
        QZGameScene* scene = startRun();
        stopCollisions();
        EXPECT_EQ(QZMainDataManager::sharedManager()->runStartTime, engine::Clock::stampOf(start));
        takeEvents();
        // The length of the run is put on the manual clock. The second of frames run below must
        // not add to it: the event says 12, not 13.
        engine::Clock::advance(12.0);
        ui()->reviveCount = 4;
        scene->CallReviveFunctionAfterDelay();
        advance(1.0);
        std::vector<std::string> events = takeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_THAT(events[0], HasSubstr("=Run_Time:12="));
    }
}

TEST_F(RunAnalyticsTest, ADeathThatEndsTheRunReportsNothingHere) {
    QZGameScene* scene = startRun();
    // Drops the start's own event, so the empty list at the end speaks for the death alone.
    takeEvents();
    ui()->reviveCount = 5;
    scene->CallReviveFunctionAfterDelay();
    advance(1.0);
    EXPECT_TRUE(takeEvents().empty());
}

}  // namespace
