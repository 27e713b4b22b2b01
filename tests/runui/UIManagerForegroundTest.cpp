// Returning to the foreground during a run opens the pause popup, unless one is already up.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/run/RunSceneFixture.h"
#include "tests/support/ParamName.h"

namespace {

struct ForegroundCase {
    // opensPopup is the expected outcome. The other two flags are the state the run is put into
    // before the foreground check.
    bool paused, pausePopupOpen, opensPopup;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) {
    *os << "paused " << c.paused << ", pause popup " << c.pausePopupOpen;
}

class UIManagerForegroundTest : public RunSceneFixture, public testing::WithParamInterface<ForegroundCase> {};

TEST_P(UIManagerForegroundTest, OpensThePausePopupOnlyOverARunningGame) {
    startRun();
    // Both flags are written directly, without opening a real popup, so combinations such as an
    // open popup over an unpaused run can be set up too.
    ui()->isGamePaused = GetParam().paused;
    ui()->isPausePopupOpen = GetParam().pausePopupOpen;
    ui()->checkGameEnterBackgroundOrForeground();
    bool shown = QZGameScene::current()->getChildByTag(QZUIManager::kPopupBackdropTag) != nullptr;
    EXPECT_EQ(shown, GetParam().opensPopup);
    // A popup that opens also pauses the run. With {false, true} nothing opens and the run stays
    // unpaused.
    EXPECT_EQ(ui()->isGamePaused, GetParam().paused || GetParam().opensPopup);
}

// These rows are every combination of the two flags, and only false with false opens the popup.
INSTANTIATE_TEST_SUITE_P(States, UIManagerForegroundTest,
                         testing::Values(ForegroundCase{false, false, true},
                                         ForegroundCase{true, false, false},
                                         ForegroundCase{false, true, false},
                                         ForegroundCase{true, true, false}),
                         testsupport::PrintedName());

}  // namespace
