// Returning to the foreground during a run opens the pause popup, unless one is already up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/run/RunSceneFixture.h"

namespace {

struct ForegroundCase {
    bool paused, pausePopupOpen, opensPopup;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) {
    *os << "paused " << c.paused << ", pause popup " << c.pausePopupOpen;
}

class UIManagerForegroundTest : public RunSceneFixture, public testing::WithParamInterface<ForegroundCase> {};

TEST_P(UIManagerForegroundTest, OpensThePausePopupOnlyOverARunningGame) {
    startRun();
    ui()->isGamePaused = GetParam().paused;
    ui()->isPausePopupOpen = GetParam().pausePopupOpen;
    engine::Log::clear();
    ui()->checkGameEnterBackgroundOrForeground();
    std::vector<std::string> expected;
    if (GetParam().opensPopup) expected.push_back("addingPausePopup");
    EXPECT_EQ(pendingUiCalls(), expected);
}

INSTANTIATE_TEST_SUITE_P(States, UIManagerForegroundTest,
                         testing::Values(ForegroundCase{false, false, true},
                                         ForegroundCase{true, false, false},
                                         ForegroundCase{false, true, false},
                                         ForegroundCase{true, true, false}));

}  // namespace
