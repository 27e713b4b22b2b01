// Score milestones: each new screen asks for the next one; it shows for 2.0 s once the score
// has reached it; the list gives them up to 9999, above that each doubles, and above 99999 the
// label is drawn smaller. A list ending at or below 9999 keeps its last value and doubles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/run/RunSceneFixture.h"

namespace {

class MilestoneTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        startRun();
        stopCollisions();
    }
    // Passes milestone after milestone with a score far above them; returns the shown texts.
    std::vector<std::string> shownMilestones(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            ui()->displayMileStoneValue(2000000000L);
            EXPECT_TRUE(ui()->milestoneGlow->isVisible());
            shown.push_back(ui()->milestoneLabel->getString());
            advance(2.05);
            EXPECT_FALSE(ui()->milestoneGlow->isVisible());
            EXPECT_TRUE(ui()->isMilestoneReady);
        }
        return shown;
    }
};

TEST_F(MilestoneTest, TheListGivesMilestonesUpTo9999AndThenTheyDouble) {
    const std::vector<std::string> expected = {
        "100 Pts.",   "250 Pts.",   "500 Pts.",   "1000 Pts.",  "1500 Pts.",   "2000 Pts.",
        "3000 Pts.",  "4000 Pts.",  "5000 Pts.",  "6000 Pts.",  "7500 Pts.",   "9000 Pts.",
        "10000 Pts.", "20000 Pts.", "40000 Pts.", "80000 Pts.", "160000 Pts.", "320000 Pts."};
    EXPECT_EQ(shownMilestones(static_cast<int>(expected.size())), expected);
}

TEST_F(MilestoneTest, AboveNinetyNineThousandTheLabelIsDrawnSmaller) {
    shownMilestones(16);  // up to 80000
    EXPECT_FLOAT_EQ(ui()->milestoneLabel->getScale(), 1.0f);
    shownMilestones(1);  // 160000
    EXPECT_FLOAT_EQ(ui()->milestoneLabel->getScale(), 0.8f);
}

TEST_F(MilestoneTest, AMilestoneWaitsForTheScoreAndOnlyOneShowsAtATime) {
    ui()->displayMileStoneValue(99);
    EXPECT_FALSE(ui()->milestoneGlow->isVisible());
    ui()->displayMileStoneValue(100);
    EXPECT_TRUE(ui()->milestoneGlow->isVisible());
    EXPECT_FALSE(ui()->isMilestoneReady);
    ui()->displayMileStoneValue(5000);  // still showing: the next waits
    EXPECT_EQ(ui()->milestoneLabel->getString(), "100 Pts.");
    advance(1.9);
    EXPECT_TRUE(ui()->milestoneGlow->isVisible());
    advance(0.15);
    EXPECT_FALSE(ui()->milestoneGlow->isVisible());
    EXPECT_EQ(ui()->currentMilestone, 250);
}

struct ShortListCase {
    const char* what;
    std::vector<int32_t> list;
    std::vector<int32_t> next;  // the milestones after the first
};

const ShortListCase kShortLists[] = {
    {"ends below 10000", {100, 5000}, {5000, 10000, 20000, 40000}},
    {"a single entry", {300}, {600, 1200, 2400}},
    {"near the largest score", {1500000000}, {INT32_MAX}},
};

TEST_F(MilestoneTest, AListEndingBeforeTenThousandKeepsItsLastValueAndDoubles) {
    for (const ShortListCase& c : kShortLists) {
        SCOPED_TRACE(c.what);
        ui()->milestoneList = c.list;
        ui()->milestoneIndex = 0;
        ui()->currentMilestone = c.list.front();
        std::vector<int32_t> next;
        for (size_t i = 0; i < c.next.size(); ++i) {
            ui()->displayMileStoneValue(2000000000L);
            advance(2.05);
            next.push_back(ui()->currentMilestone);
        }
        EXPECT_EQ(next, c.next);
    }
}

TEST_F(MilestoneTest, EachNewScreenAsksForTheMilestoneWithTheRunsScore) {
    game()->score = 100;
    game()->updatingTheGameProgressValues();
    EXPECT_TRUE(ui()->milestoneGlow->isVisible());
    EXPECT_EQ(ui()->milestoneLabel->getString(), "100 Pts.");
}

}  // namespace
