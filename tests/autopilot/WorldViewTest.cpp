// The autopilot's world view against the real game: every box it predicts for a hazard on the
// walls, 1 to 72 frames ahead, is compared with the box the game shows when that frame comes.
// The run crosses several wall recycles (the walls stand still in a recycle's frame and the
// speed steps up), so a view that assumed a steady scroll would be a frame's scroll off after
// each of them. The hero stands on the left wall; the obstacles hang on the right one.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "autopilot/QZWorldView.h"
#include "run/QZGameManager.h"
#include "run/QZWallManager.h"
#include "tests/autopilot/LiveRun.h"
#include "tests/support/TempDir.h"
#include "tools/sim/WorkerPool.h"

namespace {

constexpr int kFrames = 600;
constexpr int kLookAheads[] = {1, 2, 10, 40, 72};
// Farther than this from every box of its kind, a predicted box is of a hazard that has left;
// they leave only when their wall is recycled, below the screen's bottom edge.
constexpr float kGoneDistance = 200.0f;

struct Prediction {
    int due;
    int tag;
    engine::Rect box;
};

// "<compared> <lost> <recycles> <worst error> <alive|dead>", played in a child process.
std::string playAndCompare(const std::string& folder) {
    LiveRun run;
    std::string error;
    if (!run.start(folder, error)) return "error " + error;
    QZWorldView view;
    std::vector<Prediction> pending;
    long compared = 0, lost = 0;
    int recycles = 0;
    float worst = 0.0f;
    const void* lowerWall = nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
        QZGameManager* game = run.game();
        if (game == nullptr) return "error the run is gone";
        if (lowerWall != nullptr && lowerWall != game->wallManager->lowerLeftWall) ++recycles;
        lowerWall = game->wallManager->lowerLeftWall;
        view.observe(*game);
        std::vector<Prediction> later;
        for (const Prediction& p : pending) {
            if (p.due != frame) {
                later.push_back(p);
                continue;
            }
            float nearest = kGoneDistance;
            for (const QZWorldView::Hazard& seen : view.hazards())
                if (seen.tag == p.tag && seen.box.size == p.box.size)
                    nearest = std::min(nearest, std::fabs(seen.box.origin.x - p.box.origin.x) +
                                                    std::fabs(seen.box.origin.y - p.box.origin.y));
            if (nearest >= kGoneDistance) {
                if (p.box.getMinY() > 0.0f) ++lost;
                continue;
            }
            ++compared;
            worst = std::max(worst, nearest);
        }
        pending.swap(later);
        for (const QZWorldView::Hazard& hazard : view.hazards())
            for (int ahead : kLookAheads)
                pending.push_back(Prediction{frame + ahead, hazard.tag, hazard.boxAt(ahead)});
        run.frame();
    }
    const bool dead = run.heroDead();
    return std::to_string(compared) + " " + std::to_string(lost) + " " + std::to_string(recycles) + " " +
           std::to_string(worst) + " " + (dead ? "dead" : "alive");
}

TEST(WorldViewTest, PredictedBoxesOnTheWallsMeetTheGameAcrossRecycles) {
    testsupport::TempDir folder;
    // Ad boards and cranes on the right wall at each height: none reaches the left wall.
    const sim::Pattern pattern{screenWith({{1, "OS_AB"}, {5, "OS_CR"}}), screenWith({{3, "OS_CR"}}),
                               screenWith({{5, "OS_AB"}, {1, "OS_CR"}}), screenWith({{3, "OS_AB"}})};
    folder.write("PatternDetails.plist", sim::patternFileWith(pattern));
    sim::WorkerPool pool(1);
    const std::string answer = pool.run(
                                       1, [&](std::size_t) { return playAndCompare(folder.path()); },
                                       [](std::size_t, const std::string& why) { return "error " + why; })
                                   .front();
    SCOPED_TRACE(answer);
    ASSERT_NE(answer.rfind("error", 0), 0u);
    std::istringstream fields(answer);
    long compared = 0, lost = 0;
    int recycles = 0;
    float worst = 0.0f;
    std::string hero;
    fields >> compared >> lost >> recycles >> worst >> hero;
    EXPECT_EQ(hero, "alive");
    EXPECT_GE(recycles, 4);
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(lost, 0) << "a box predicted on screen where the game has none";
    // Within rounding: the walls move in whole float steps the view adds up the same way.
    EXPECT_LT(worst, 0.5f) << "a predicted box is off the game's";
}

}  // namespace
