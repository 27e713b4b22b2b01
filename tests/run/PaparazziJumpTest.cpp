// The standing paparazzi on either wall, met through a seeded run with its collisions on: a
// jump from the other wall into his laser zone knocks him down, and running on his own wall
// into the zone kills the hero.
#include <gtest/gtest.h>

#include <ostream>

#include "app/QZMainDataManager.h"
#include "engine/ui/SkeletonAnimation.h"
#include "tests/run/RunPlayFixture.h"
#include "world/QKCollisionManager.h"
#include "world/QZPaparazzisObstacle.h"

namespace {

struct PaparazziCase {
    const char* name;
    bool onLeftWall;  // the wall the paparazzi stands on
    bool jumpAtHim;   // the hero leaps from the other wall, or runs on under him
};

void PrintTo(const PaparazziCase& c, std::ostream* os) { *os << c.name; }

class PaparazziJumpTest : public RunPlayFixture, public testing::WithParamInterface<PaparazziCase> {
protected:
    static constexpr engine::Vec2 kTap{384, 606};
    // The zone comes down to the hero over the jump's last frames in the air when the jump
    // starts this many frames of scrolling before the zone's bottom is level with his box.
    static constexpr int kFramesAhead = 15;
    // How far above the hero's feet the zone's bottom is then: low enough that the camera's
    // laser, above the zone, passes over him on the way.
    static constexpr float kZoneAboveFeet = 40.0f;

    // Leaps to the other wall and waits for the landing; false when he never lands.
    bool leap() {
        tap(kTap);
        return stepUntil([this] { return hero()->isOnWall; }, 60);
    }
    // Hangs a paparazzi half way up the upper segment of `onLeftWall`'s wall; returns its zone.
    static QZPaparazzisObstacle* hangPaparazzi(bool onLeftWall) {
        obstacles()->standingPaparazziObstacle(engine::Vec2(onLeftWall ? 0.0f : 1.0f, 0.5f));
        for (QKObstacleSprite* o : obstacles()->obstacles)
            if (o->getTag() == QZPaparazzisObstacle::kLaserZoneTag)
                return dynamic_cast<QZPaparazzisObstacle*>(o);
        return nullptr;
    }
    static float worldBottom(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getBoundingBox().origin).y;
    }
};

TEST_P(PaparazziJumpTest, AJumpFromTheOtherWallDefeatsHimAndRunningUnderHimKills) {
    const PaparazziCase& c = GetParam();
    // A jump starts from the other wall; running under him, from his own.
    const bool startOnLeft = c.jumpAtHim ? !c.onLeftWall : c.onLeftWall;
    if (hero()->isOnLeftSide != startOnLeft) {
        ASSERT_TRUE(leap());
    }
    QZPaparazzisObstacle* zone = hangPaparazzi(c.onLeftWall);
    ASSERT_NE(zone, nullptr);
    engine::RefPtr<QZPaparazzisObstacle> paparazzi(dynamic_cast<QZPaparazzisObstacle*>(zone->getParent()));
    ASSERT_TRUE(paparazzi);

    if (c.jumpAtHim) {
        ASSERT_TRUE(stepUntil([&] {
            return worldBottom(zone) <=
                   hero()->getPositionY() + kZoneAboveFeet + kFramesAhead * walls()->wallSpeed;
        }));
        ASSERT_FALSE(characters()->isCharacterDead);
        ASSERT_TRUE(leap());
        EXPECT_FALSE(characters()->isCharacterDead)
            << "killed by " << QZMainDataManager::sharedManager()->obstacleTypeOfDeath;
        EXPECT_FALSE(obstacles()->obstacles.contains(zone));
        EXPECT_TRUE(paparazzi->brokenSkeleton->isVisible()) << "knocked down";
        EXPECT_EQ(hero()->isOnLeftSide, c.onLeftWall) << "he landed on the paparazzi's wall";
        step(120);
        EXPECT_FALSE(characters()->isCharacterDead);
    } else {
        ASSERT_TRUE(stepUntil([this] { return characters()->isCharacterDead; }, 400));
        EXPECT_EQ(QZMainDataManager::sharedManager()->obstacleTypeOfDeath,
                  QKCollisionManager::kDeathLaserMan);
        EXPECT_FALSE(paparazzi->brokenSkeleton->isVisible());
    }
}

const PaparazziCase kCases[] = {
    {"JumpIntoTheRightWallsZone", false, true},
    {"JumpIntoTheLeftWallsZone", true, true},
    {"RunUnderTheRightWallsZone", false, false},
    {"RunUnderTheLeftWallsZone", true, false},
};

INSTANTIATE_TEST_SUITE_P(BothWalls, PaparazziJumpTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PaparazziCase>& info) { return info.param.name; });

}  // namespace
