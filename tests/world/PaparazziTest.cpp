// The standing paparazzi's camera cycle and defeat, and the flying paparazzi's flight.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "runui/QZSoundManager.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZPaparazziFlyObstacle.h"
#include "world/QZPaparazzisObstacle.h"

namespace {

// Puts one standing paparazzi on the right wall and finds its three nodes, all of the same class:
// the zone, which is the entry in the obstacle list; its parent, which carries the skeletons; and
// the parent's camera child, which counts the flashes and holds the laser light. The pointers are
// raw, so the fixture does not keep a removed node alive.
class StandingPaparazziTest : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        obstacles()->standingPaparazziObstacle(engine::Vec2(1.0f, 0.5f));
        zone = dynamic_cast<QZPaparazzisObstacle*>(obstacles()->obstacles[0]);
        ASSERT_NE(zone, nullptr);
        paparazzi = dynamic_cast<QZPaparazzisObstacle*>(zone->getParent());
        camera = paparazzi->getChildByTag<QZPaparazzisObstacle>(QZPaparazzisObstacle::kCameraTag);
        ASSERT_NE(camera, nullptr);
    }
    bool laserIsDeadly() const { return obstacles()->obstacles.contains(camera->laserLight); }

    QZPaparazzisObstacle* zone = nullptr;
    QZPaparazzisObstacle* paparazzi = nullptr;
    QZPaparazzisObstacle* camera = nullptr;
};

// Flashes start at 0, 1.4, 2.8 s and last 0.5 s; samples keep clear of the edges.
TEST_F(StandingPaparazziTest, TheLaserKillsHalfASecondInEveryOnePointFourAndTheFirstFlashIsSilent) {
    struct Sample {
        double at;
        bool deadly;
        int flashes;
        std::size_t laserSounds;
    };
    // At 1.45 s the second flash, begun at 1.4, is under way, so two flashes are counted but one
    // sound, the first having been silent. At 4.25 s it is the fourth flash, begun at 4.2, and
    // three sounds.
    const Sample samples[] = {{0.05, true, 1, 0},  {0.45, true, 1, 0}, {0.55, false, 1, 0},
                              {1.35, false, 1, 0}, {1.45, true, 2, 1}, {1.85, true, 2, 1},
                              {1.95, false, 2, 1}, {2.85, true, 3, 2}, {3.35, false, 3, 2},
                              {4.25, true, 4, 3}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        advance(sample.at - now);
        now = sample.at;
        EXPECT_EQ(laserIsDeadly(), sample.deadly) << "at " << sample.at << " s";
        EXPECT_EQ(camera->cameraFlash->isVisible(), sample.deadly) << "at " << sample.at << " s";
        EXPECT_EQ(camera->flashCount, sample.flashes) << "at " << sample.at << " s";
        EXPECT_EQ(plays(QZSoundManager::kLaserShoot), sample.laserSounds) << "at " << sample.at << " s";
    }
}

TEST_F(StandingPaparazziTest, ALaserLightTakenOutOfTheListReturnsAtTheNextFlash) {
    advance(0.1);
    obstacles()->obstacles.eraseObject(camera->laserLight);  // as a shield hit does
    // This reaches 1.5 s, inside the second flash, which runs from 1.4 to 1.9 s.
    advance(1.4);
    EXPECT_TRUE(laserIsDeadly());
    std::size_t lights = 0;
    // A plain contains would also hold for a light listed twice, so the entries are counted to
    // show that the flash adds it just once.
    for (QKObstacleSprite* o : obstacles()->obstacles) lights += o == camera->laserLight;
    EXPECT_EQ(lights, 1u);
}

TEST_F(StandingPaparazziTest, ADefeatStopsTheFlashesAtOnceAndAwardsTwentyPoints) {
    advance(0.1);
    ASSERT_TRUE(laserIsDeadly());
    // Retained before the hit, because the camera that leads to the light is gone from its parent
    // afterwards and the pointer is still compared below.
    engine::RefPtr<QZPaparazzisObstacle> light = camera->laserLight;
    int scoreBefore = game()->score;
    zone->velmaroJumpAndHit();

    EXPECT_EQ(game()->score - scoreBefore, QZPaparazzisObstacle::kDefeatPoints);
    EXPECT_EQ(plays(QZSoundManager::kPaparazziHit), 1u);
    EXPECT_FALSE(obstacles()->obstacles.contains(zone));
    EXPECT_FALSE(obstacles()->obstacles.contains(light.get()));
    EXPECT_TRUE(obstacles()->activePaparazziCameras.empty());
    EXPECT_EQ(paparazzi->getChildByTag(QZPaparazzisObstacle::kCameraTag), nullptr);
    EXPECT_FALSE(paparazzi->idleSkeleton->isVisible());
    EXPECT_TRUE(paparazzi->brokenSkeleton->isVisible());
    EXPECT_EQ(paparazzi->getParent(), walls()->upperRightWall) << "the paparazzi stays on its wall";

    // Flashes would have been due at 1.4 and 2.8 s, and at 3.1 s the later one would still be lit,
    // so an empty list shows that the cycle has ended.
    advance(3.0);
    EXPECT_TRUE(obstacles()->obstacles.empty()) << "no flash after the defeat";
    EXPECT_EQ(paparazzi->brokenSkeleton->getPosition(),
              engine::Vec2(-(origin().x + visible().width / 2), -visible().height / 2));
}

