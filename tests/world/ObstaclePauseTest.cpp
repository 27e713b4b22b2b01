// The run's pause freezes the obstacles through their lists, and the resume thaws them.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZAuntyVillainObstacle.h"
#include "world/QZMonkeyObstacle.h"
#include "world/QZPaparazziFlyObstacle.h"
#include "world/QZPaparazzisObstacle.h"
#include "world/QZSlidingObstacle.h"

namespace {

using Aunty = QZAuntyVillainObstacle;

class ObstaclePauseTest : public ObstacleFixture {
protected:
    // Where every moving part is, to compare before and after a stretch of time.
    struct Snapshot {
        engine::Vec2 monkey, brick, flyer, belan;
        int flashes = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot now() const {
        Aunty* belan = aunty->getChildByTag<Aunty>(Aunty::kBelanTag);
        return Snapshot{monkey->getPosition(), brick->getPosition(), flyer->getPosition(),
                        belan != nullptr ? belan->getPosition() : engine::Vec2(), camera->flashCount};
    }

    void SetUp() override {
        ObstacleFixture::SetUp();
        obstacles()->addingMonkeyObstacle(engine::Vec2(0.0f, 0.5f));
        monkey = obstacles()->obstacles.back();
        obstacles()->addingAuntyVillainObstacle(engine::Vec2(1.0f, 0.5f));
        aunty = dynamic_cast<Aunty*>(obstacles()->obstacles.back()->getParent());
        obstacles()->standingPaparazziObstacle(engine::Vec2(0.0f, 0.85f));
        camera = obstacles()->obstacles.back()->getParent()->getChildByTag<QZPaparazzisObstacle>(
            QZPaparazzisObstacle::kCameraTag);
        walls()->wallSpeed = 1.0f;  // slow, so brick and flyer are still under way after seconds
        obstacles()->addingTheSlidingObstacle(engine::Vec2(0.0f, 0.5f));
        brick = obstacles()->slidingObstacles.back();
        game()->patternObjectPosition = engine::Vec2(1.0f, 0.5f);
        obstacles()->flyingPaparazziObstacle();
        flyer = obstacles()->obstacles.back();
        ASSERT_TRUE(aunty && camera && flyer->getName() == QZPaparazziFlyObstacle::kNodeName);
        advance(1.0);  // the patrol, the belan, the flash cycle, the slide and the flight run
    }

    engine::RefPtr<QKObstacleSprite> monkey, brick, flyer;
    Aunty* aunty = nullptr;
    QZPaparazzisObstacle* camera = nullptr;
};

TEST_F(ObstaclePauseTest, NothingMovesWhilePausedAndEverythingGoesOnAfterTheResume) {
    game()->updatingProgressValuesOnPause();
    walls()->wallSpeed = 1.0f;  // the pause stops the walls; the brick must stand by its own pause
    const Snapshot paused = now();
    advance(2.0);
    EXPECT_EQ(now(), paused);

    game()->updatingProgressValuesOnResume();
    walls()->wallSpeed = 1.0f;
    advance(0.5);
    const Snapshot resumed = now();
    EXPECT_NE(resumed.monkey, paused.monkey);
    EXPECT_NE(resumed.brick, paused.brick);
    EXPECT_NE(resumed.flyer, paused.flyer);
    EXPECT_NE(resumed.belan, paused.belan);
    advance(1.0);
    EXPECT_GT(camera->flashCount, paused.flashes);
}

}  // namespace
