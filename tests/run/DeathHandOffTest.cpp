// The death hand-off: the score stops at once; one second later the revive popup follows, or
// the game over once five revive popups were shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "run/QZScoreManager.h"
#include "tests/run/RunSceneFixture.h"

namespace {

// Starts the death sequence on a run with CallReviveFunctionAfterDelay and steps frames to see
// what follows and when. The parameterised test presets the number of revives and reads the
// interface's popup flags on both sides of the one-second mark. The other tests put a counter
// under the score tick's key to see it stop, and leave the run halfway through the delay to see
// that the pending popup is dropped.
struct DeathCase {
    int reviveCount;
    const char* expectedPopup;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << "reviveCount " << c.reviveCount; }

const DeathCase kCases[] = {
    {0, "addingRevivePopUp"},
    {4, "addingRevivePopUp"},  // the fifth death still offers a revive
    {5, "addingGameOverPopUp"},
    {6, "addingGameOverPopUp"},
};

class DeathHandOffTest : public RunSceneFixture, public testing::WithParamInterface<DeathCase> {
protected:
    // The popups opened, seen by their flags.
    static std::vector<std::string> popupsOpened() {
        std::vector<std::string> opened;
        // Both flags are read, so two open popups would give two entries and fail the comparison
        // with a single name.
        if (ui()->isRevivePopupOpen) opened.insert(opened.begin(), "addingRevivePopUp");
        if (ui()->isGameOverShown) opened.insert(opened.begin(), "addingGameOverPopUp");
        return opened;
    }
};

TEST_P(DeathHandOffTest, OpensItsPopupOneSecondAfterTheDeath) {
    QZGameScene* scene = startRun();
    ui()->reviveCount = GetParam().reviveCount;
    engine::Log::clear();

    scene->CallReviveFunctionAfterDelay();
    // At 60 frames per second, 59 frames fall just short of the second; the next step completes
    // it.
    step(59);
    EXPECT_TRUE(popupsOpened().empty()) << "a popup before the second was over";
    step();
    EXPECT_EQ(popupsOpened(), std::vector<std::string>{GetParam().expectedPopup});
    step(120);
    EXPECT_EQ(popupsOpened().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RevivesShown, DeathHandOffTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DeathCase>& info) {
                             return "After" + std::to_string(info.param.reviveCount) + "Revives";
                         });

class DeathScoreTest : public RunSceneFixture {};

TEST_F(DeathScoreTest, TheScoreTickStopsAtTheDeath) {
    QZGameScene* scene = startRun();
    int ticks = 0;
    // The counter runs under the score tick's own key, so whatever stops that key at the death
    // stops it too.
    scene->schedule([&ticks](float) { ++ticks; }, QZScoreManager::kScoreTickInterval,
                    QZScoreManager::kScoreTickKey);
    advance(0.5);
    EXPECT_EQ(ticks, 5);

    scene->CallReviveFunctionAfterDelay();
    EXPECT_FALSE(scene->isScheduled(QZScoreManager::kScoreTickKey));
    advance(1.0);
    EXPECT_EQ(ticks, 5);
}

TEST_F(DeathScoreTest, LeavingTheRunDuringTheDelayOpensNothing) {
    // The reference keeps the scene alive after leaveRun, so its actions and children can still be
    // inspected.
    engine::RefPtr<QZGameScene> scene(startRun());
    scene->CallReviveFunctionAfterDelay();
    step(30);
    leaveRun();
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u) << "the delayed popup went with the run";
    advance(1.0);
    EXPECT_EQ(scene->getChildByTag(QZUIManager::kPopupBackdropTag), nullptr);
}

}  // namespace
