// A kept plan decides as a fresh one would: an autopilot that keeps its plans while the world
// goes as foreseen and one that plans afresh every frame watch the same run of the shipped
// patterns (shields, flashing cameras, moving hazards and recycles among them) and must ask
// for the same tap in every frame, while the first plans afresh in only a few of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "autopilot/QZAutopilot.h"
#include "tests/autopilot/LiveRun.h"
#include "tests/support/TempDir.h"
#include "tools/sim/WorkerPool.h"

namespace {

constexpr int kFrames = 2 * 60 * 60;  // two minutes: through Easy into Medium

// "<frames played> <frames the two disagreed> <fresh plans of the keeper> <its decisions>".
std::string playSideBySide(const std::string& folder) {
    LiveRun run;
    std::string error;
    if (!run.start(folder, error)) return "error " + error;
    QZAutopilot keeper;
    QZAutopilot::Options everyFrame;
    everyFrame.replanFrames = 0;
    QZAutopilot planner(everyFrame);
    int frames = 0, disagreements = 0;
    for (; frames < kFrames && !run.heroDead(); ++frames) {
        const bool tap = keeper.decide();
        if (planner.decide() != tap) ++disagreements;
        run.frame(tap);
    }
    std::ostringstream answer;
    answer << frames << ' ' << disagreements << ' ' << keeper.plans() << ' ' << keeper.decisions();
    return answer.str();
}

TEST(AutopilotPlanTest, AKeptPlanAsksForTheTapsAFreshPlanWould) {
    testsupport::TempDir folder;  // no pattern override: the shipped patterns
    sim::WorkerPool pool(1);
    const std::string answer = pool.run(
                                       1, [&](std::size_t) { return playSideBySide(folder.path()); },
                                       [](std::size_t, const std::string& why) { return "error " + why; })
                                   .front();
    SCOPED_TRACE(answer);
    ASSERT_NE(answer.rfind("error", 0), 0u);
    std::istringstream fields(answer);
    long frames = 0, disagreements = 0, plans = 0, decisions = 0;
    fields >> frames >> disagreements >> plans >> decisions;
    EXPECT_EQ(frames, kFrames) << "the hero died: the run did not cover what it should";
    EXPECT_EQ(disagreements, 0);
    EXPECT_LT(plans * 4, decisions) << "plans were not kept";
}

}  // namespace