TEST_F(StandingPaparazziTest, ARecycledZoneTakesItsLightOutOfTheListAndDropsACamera) {
    advance(0.1);
    obstacles()->removeThePaparazziObstaclecontentFromWall(zone);
    EXPECT_FALSE(laserIsDeadly());
    EXPECT_TRUE(obstacles()->activePaparazziCameras.empty());
}

TEST_F(StandingPaparazziTest, ThePauseFreezesTheCycleAndTheIdleSkeleton) {
    advance(0.1);
    game()->updatingProgressValuesOnPause();
    paparazzi->pauseStandingPaparazzi();
    EXPECT_EQ(paparazzi->idleSkeleton->getTimeScale(), 0.0f);
    // Longer than two periods: unpaused, the flashes at 1.4 and 2.8 s would have raised the count
    // to 3.
    advance(3.0);
    EXPECT_EQ(camera->flashCount, 1);
    EXPECT_TRUE(laserIsDeadly()) << "frozen while flashing";

    game()->updatingProgressValuesOnResume();
    paparazzi->resumeStandingPaparazzi();
    EXPECT_EQ(paparazzi->idleSkeleton->getTimeScale(), 1.0f);
    // The cycle goes on from 0.1 s, where it stopped: 0.6 s is past the end of the first flash,
    // and the further 1.0 s reaches 1.6 s, past the start of the second.
    advance(0.5);
    EXPECT_FALSE(laserIsDeadly());
    advance(1.0);
    EXPECT_EQ(camera->flashCount, 2);
}

// Two standing paparazzi on the walls: whichever leaves, by a defeat or a recycle, takes its
// own camera out of the running cameras, so the other one's cycle still stops with the run.
TEST_F(StandingPaparazziTest, TheCameraThatLeavesIsTheLeavingPaparazzisOwn) {
    obstacles()->standingPaparazziObstacle(engine::Vec2(0.0f, 0.8f));  // the newer, on the left wall
    auto* newerZone = dynamic_cast<QZPaparazzisObstacle*>(obstacles()->obstacles.back());
    ASSERT_NE(newerZone, nullptr);
    ASSERT_NE(newerZone, zone);
    ASSERT_EQ(obstacles()->activePaparazziCameras.size(), 2u);
    advance(0.1);

    // Defeating the newer paparazzi must leave the older one's camera listed. A camera missing
    // from the list would miss the pause and go on flashing, which the count after 3 paused
    // seconds would show.
    newerZone->velmaroJumpAndHit();
    ASSERT_EQ(obstacles()->activePaparazziCameras.size(), 1u);
    EXPECT_EQ(obstacles()->activePaparazziCameras[0], camera) << "the older paparazzi's camera runs on";
    game()->updatingProgressValuesOnPause();
    advance(3.0);
    EXPECT_EQ(camera->flashCount, 1) << "and stops with the pause";
    EXPECT_EQ(plays(QZSoundManager::kLaserShoot), 0u) << "no laser sound under the pause popup";
    game()->updatingProgressValuesOnResume();

    // The defeat has already dropped this paparazzi's camera, so the recycle finds none of its own
    // and must leave the remaining entry alone.
    obstacles()->removeThePaparazziObstaclecontentFromWall(newerZone);  // its segment recycled
    EXPECT_EQ(obstacles()->activePaparazziCameras.size(), 1u) << "a defeated paparazzi has no camera to drop";
    obstacles()->removeThePaparazziObstaclecontentFromWall(zone);
    EXPECT_TRUE(obstacles()->activePaparazziCameras.empty());
}

// A wall speed and the length of the move it should give, without the 0.2 s of delays before the
// move.
struct FlightCase {
    float wallSpeed;
    double flightSeconds;
};

class FlyingPaparazziTest : public ObstacleFixture, public testing::WithParamInterface<FlightCase> {
protected:
    // Launches from the left wall for side 0 and the right wall for side 1. The spawn call takes
    // no position, so patternObjectPosition must be set before it. The result is not retained: a
    // test that reads the flyer after it has landed or fallen holds a RefPtr.
    QZPaparazziFlyObstacle* launch(float side) {
        game()->patternObjectPosition = engine::Vec2(side, 0.5f);
        obstacles()->flyingPaparazziObstacle();
        return dynamic_cast<QZPaparazziFlyObstacle*>(obstacles()->obstacles.back());
    }
};

