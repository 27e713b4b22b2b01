// The aunty's parts under the run's collision test: the holding zone only stops her, a belan
// touched by a running hero kills him.
#include <gtest/gtest.h>

#include "app/QZMainDataManager.h"
#include "run/QZCharacterSprite.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZAuntyVillainObstacle.h"

namespace {

using Aunty = QZAuntyVillainObstacle;

class AuntyCollisionTest : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        characters()->isCharacterDead = false;
        walls()->wallSpeed = 0.0f;  // nothing scrolls in or out
        hero()->isOnWall = true;
        // An aunty on the run scene, her holding zone centred on the hero's box.
        aunty = Aunty::create(Aunty::kReferenceFrame);
        run->addChild(aunty);
        const engine::Size box = hero()->getBoundingBox().size;
        aunty->setPosition(hero()->getPosition() + engine::Vec2(box.width / 2, box.height / 2));
        aunty->addingAuntyTrowBelanActionAnim();
        holding = aunty->getChildByTag<Aunty>(Aunty::kHoldingZoneTag);
        ASSERT_NE(holding, nullptr);
    }

    Aunty* aunty = nullptr;
    engine::RefPtr<Aunty> holding;
};

TEST_F(AuntyCollisionTest, TheHoldingZoneNeverKillsItOnlyStopsTheAunty) {
    step(2);
    EXPECT_FALSE(characters()->isCharacterDead);
    EXPECT_FALSE(obstacles()->obstacles.contains(holding.get()));
    EXPECT_NE(aunty->getChildByTag(Aunty::kAuntyLoveSkeletonTag), nullptr);
    advance(1.0);
    EXPECT_EQ(aunty->getChildByTag(Aunty::kBelanTag), nullptr) << "no throw after she stopped";
}

TEST_F(AuntyCollisionTest, ABelanTouchedByARunningHeroKillsHim) {
    obstacles()->obstacles.eraseObject(holding.get());  // only the belan is in reach
    aunty->trowingAnBelanToVillain();
    Aunty* belan = aunty->getChildByTag<Aunty>(Aunty::kBelanTag);
    ASSERT_NE(belan, nullptr);
    belan->stopAllActions();
    belan->setPosition(holding->getPosition());
    step(2);
    EXPECT_TRUE(characters()->isCharacterDead);
    EXPECT_EQ(registry()->obstacleTypeOfDeath, "belan");
}

}  // namespace
