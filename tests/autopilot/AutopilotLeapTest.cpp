// The leap the autopilot learns from watching its own taps: a super blast that begins while
// the hero is in the air (the third monkey killed by a leap starts one) carries him off for
// seconds; learnt as the leap's path, it would have the model see a leap of hundreds of frames
// through the middle of the shaft, and misjudge every later leap from that wall.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "autopilot/QZAutopilot.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "tests/autopilot/LiveRun.h"
#include "tests/support/TempDir.h"
#include "tools/sim/WorkerPool.h"
#include "world/QZPowerUpManger.h"

namespace {

constexpr int kFrames = 1800;
// A leap takes two halves of `kHalfLeapFrames` and the landing frame; one or two frames of
// the engine's rounding either way.
constexpr int kLongestLeap = 2 * QZHeroPath::kHalfLeapFrames + 2;

const QZCharacterSprite& hero() { return *QZGameScene::current()->characterManager->character; }

// "<super blast begun in the air> <landed after it> <leap frames from the left wall>".
std::string leapThroughAPowerUp(const std::string& folder) {
    LiveRun run;
    std::string error;
    if (!run.start(folder, error)) return "error " + error;
    QZAutopilot autopilot;
    bool tapped = false, begunInAir = false, landedAfter = false;
    for (int frame = 0; frame < kFrames && !run.heroDead(); ++frame) {
        const bool tap = autopilot.decide();
        tapped = tapped || tap;
        QZPowerUpManger& powerUps = *run.game()->powerUpManager;
        if (tapped && !begunInAir && !hero().isOnWall) {
            powerUps.activateSuperBlastMeterPowerUp();
            begunInAir = powerUps.superBlastActive;
        }
        if (begunInAir && !powerUps.superBlastActive && hero().isOnWall) landedAfter = true;
        run.frame(tap);
    }
    return std::to_string(begunInAir) + " " + std::to_string(landedAfter) + " " +
           std::to_string(autopilot.heroPath().leapFrames(true));
}

TEST(AutopilotLeapTest, APowerUpBegunInTheAirIsNotLearntAsTheLeap) {
    testsupport::TempDir folder;
    // An ad board on the left wall makes the first tap; the right wall stays clear.
    const sim::Pattern pattern{screenWith({}), screenWith({{2, "OS_AB"}}), screenWith({}), screenWith({})};
    folder.write("PatternDetails.plist", sim::patternFileWith(pattern));
    sim::WorkerPool pool(1);
    const std::string answer = pool.run(
                                       1, [&](std::size_t) { return leapThroughAPowerUp(folder.path()); },
                                       [](std::size_t, const std::string& why) { return "error " + why; })
                                   .front();
    SCOPED_TRACE(answer);
    ASSERT_NE(answer.rfind("error", 0), 0u);
    std::istringstream fields(answer);
    int begunInAir = 0, landedAfter = 0, leapFrames = 0;
    fields >> begunInAir >> landedAfter >> leapFrames;
    ASSERT_EQ(begunInAir, 1) << "the super blast did not begin in the air";
    EXPECT_EQ(landedAfter, 1);
    EXPECT_GE(leapFrames, 2 * QZHeroPath::kHalfLeapFrames - 2);
    EXPECT_LE(leapFrames, kLongestLeap);
}

}  // namespace
