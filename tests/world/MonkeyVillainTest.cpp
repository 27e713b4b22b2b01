// The monkey's patrol and defeat, the villain's defeat, and the sliding brick.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/RefPtr.h"
#include "runui/QZSoundManager.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZMonkeyObstacle.h"
#include "world/QZSlidingObstacle.h"
#include "world/QZVillainObstacle.h"

namespace {

// Each test starts with one monkey already placed and its starting height recorded, since the
// patrol height is worked out from that height.
class MonkeyTest : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        obstacles()->addingMonkeyObstacle(engine::Vec2(1.0f, 0.5f));
        monkey = dynamic_cast<QZMonkeyObstacle*>(obstacles()->obstacles[0]);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(monkey, nullptr);
        startY = monkey->getPositionY();
    }
    // The patrol point at a fraction of the visible width. With origin 0 and width 1000, 0.85
    // gives x 850. The height is the same for both ends, so the patrol is level once he has
    // reached it.
    engine::Vec2 turn(float fraction) const {
        return engine::Vec2(origin().x + fraction * visible().width,
                            QZMonkeyObstacle::kPatrolYFactor * startY);
    }

    QZMonkeyObstacle* monkey = nullptr;
    float startY = 0.0f;
};

TEST_F(MonkeyTest, ItPatrolsToAndFroTurningAtEachEnd) {
    EXPECT_EQ(monkey->getTag(), QKObstacleManager::kMonkeyTag);
    EXPECT_TRUE(monkey->isJumpDefeatable);
    EXPECT_EQ(monkey->getScaleX(), -1.0f);
    struct Sample {
        double at;
        float x;  // fraction of the visible width
        float scaleX;
    };
    // Each leg takes one second: the odd seconds find him at 0.85 and the even ones at 0.05. The
    // scale is the one he has after turning there. The second pair repeats the first, which shows
    // that the patrol loops.
    const Sample samples[] = {
        {1.0, 0.85f, 1.0f}, {2.0, 0.05f, -1.0f}, {3.0, 0.85f, 1.0f}, {4.0, 0.05f, -1.0f}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        // The sample times count from the start, but advance takes a duration, so only the
        // difference is passed on.
        advance(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(monkey->getPositionX(), turn(sample.x).x, 1e-3) << "at " << sample.at << " s";
        EXPECT_NEAR(monkey->getPositionY(), turn(sample.x).y, 1e-3) << "at " << sample.at << " s";
        EXPECT_EQ(monkey->getScaleX(), sample.scaleX) << "at " << sample.at << " s";
    }
}

TEST_F(MonkeyTest, ADefeatedMonkeyLeavesTheListScoresTwentyAndKeepsPatrolling) {
    int scoreBefore = game()->score;
    monkey->monkeyCollideWithVelmaro();
    EXPECT_FALSE(obstacles()->obstacles.contains(monkey));
    EXPECT_EQ(game()->score - scoreBefore, QZMonkeyObstacle::kDefeatPoints);
    EXPECT_EQ(plays(QZSoundManager::kMonkeyKill), 1u);
    EXPECT_EQ(monkey->getChildByTag(QZMonkeyObstacle::kSkeletonTag), nullptr);
    // The defeat leaves the patrol running: one second later he is at the first turning point,
    // just as an undefeated monkey would be.
    advance(1.0);
    EXPECT_NEAR(monkey->getPositionX(), turn(0.85f).x, 1e-3);
    // Two levels up, because the platform stands between him and the wall.
    EXPECT_EQ(monkey->getParent()->getParent(), walls()->upperLeftWall) << "on its platform";
}

TEST_F(ObstacleFixture, ADefeatedVillainShowsItsHitEffectResetsTheTrackersAndScoresNothing) {
    obstacles()->addingVillainObstacle(engine::Vec2(0.0f, 0.5f));
    auto* villain = dynamic_cast<QZVillainObstacle*>(obstacles()->obstacles[0]);
    ASSERT_NE(villain, nullptr);
    // Starts above zero so that the reset at the end can be seen.
    obstacles()->paparazziTrackerCount = 1;
    int scoreBefore = game()->score;
    villain->villainCollideWithVelmaro();
    EXPECT_FALSE(obstacles()->obstacles.contains(villain));
    // The skeleton is hidden, not removed, and the hit effect is added as a child of the villain,
    // so he has to stay a node after leaving the list.
    EXPECT_FALSE(villain->villainSkeleton->isVisible());
    EXPECT_NE(villain->getChildByTag(QZVillainObstacle::kHitEffectTag), nullptr);
    EXPECT_EQ(plays(QZSoundManager::kPunch), 1u);
    EXPECT_EQ(game()->score, scoreBefore);
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 0);
}

struct SlideCase {
    float x;  // pattern position
    float wallSpeed;
};

class SlidingObstacleTest : public ObstacleFixture, public testing::WithParamInterface<SlideCase> {};

TEST_P(SlidingObstacleTest, TheBrickFallsOnePointThreeTimesTheWallSpeedAndGoesBelowMinusHundred) {
    walls()->wallSpeed = GetParam().wallSpeed;
    obstacles()->addingTheSlidingObstacle(engine::Vec2(GetParam().x, 0.5f));
    ASSERT_EQ(obstacles()->slidingObstacles.size(), 1u);
    // Keeps the brick alive after the list and the run have let go of it, so that its parent can
    // still be read at the end.
    engine::RefPtr<QZSlidingObstacle> brick = obstacles()->slidingObstacles[0];
    EXPECT_EQ(brick->getParent(), run);
    // Pattern x 0 is measured from the left edge and the other values from the right. With origin
    // 0, a visible width of 1000 and walls 100 wide, the results are 80 and 770.
    const float expectedX = GetParam().x == 0.0f ? origin().x + 0.8f * game()->wallWidth
                                                 : visible().width + origin().x - 2.3f * game()->wallWidth;
    EXPECT_EQ(brick->getPosition(), engine::Vec2(expectedX, 1500.0f));

    const float perFrame = QZSlidingObstacle::kSpeedFactor * GetParam().wallSpeed;
    step();
    EXPECT_NEAR(brick->getPositionY(), 1500.0f - perFrame, 1e-3);
    // At wall speed 12 the brick falls 15.6 a frame, and 1600 / 15.6 = 102.6 rounds up to 103
    // frames. After 102 it is at -91.2, still above the limit, and after 103 it is at -106.8.
    const int framesToLeave = static_cast<int>(std::ceil((1500.0f + 100.0f) / perFrame));
    // One step was taken above and one is kept for the crossing itself, so for 103 frames this
    // takes 101 and stops at frame 102.
    step(framesToLeave - 2);
    EXPECT_EQ(brick->getParent(), run) << "still above -100";
    EXPECT_TRUE(obstacles()->slidingObstacles.contains(brick.get()));
    step();
    EXPECT_EQ(brick->getParent(), nullptr);
    EXPECT_TRUE(obstacles()->slidingObstacles.empty());
}

INSTANTIATE_TEST_SUITE_P(Walls, SlidingObstacleTest,
                         testing::Values(SlideCase{0.0f, 12.0f}, SlideCase{1.0f, 12.0f},
                                         SlideCase{0.5f, 22.08f}),
                         [](const testing::TestParamInfo<SlideCase>& info) {
                             return "at" + testsupport::caseName(info.param.x);
                         });

}  // namespace
