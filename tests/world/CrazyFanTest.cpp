// Crazy fans: where a fan hangs, her flash zone, and her two reactions.
#include <gtest/gtest.h>

#include <vector>

#include "runui/QZSoundManager.h"
#include "tests/runui/NoticeQueries.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZCrazyFemaleFanSprite.h"

namespace {

using Fan = QZCrazyFemaleFanSprite;

// Placing one fan adds two entries to crazyFans, so the helper takes the back of the list. The
// list must not be empty when it is called, and the result is null if the last entry is not a Fan.
class CrazyFanTest : public ObstacleFixture {
protected:
    // The fan last placed (the zone comes first in the list, then the fan).
    static Fan* lastFan() { return dynamic_cast<Fan*>(fans()->crazyFans.back()); }
};

// The pattern x that goes in and the wall expected to come out: true means the left wall. Of the
// three x values below only 0.0 belongs to the left wall, and the middle value 0.5 already counts
// as right.
struct FanSideCase {
    float x;
    bool left;
};

class CrazyFanSideTest : public CrazyFanTest, public testing::WithParamInterface<FanSideCase> {};

TEST_P(CrazyFanSideTest, AFanHangsInHerWallsWindowWithHerFlashZoneHalfAScreenBelow) {
    fans()->addingCrazyFanViaPatternLogic(PatternObject::CrazyFan, engine::Vec2(GetParam().x, 0.5f));
    // This has to be fatal, because the lines below index entry 0 and take the back of the list.
    ASSERT_EQ(fans()->crazyFans.size(), 2u);
    auto* zone = dynamic_cast<Fan*>(fans()->crazyFans[0]);
    Fan* fan = lastFan();
    ASSERT_TRUE(zone && fan);
    EXPECT_EQ(fan->getTag(), Fan::kFanTag);
    EXPECT_EQ(zone->getTag(), Fan::kFlashZoneTag);
    EXPECT_EQ(zone->getParent(), fan);
    // The zone is a child of the fan, so its y is measured from her and not from the screen. With
    // a visible height of 1000 it sits at -500.
    EXPECT_FLOAT_EQ(zone->getPositionY(), -0.5f * visible().height);
    // The casts give both branches of the conditional one common pointer type, so either wall can
    // be compared with her parent.
    engine::Node* wall = GetParam().left ? static_cast<engine::Node*>(walls()->upperLeftWall)
                                         : static_cast<engine::Node*>(walls()->upperRightWall);
    EXPECT_EQ(fan->getParent(), wall);
    // On the right wall she is mirrored by a negative x scale, and her offset is mirrored too: for
    // a wall 100 wide she hangs at 5 on the left wall and at 95 on the right.
    EXPECT_EQ(fan->getScaleX(), GetParam().left ? 1.0f : -1.0f);
    EXPECT_FLOAT_EQ(fan->getPositionX(), (GetParam().left ? 0.05f : 0.95f) * game()->wallWidth);
    EXPECT_NE(fan->getChildByTag(Fan::kIdleSkeletonTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sides, CrazyFanSideTest,
                         testing::Values(FanSideCase{0.0f, true}, FanSideCase{0.5f, false},
                                         FanSideCase{1.0f, false}),
                         [](const testing::TestParamInfo<FanSideCase>& info) {
                             // The name is built from x alone, so each case needs its own x; gtest
                             // refuses duplicate test names within a suite.
                             return "at" + testsupport::caseName(info.param.x);
                         });

TEST_F(CrazyFanTest, OtherKindsPlaceNoFan) {
    // The other side of the pattern call is kept valid: x 0.0 at height 0.5 does place a fan when
    // the kind is CrazyFan, so only the kind can explain the empty list.
    fans()->addingCrazyFanViaPatternLogic(PatternObject::Hearts, engine::Vec2(0.0f, 0.5f));
    EXPECT_TRUE(fans()->crazyFans.empty());
}

TEST_F(CrazyFanTest, PassingTheFlashZoneSwitchesHerAnimationWithoutScore) {
    fans()->addingCrazyFemaleFanSprite(engine::Vec2(1.0f, 0.85f));
    Fan* fan = lastFan();
    int scoreBefore = game()->score;
    // The reaction is called directly, without moving her or the hero. It swaps one tagged
    // skeleton child for the other, so exactly one of the two lookups below finds a node.
    fan->changeCrazyFanAnim();
    EXPECT_EQ(fan->getChildByTag(Fan::kIdleSkeletonTag), nullptr);
    EXPECT_NE(fan->getChildByTag(Fan::kFlashSkeletonTag), nullptr);
    EXPECT_EQ(game()->score, scoreBefore);
}

// The flash covers the screen for 0.2 s; the photo and a "10" pop up where she is.
TEST_F(CrazyFanTest, TheAutographFlashesTakesTheSelfieGivesTenPointsAndResetsTheTrackers) {
    fans()->addingCrazyFemaleFanSprite(engine::Vec2(0.0f, 0.85f));
    Fan* fan = lastFan();
    // Her own position is relative to her wall, while the number is looked up among the scene's
    // children. The point is converted before the reaction runs, so it records where she was when
    // it started.
    const engine::Vec2 where = fan->getParent()->convertToWorldSpace(fan->getPosition());
    // A count other than zero is needed here, or the reset checked below would pass without
    // anything happening.
    obstacles()->paparazziTrackerCount = 2;
    int scoreBefore = game()->score;
    fan->velmroGivenAutograph();
    EXPECT_EQ(game()->score - scoreBefore, Fan::kAutographPoints);
    EXPECT_EQ(plays(QZSoundManager::kSelfie), 1u);
    EXPECT_EQ(obstacles()->paparazziTrackerCount, 0);
    EXPECT_EQ(fan->getParent(), walls()->upperLeftWall) << "she stays on her wall";

    std::vector<engine::Node*> numbers = notices::sceneChildrenTagged(QZUIManager::kBonusNumberTag);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_TRUE(notices::showsFrame(numbers[0], "10.png"));
    EXPECT_EQ(numbers[0]->getPosition(), where);
    std::vector<engine::Sprite*> photos = notices::sceneSpritesShowing("selfie.png");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_GT(photos[0]->getPositionX(), where.x) << "a fan on the left wall: the photo pops to her right";
    EXPECT_TRUE(ui()->selfieFlash->isVisible());
    // The two steps bracket the end of the flash: still visible at 0.15 s, gone at 0.15 + 0.1 =
    // 0.25 s.
    advance(0.15);
    EXPECT_TRUE(ui()->selfieFlash->isVisible());
    advance(0.1);
    EXPECT_FALSE(ui()->selfieFlash->isVisible());
}

TEST_F(CrazyFanTest, DuringTheTutorialAFanIsPlacedAtTheTopOfTheRightWall) {
    fans()->functionToCheckWhichCrazyFansToAdd();
    EXPECT_TRUE(fans()->crazyFans.empty()) << "not outside the tutorial";
    // The flag is the only thing changed between the two identical calls, so it alone decides
    // whether a fan is placed.
    game()->tutorialManager->isTutorialActive = true;
    fans()->functionToCheckWhichCrazyFansToAdd();
    ASSERT_EQ(fans()->crazyFans.size(), 2u);
    EXPECT_EQ(lastFan()->getParent(), walls()->upperRightWall);
    EXPECT_FLOAT_EQ(lastFan()->getPositionY(), origin().y + 0.85f * visible().height);
}

TEST_F(CrazyFanTest, RemovingAFanTakesItOutOfTheListAndTheScene) {
    fans()->addingCrazyFemaleFanSprite(engine::Vec2(0.0f, 0.5f));
    // The RefPtr holds its own reference. Removal takes her out of both the list and her parent,
    // and the checks after it still need to read the node.
    engine::RefPtr<QZCrazyFanSprite> fan = fans()->crazyFans.back();
    fans()->removeTheObstacleAfterCollision(fan.get());
    EXPECT_FALSE(fans()->crazyFans.contains(fan.get()));
    EXPECT_EQ(fan->getParent(), nullptr);
}

}  // namespace
