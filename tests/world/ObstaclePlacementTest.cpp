// Obstacle placement: the per-screen allowance, the wall a position selects, the left-only
// kinds, the villain holding a girl one time in 20, the tutorial's fixed placements.
#include <gtest/gtest.h>

#include "app/QZMainDataManager.h"
#include "engine/services/Random.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZAuntyVillainObstacle.h"
#include "world/QZVillainObstacle.h"

namespace {

// Places objects through the obstacle manager and checks what enters its `obstacles` list, which
// wall segment each part hangs on and what a placement costs. Pattern entries go through
// addingObstacleViaPatternLogic and spend game()->obstacleAllowance, which the fixture sets to 2,
// so a test that places more must refill it. The tutorial's placement takes its orders from
// registry()->tutorialNum instead and moves that number on itself. No time is advanced here, so
// the list holds what the calls put there at once and nothing that an object's own actions add
// later.
class ObstaclePlacementTest : public ObstacleFixture {};

TEST_F(ObstaclePlacementTest, AnAllowanceOfTwoBuildsOnlyTheFirstTwoObstaclesOfAScreen) {
    // The allowance goes from 2 to 1 to 0 over the first two calls, so the third call finds
    // nothing to spend and is dropped.
    obstacles()->addingObstacleViaPatternLogic(PatternObject::Crane, engine::Vec2(0.0f, 0.15f));
    obstacles()->addingObstacleViaPatternLogic(PatternObject::AdBoard, engine::Vec2(1.0f, 0.5f));
    obstacles()->addingObstacleViaPatternLogic(PatternObject::Crane, engine::Vec2(1.0f, 0.85f));

    ASSERT_EQ(obstacles()->obstacles.size(), 2u);
    EXPECT_EQ(obstacles()->obstacles[0]->getName(), "");
    EXPECT_EQ(obstacles()->obstacles[1]->getName(), QKObstacleManager::kAdBoardName);
    EXPECT_EQ(game()->obstacleAllowance, 0);

    game()->obstacleAllowance = 1;  // a new screen
    // The same call that was refused above now succeeds, which shows that the spent allowance
    // refused it and not its kind or position.
    obstacles()->addingObstacleViaPatternLogic(PatternObject::Crane, engine::Vec2(1.0f, 0.85f));
    EXPECT_EQ(obstacles()->obstacles.size(), 3u);
}

TEST_F(ObstaclePlacementTest, AFlyingPaparazziEntryOnlyRequestsOneAndStillSpendsTheAllowance) {
    obstacles()->addingObstacleViaPatternLogic(PatternObject::FlyingPaparazzi, engine::Vec2(1.0f, 0.5f));
    obstacles()->addingObstacleViaPatternLogic(PatternObject::FlyingPaparazzi, engine::Vec2(0.0f, 0.5f));
    // Both requests share one flag, so the second is absorbed by the first, yet each costs one of
    // the two allowed placements. The flyer itself is built elsewhere, by flyingPaparazziObstacle,
    // which is why the list stays empty.
    EXPECT_TRUE(obstacles()->flyingPaparazziPending);
    EXPECT_TRUE(obstacles()->obstacles.empty());
    EXPECT_EQ(game()->obstacleAllowance, 0);
}

// One placement and the wall it must end on. `what` and `x` together make the test's name, because
// several cases share the same `what`.
struct WallCase {
    const char* what;
    PatternObject kind;
    // The horizontal part of the pattern position. It is compared with exactly 0 and not rounded
    // to the nearer side: an ad board at 0.5 goes to the right wall.
    float x;
    bool left;  // the segment expected
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what << " at x " << c.x; }

class WallSelectionTest : public ObstacleFixture, public testing::WithParamInterface<WallCase> {};

TEST_P(WallSelectionTest, ExactlyZeroIsTheLeftWallAndMonkeysHangOnTheLeftWall) {
    const WallCase& c = GetParam();
    obstacles()->addingObstacleViaPatternLogic(c.kind, engine::Vec2(c.x, 0.5f));
    ASSERT_FALSE(obstacles()->obstacles.empty());
    // The casts give both arms of the conditional one pointer type, comparable with what segmentOf
    // returns.
    engine::Node* expected = c.left ? static_cast<engine::Node*>(walls()->upperLeftWall)
                                    : static_cast<engine::Node*>(walls()->upperRightWall);
    // A kind may list several parts, as the aunty does with her zones, and these may be nested
    // below the segment. segmentOf climbs through the parents, so each part is traced to its wall.
    for (QKObstacleSprite* part : obstacles()->obstacles) EXPECT_EQ(segmentOf(part), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WallSelectionTest,
                         testing::Values(WallCase{"ad board", PatternObject::AdBoard, 0.0f, true},
                                         WallCase{"ad board", PatternObject::AdBoard, 0.5f, false},
                                         WallCase{"ad board", PatternObject::AdBoard, 1.0f, false},
                                         WallCase{"crane", PatternObject::Crane, 0.0f, true},
                                         WallCase{"crane", PatternObject::Crane, 1.0f, false},
                                         WallCase{"paparazzi", PatternObject::StandingPaparazzi, 0.0f, true},
                                         WallCase{"paparazzi", PatternObject::StandingPaparazzi, 0.5f, false},
                                         WallCase{"aunty", PatternObject::AuntyVillain, 0.0f, true},
                                         WallCase{"aunty", PatternObject::AuntyVillain, 1.0f, false},
                                         WallCase{"monkey", PatternObject::Monkey, 0.0f, true},
                                         WallCase{"monkey", PatternObject::Monkey, 1.0f, true},
                                         WallCase{"monkey", PatternObject::Monkey, 0.5f, true}),
                         [](const testing::TestParamInfo<WallCase>& info) {
                             // GoogleTest needs unique parameter names, and "ad board" alone would
                             // occur three times; the position tells the cases apart.
                             return testsupport::caseName(std::string_view(info.param.what)) + "_at_" +
                                    testsupport::caseName(info.param.x);
                         });

TEST_F(ObstaclePlacementTest, APlatformVillainAlwaysHangsOnTheLeftWall) {
    // The x of 1 would select the right wall for an ad board or a crane, so a left segment here
    // proves that this adder ignores it.
    obstacles()->addingVillainObstacle(engine::Vec2(1.0f, 0.5f));
    ASSERT_EQ(obstacles()->obstacles.size(), 1u);
    EXPECT_EQ(segmentOf(obstacles()->obstacles[0]), walls()->upperLeftWall);
    EXPECT_EQ(obstacles()->obstacles[0]->getTag(), QKObstacleManager::kVillainTag);
}

TEST_F(ObstaclePlacementTest, ThePaparazziStandsOnItsWallAndOnlyItsLaserZoneIsInTheList) {
    obstacles()->standingPaparazziObstacle(engine::Vec2(0.0f, 0.5f));
    obstacles()->standingPaparazziObstacle(engine::Vec2(1.0f, 0.5f));
    // Two calls give two entries: each paparazzi lists its zone alone and is reached as that
    // zone's parent. No laser light is listed yet, since the cameras have had no time to run.
    ASSERT_EQ(obstacles()->obstacles.size(), 2u);
    QKObstacleSprite* leftZone = obstacles()->obstacles[0];
    QKObstacleSprite* rightZone = obstacles()->obstacles[1];
    EXPECT_EQ(leftZone->getTag(), 121);
    EXPECT_TRUE(leftZone->isOnLeftWall);
    EXPECT_FALSE(rightZone->isOnLeftWall);
    // The side is expressed by mirroring the paparazzi, so its children, the zone among them, are
    // mirrored with it.
    EXPECT_EQ(leftZone->getParent()->getScaleX(), -1.0f);
    EXPECT_EQ(rightZone->getParent()->getScaleX(), 1.0f);
    EXPECT_FALSE(leftZone->isJumpDefeatable);
    EXPECT_EQ(obstacles()->activePaparazziCameras.size(), 2u);
}

// The draws are predicted with a generator seeded like the shared one.
TEST_F(ObstaclePlacementTest, AVillainEntryBecomesAVillainWithAGirlInACraneForOneDrawInTwenty) {
    constexpr uint64_t kSeed = 2026;
    // Both generators now yield the same sequence. The prediction holds only while a villain entry
    // takes one draw from the shared generator; another draw inside the loop would shift every
    // later expectation.
    engine::Random::shared().seed(kSeed);
    engine::Random predicted(kSeed);
    int cranes = 0;
    for (int entry = 0; entry < 200; ++entry) {
        // A remainder of 19 means a crane: a draw of 39 gives one, while a draw of 40 leaves 0 and
        // gives a plain villain.
        bool expectCrane = predicted.nextU32() % 20 == 19;
        std::size_t before = obstacles()->obstacles.size();
        // Each entry spends one, so without this refill the loop would stop building after the
        // fixture's two.
        game()->obstacleAllowance = 1;
        obstacles()->addingObstacleViaPatternLogic(PatternObject::Villain, engine::Vec2(1.0f, 0.5f));

        // In a crane: the crane's root, then the villain on it (on the wall the entry names).
        ASSERT_EQ(obstacles()->obstacles.size() - before, expectCrane ? 2u : 1u) << "entry " << entry;
        // The villain is last in either case, because the crane's root is listed before it.
        QKObstacleSprite* villain = obstacles()->obstacles.back();
        EXPECT_NE(dynamic_cast<QZVillainObstacle*>(villain), nullptr);
        EXPECT_EQ(segmentOf(villain), expectCrane ? static_cast<engine::Node*>(walls()->upperRightWall)
                                                  : static_cast<engine::Node*>(walls()->upperLeftWall));
        cranes += expectCrane;
    }
    // One in 20 over 200 entries averages 10 cranes. The seed is fixed, so the count is the same
    // on each run and the bounds only guard against a badly wrong rate.
    EXPECT_GT(cranes, 0) << "the seed should give a crane within 200 entries";
    EXPECT_LT(cranes, 30);
}

TEST_F(ObstaclePlacementTest, TheTutorialPlacesTheAdBoardAtStepZeroAndTheMonkeyAtStepTwo) {
    game()->tutorialManager->isTutorialActive = true;
    registry()->tutorialNum = 0;
    // Placing the board at step 0 also moves tutorialNum to 2, and that is what makes the
    // identical second call place the monkey.
    obstacles()->functionToCheckWhichObstacleToAdd();
    ASSERT_EQ(obstacles()->obstacles.size(), 1u);
    QKObstacleSprite* board = obstacles()->obstacles[0];
    EXPECT_TRUE(obstacles()->tutorialAdBoardPlaced);
    EXPECT_EQ(segmentOf(board), walls()->upperRightWall);
    EXPECT_FLOAT_EQ(board->getPositionY(), 0.291f * visible().height);
    EXPECT_EQ(registry()->tutorialNum, 2);
    EXPECT_EQ(board->getChildren().front()->getGlobalZOrder(), 10.0f);

    obstacles()->functionToCheckWhichObstacleToAdd();
    ASSERT_EQ(obstacles()->obstacles.size(), 2u);
    QKObstacleSprite* monkey = obstacles()->obstacles[1];
    EXPECT_TRUE(obstacles()->tutorialMonkeyPlaced);
    EXPECT_EQ(segmentOf(monkey), walls()->upperLeftWall);
    // The height is set on the monkey's parent, so it is read there and not from the list entry.
    EXPECT_FLOAT_EQ(monkey->getParent()->getPositionY(), 0.21f * visible().height);
    EXPECT_EQ(monkey->getGlobalZOrder(), 10.0f);
    EXPECT_EQ(registry()->tutorialNum, 12);
    EXPECT_FALSE(game()->tutorialManager->isTutorialStepReady);

    obstacles()->functionToCheckWhichObstacleToAdd();  // step 12 places nothing
    EXPECT_EQ(obstacles()->obstacles.size(), 2u);
}

TEST_F(ObstaclePlacementTest, OutsideTheTutorialItsPlacementDoesNothing) {
    // Step 0 would place the ad board in an active tutorial; here isTutorialActive is not set, so
    // the step alone must not be enough.
    registry()->tutorialNum = 0;
    obstacles()->functionToCheckWhichObstacleToAdd();
    EXPECT_TRUE(obstacles()->obstacles.empty());
    EXPECT_FALSE(obstacles()->tutorialAdBoardPlaced);
}

}  // namespace
