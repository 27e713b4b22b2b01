// The Back key during a run: what it asks of the run's interface in each of its states.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "tests/run/RunSceneFixture.h"

namespace {

constexpr const char* kBackLogLine =
    "---------------***************  android back button pressed-------------";

// The interface's state before the key, and what the key must ask for.
struct BackCase {
    const char* name;
    bool videoPending, paused, pausePopup, gameOver, revivePopup, notEnoughHearts;
    const char* expectedCall;  // "" when nothing is asked
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

// Giving up (onClickSkipBtn) goes on to the game over.
constexpr const char* kGiveUpReaches = "addingGameOverPopUp";
constexpr const char* kGoesHome = "onClickOfHomeBtn";

const BackCase kCases[] = {
    {"RunningPauses", false, false, false, false, false, false, "addingPausePopup"},
    {"PausedResumes", false, true, true, false, false, false, "onClickOfResumeBtn"},
    {"GameOverGoesHome", false, true, false, true, false, false, kGoesHome},
    {"RevivePopupGivesUp", false, true, false, false, true, false, kGiveUpReaches},
    {"NotEnoughHeartsGivesUp", false, true, false, false, false, true, kGiveUpReaches},
    {"PausePopupBeforeGameOver", false, true, true, true, false, false, "onClickOfResumeBtn"},
    {"GameOverBeforeRevive", false, true, false, true, true, false, kGoesHome},
    {"PausedWithoutPopupDoesNothing", false, true, false, false, false, false, ""},
    {"ReviveVideoSwallowsIt", true, true, false, false, true, false, ""},
    {"VideoPendingWhileRunningSwallowsIt", true, false, false, false, false, false, ""},
};

class BackKeyTest : public RunSceneFixture, public testing::WithParamInterface<BackCase> {
protected:
    // What the key asked for, seen in the state it leaves: the pause popup opened or closed,
    // the game over shown, home chosen as the next scene. The home scene, once made, no
    // longer leaves the run in the registry: `run` is the run's.
    static std::vector<std::string> asked(const BackCase& c, const QZUIManager* run) {
        std::vector<std::string> calls;
        if (run->isPausePopupOpen && !c.pausePopup) calls.push_back("addingPausePopup");
        if (!run->isPausePopupOpen && c.pausePopup) calls.push_back("onClickOfResumeBtn");
        if (run->isGameOverShown && !c.gameOver) calls.push_back(kGiveUpReaches);
        if (registry()->previousSceneName == "Game_Scene") calls.push_back(kGoesHome);
        return calls;
    }
};

TEST_P(BackKeyTest, AsksTheInterfaceForWhatItsStateCallsFor) {
    const BackCase& c = GetParam();
    // Held here: Back may leave the run (home), which releases it and its interface.
    engine::RefPtr<QZGameScene> scene(startRun());
    engine::RefPtr<QZUIManager> run(ui());
    if (c.pausePopup) run->addingPausePopup();
    run->isVideoRequestPending = c.videoPending;
    run->isGamePaused = c.paused;
    run->isGameOverShown = c.gameOver;
    run->isRevivePopupOpen = c.revivePopup;
    run->isNotEnoughHeartsPopupOpen = c.notEnoughHearts;
    registry()->previousSceneName = "";
    engine::Log::clear();

    pressBack();

    EXPECT_TRUE(engine::Log::contains(kBackLogLine));
    std::vector<std::string> expected;
    if (*c.expectedCall) expected.push_back(c.expectedCall);
    EXPECT_EQ(asked(c, run), expected);
    bool gaveUp = c.expectedCall == kGiveUpReaches;
    bool wentHome = c.expectedCall == kGoesHome;  // going home closes the revive popup too
    EXPECT_EQ(run->isRevivePopupOpen, c.revivePopup && !gaveUp && !wentHome);
    EXPECT_EQ(run->isNotEnoughHeartsPopupOpen, c.notEnoughHearts && !gaveUp);
    bool resumed = c.expectedCall == std::string("onClickOfResumeBtn");
    bool paused = c.expectedCall == std::string("addingPausePopup");
    EXPECT_EQ(run->isGamePaused, (c.paused && !resumed) || paused);
    EXPECT_EQ(scene->getChildByTag(QZUIManager::kPopupBackdropTag) != nullptr,
              (c.pausePopup && !resumed) || paused);
}

INSTANTIATE_TEST_SUITE_P(States, BackKeyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BackCase>& info) { return info.param.name; });

class OtherKeysTest : public RunSceneFixture {};

TEST_F(OtherKeysTest, AreIgnored) {
    startRun();
    engine::Log::clear();
    for (engine::KeyCode key : {engine::KeyCode::Enter, engine::KeyCode::Space, engine::KeyCode::Other}) {
        director()->getEventDispatcher()->queueKeyPressed(key);
        director()->getEventDispatcher()->queueKeyReleased(key);
    }
    step();
    EXPECT_FALSE(engine::Log::contains(kBackLogLine));
    EXPECT_FALSE(ui()->isPausePopupOpen);
}

TEST_F(OtherKeysTest, BackOutsideARunReachesNoRun) {
    startRun();
    leaveRun();
    engine::Log::clear();
    pressBack();
    EXPECT_FALSE(engine::Log::contains(kBackLogLine));
}

}  // namespace
