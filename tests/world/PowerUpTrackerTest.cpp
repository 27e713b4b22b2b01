// The defeat trackers: three monkey jump kills toward the super blast (shown on the UI's tracker
// column), the villain's reward, and the power-ups during which nothing counts.
#include <gtest/gtest.h>

#include <string>

#include "tests/runui/NoticeQueries.h"
#include "tests/support/ParamName.h"
#include "tests/world/CollisionFixture.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZMonkeyObstacle.h"

namespace {

// Feeds defeats to the obstacle manager's trackers and watches three things together: the counts,
// the power-up flags and the column on the UI that shows progress. Monkey kills raise
// paparazziTrackerCount, and the third starts the super blast; belan hits have a counter of their
// own, and a villain's defeat gives its reward at once. The column rests above the screen and
// slides in and out over time, so its place is checked only after advancing. A running power-up
// blocks all three updates.
class PowerUpTrackerTest : public ObstacleFixture {
protected:
    static float columnY() { return ui()->trackerColumn->getPositionY(); }
    // The resting place is one full column height above the top of the visible area.
    static float parkedY() {
        return origin().y + visible().height + ui()->trackerColumn->getContentSize().height;
    }
};

// Real monkeys defeated by the collision test while the hero is in the air.
class MonkeyJumpKillTest : public CollisionFixture {
protected:
    // Builds a monkey by hand instead of through a wall placement, so that it lies exactly on the
    // hero. The tag and the jump flag mark it as a monkey a jump can defeat, the run keeps it in
    // the scene, and the list entry is what lets the collision test find it.
    QZMonkeyObstacle* touchingMonkey() {
        QZMonkeyObstacle* monkey = QZMonkeyObstacle::create(QKObstacleManager::kRollingFrame);
        monkey->setTag(QKObstacleManager::kMonkeyTag);
        monkey->isJumpDefeatable = true;
        monkey->setAnchorPoint(engine::Vec2(0, 0));
        monkey->setPosition(hero()->getPosition());
        run->addChild(monkey);
        obstacles()->obstacles.pushBack(monkey);
        return monkey;
    }
    static float columnY() { return ui()->trackerColumn->getPositionY(); }
};

// The first kill slides the column in with the monkey icon; each kill writes its count.
TEST_F(MonkeyJumpKillTest, ThreeKillsShowOneTwoThreeOfThreeAndStartTheSuperBlast) {
    walls()->wallSpeed = 0.0f;  // no new screen brings other obstacles
    // Starts from the other tracker's icon, so the icon check below proves that the kill itself
    // changed it.
    ui()->trackerIcon->setSpriteFrame(QKObstacleManager::kBelanTrackerIcon);
    const float parked = columnY();
    const engine::Director* director = engine::Director::getInstance();
    // Shown, the column stands 0.7 of its height below the top of the visible area: a height of
    // 200 puts it 140 below.
    const float shown = director->getVisibleOrigin().y + director->getVisibleSize().height -
                        0.7f * ui()->trackerColumn->getContentSize().height;
    const char* texts[] = {"1/3", "2/3", "3/3"};
    // The third kill completes the set, so the counter is already back at 0 while the text still
    // reads 3/3.
    const int counts[] = {1, 2, 0};
    for (int kill = 0; kill < 3; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        EXPECT_FALSE(powerUps()->superBlastActive);
        QZMonkeyObstacle* monkey = touchingMonkey();
        // The hero has to be put in the air before each tick, because only then is the contact a
        // jump kill.
        inTheAir();
        tick();
        EXPECT_FALSE(obstacles()->obstacles.contains(monkey));
        EXPECT_EQ(notices::trackerText(), texts[kill]);
        EXPECT_TRUE(notices::trackerIconShows(QKObstacleManager::kMonkeyTrackerIcon));
        EXPECT_EQ(obstacles()->paparazziTrackerCount, counts[kill]);
        if (kill == 0) {
            EXPECT_FLOAT_EQ(columnY(), parked) << "it slides in from above the screen";
        }
        advance(1.0);
        EXPECT_FLOAT_EQ(columnY(), shown);
    }
    EXPECT_TRUE(powerUps()->superBlastActive);
    EXPECT_TRUE(powerUps()->usedSuperBlast);
}

TEST_F(PowerUpTrackerTest, ATrackerResetWithNoPowerUpRunningSlidesTheColumnBackAboveTheScreen) {
    obstacles()->updatePaparazziPowerUpTracker();
    advance(1.0);
    const float shown = columnY();
    EXPECT_LT(shown, parkedY());
    game()->resetAndHidePowerUpTrackerRepresentation();
    step();
    // After a single step the column may have covered less than half of the way up; a direct jump
    // to the resting place would cover all of it.
    EXPECT_LT(columnY() - shown, 0.5f * (parkedY() - shown)) << "it slides, it does not jump";
    advance(1.0);
    EXPECT_FLOAT_EQ(columnY(), parkedY());
}

TEST_F(PowerUpTrackerTest, AVillainDefeatStartsTheWingyHeart) {
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_TRUE(powerUps()->wingyHeartActive);
}

TEST_F(PowerUpTrackerTest, AFirstMonkeyKillClearsAHalfCountedBelanTracker) {
    // Two belan hits are lost to one monkey kill: the trackers share one column, and progress on
    // one discards that on the other.
    obstacles()->belanHitTracker = 2;
    obstacles()->updatePaparazziPowerUpTracker();
    EXPECT_EQ(obstacles()->belanHitTracker, 0);
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 1);
}

TEST_F(PowerUpTrackerTest, ADefeatedVillainResetsBothTrackers) {
    obstacles()->paparazziTrackerCount = 2;
    obstacles()->belanHitTracker = 1;
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 0);
    EXPECT_EQ(obstacles()->belanHitTracker, 0);
}

// A power-up named by a pointer to its flag, so that one test body can switch on any of them.
struct BlockingCase {
    const char* name;
    bool QZPowerUpManger::*flag;
};

void PrintTo(const BlockingCase& c, std::ostream* os) { *os << c.name; }

class TrackerBlockedTest : public PowerUpTrackerTest, public testing::WithParamInterface<BlockingCase> {};

TEST_P(TrackerBlockedTest, NothingCountsWhileAPowerUpRuns) {
    // Both counts start at 1 and not 0, so that a wrong increment and a wrong reset would each
    // show.
    obstacles()->paparazziTrackerCount = 1;
    obstacles()->belanHitTracker = 1;
    // The member access binds tighter than the pointer-to-member operator, so this sets the flag
    // that the parameter points to.
    powerUps()->*GetParam().flag = true;
    obstacles()->updatePaparazziPowerUpTracker();
    obstacles()->updateBelanHitTracker();
    obstacles()->updateMonkeyVillanPowerUpTracker();
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 1);
    EXPECT_EQ(obstacles()->belanHitTracker, 1);
    // The count was set directly and wrote no text; a kill that counted would have made this 2/3.
    EXPECT_EQ(notices::trackerText(), "1/3") << "no count is written";
    advance(1.0);
    EXPECT_FLOAT_EQ(columnY(), parkedY()) << "the column stays above the screen";
}

INSTANTIATE_TEST_SUITE_P(PowerUps, TrackerBlockedTest,
                         testing::Values(BlockingCase{"wingy heart", &QZPowerUpManger::wingyHeartActive},
                                         BlockingCase{"super blast", &QZPowerUpManger::superBlastActive},
                                         BlockingCase{"hearty heart", &QZPowerUpManger::heartyHeartActive}),
                         testsupport::MemberName());

}  // namespace