// 0.1 s before the flight starts, 0.1 s of the flight's own delay, then the move.
TEST_P(FlyingPaparazziTest, ASlowerWallGivesALongerFlight) {
    walls()->wallSpeed = GetParam().wallSpeed;
    engine::RefPtr<QZPaparazziFlyObstacle> flyer = launch(1.0f);
    ASSERT_TRUE(flyer);
    EXPECT_EQ(flyer->getParent(), run);
    EXPECT_EQ(flyer->getName(), QZPaparazziFlyObstacle::kNodeName);
    EXPECT_TRUE(flyer->isJumpDefeatable);
    EXPECT_EQ(flyer->getPositionX(), origin().x + visible().width - game()->wallWidth);

    // At 13.0 the end is 0.2 + 1.1 = 1.3 s: the flyer must still be there at 1.25 s and gone at
    // 1.35 s, which pins the landing to 0.05 s either way.
    const double end = 0.2 + GetParam().flightSeconds;
    advance(end - 0.05);
    EXPECT_EQ(flyer->getParent(), run) << "still flying";
    EXPECT_TRUE(obstacles()->obstacles.contains(flyer.get()));
    advance(0.1);
    EXPECT_EQ(flyer->getParent(), nullptr);
    EXPECT_FALSE(obstacles()->obstacles.contains(flyer.get()));
    EXPECT_EQ(flyer->getPosition(), engine::Vec2(origin().x - 100, origin().y - 20));
}

// The three times fit 1 + 1.3 / wallSpeed: 1.3 gives 2.0, 13.0 gives 1.1 and 26.0 gives 1.05.
INSTANTIATE_TEST_SUITE_P(Speeds, FlyingPaparazziTest,
                         testing::Values(FlightCase{1.3f, 2.0}, FlightCase{13.0f, 1.1},
                                         FlightCase{26.0f, 1.05}),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                             return "wallSpeed" + testsupport::caseName(info.param.wallSpeed);
                         });

// Shares the fixture for its launch but is a plain TEST_F, so it has no parameter and must not
// call GetParam.
TEST_F(FlyingPaparazziTest, FromTheLeftWallItFliesRightAndADefeatInTheAirMakesItFall) {
    QZPaparazziFlyObstacle* flyer = launch(0.0f);
    EXPECT_EQ(flyer->getScaleX(), -1.0f);
    EXPECT_EQ(flyer->getPositionX(), origin().x + game()->wallWidth);
    EXPECT_NE(flyer->standSprite, nullptr);
    EXPECT_EQ(flyer->standSprite->getParent(), walls()->upperLeftWall);
    advance(0.5);
    EXPECT_GT(flyer->getPositionX(), origin().x + game()->wallWidth) << "flying right";

    // Held so that the position can still be read once the fall has taken the flyer off its
    // parent.
    engine::RefPtr<QZPaparazziFlyObstacle> keep = flyer;
    int scoreBefore = game()->score;
    flyer->colideWithVelmaro();
    EXPECT_EQ(game()->score - scoreBefore, QZPaparazziFlyObstacle::kDefeatPoints);
    EXPECT_FALSE(obstacles()->obstacles.contains(flyer));
    EXPECT_TRUE(flyer->dieSkeleton->isVisible());
    const float x = flyer->getPositionX();
    advance(0.85);
    EXPECT_EQ(flyer->getParent(), nullptr);
    EXPECT_EQ(flyer->getPosition(), engine::Vec2(x, origin().y - 100)) << "straight down";
}

// Built in the frame a pause begins (the walls stand at 0, and the flight is timed while they
// do), the flight takes its time from the speed the run comes back to: the saved one, or 25.0
// when a major power-up runs.
TEST_F(FlyingPaparazziTest, AFlightBuiltAsAPauseBeginsTakesTheSpeedTheRunReturnsTo) {
    const struct {
        const char* name;
        bool wingyHeart;
        double flightSeconds;  // the flight at the speed returned to
    } cases[] = {{"at the saved 13.0", false, 1.1}, {"during a wingy heart, 25.0", true, 1.052}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        walls()->wallSpeed = 13.0f;
        if (c.wingyHeart) {
            powerUps()->wingyHeartActive = true;
            game()->updatingProgressValuesOn_WingyHeart_PowerUpPowerUp();
        }
        game()->updatingProgressValuesOnPause();
        ASSERT_FLOAT_EQ(walls()->wallSpeed, 0.0f);
        // The launch has to follow the pause, so that the flight is timed while the wall speed
        // reads 0.
        engine::RefPtr<QZPaparazziFlyObstacle> flyer = launch(1.0f);
        advance(0.15);  // its flight is timed 0.1 s after the launch, the walls still standing
        game()->updatingProgressValuesOnResume();
        const double end = 0.2 + c.flightSeconds;
        // The 0.15 s spent under the pause counts towards the flight. At the saved 13.0 the end is
        // 1.3 s, so this steps 1.1 s to 1.25 s and the next step reaches 1.35 s.
        advance(end - 0.15 - 0.05);
        EXPECT_EQ(flyer->getParent(), run) << "still flying";
        advance(0.1);
        EXPECT_EQ(flyer->getParent(), nullptr) << "it landed at its time";
        powerUps()->wingyHeartActive = false;
    }
}

}  // namespace
