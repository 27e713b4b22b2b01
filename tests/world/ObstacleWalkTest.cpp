// The aunty's handlers erase list entries, the current one or later ones, while the collision
// test walks `obstacles`. Walked as the list's rules say (a retained snapshot, skipping what is
// no longer contained), no entry is skipped wrongly, visited twice or read after it was freed
// (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZAuntyVillainObstacle.h"

namespace {

using Aunty = QZAuntyVillainObstacle;

TEST_F(ObstacleFixture, AHandlerMayEraseTheCurrentEntryOrALaterOneDuringTheWalk) {
    obstacles()->addingAuntyVillainObstacle(engine::Vec2(0.0f, 0.5f));
    advance(1.0);  // her first belan is in flight: holding zone, thief zone, belan
    obstacles()->addingEmptyCrane(engine::Vec2(1.0f, 0.5f));
    ASSERT_EQ(obstacles()->obstacles.size(), 4u);
    auto* aunty = dynamic_cast<Aunty*>(obstacles()->obstacles[0]->getParent());
    ASSERT_NE(aunty, nullptr);
    engine::RefPtr<QKObstacleSprite> holding = obstacles()->obstacles[0];
    engine::RefPtr<QKObstacleSprite> thief = obstacles()->obstacles[1];
    engine::RefPtr<QKObstacleSprite> belan = obstacles()->obstacles[2];
    engine::RefPtr<QKObstacleSprite> crane = obstacles()->obstacles[3];

    std::vector<QKObstacleSprite*> visited;
    {
        engine::RefList<QKObstacleSprite> walk = obstacles()->obstacles.snapshot();
        for (QKObstacleSprite* o : walk) {
            if (!obstacles()->obstacles.contains(o)) continue;
            visited.push_back(o);
            if (o->getTag() == Aunty::kHoldingZoneTag)
                aunty->removeBelanActivateAuntyLoveanim();  // erases the belan, a later entry
            else if (o->getTag() == Aunty::kThiefZoneTag)
                aunty->velmaroJumpAndHitToVillain();  // erases the current entry
        }
    }

    EXPECT_EQ(visited, (std::vector<QKObstacleSprite*>{holding.get(), thief.get(), crane.get()}));
    EXPECT_EQ(obstacles()->obstacles.size(), 2u);  // the holding zone and the crane
    EXPECT_EQ(belan->getParent(), nullptr);
    EXPECT_EQ(thief->getParent(), nullptr);
    EXPECT_EQ(belan->getReferenceCount(), 1u) << "only the test holds the erased belan: nothing leaks";
    EXPECT_EQ(thief->getReferenceCount(), 1u);
}

}  // namespace
