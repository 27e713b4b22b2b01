// The aunty: a belan every 1.4 s, her parts in the obstacle list, the four handlers that stop
// her for good, and the belan tracker toward the hearty heart.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "runui/QZSoundManager.h"
#include "tests/runui/NoticeQueries.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZAuntyVillainObstacle.h"

namespace {

using Aunty = QZAuntyVillainObstacle;

// Follows an aunty frame by frame and checks when she throws, what she puts on the obstacle list
// and how she is stopped for good. Every test starts with one aunty placed through the obstacle
// manager, then finds her parts as tagged children and compares them with the manager's list.
// Tests that need a belan in flight first advance to 1.0 s, between the throws at 0.8 s and 2.2 s.
// The stopping handlers are called directly on the aunty, without a collision tick, so the hero's
// position plays no part here.
class AuntyTest : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        aunty = addAunty();
    }
    // The aunty herself never joins the list, so she is reached through a part: the entry at the
    // old size is the first one just appended, and its parent is the aunty. This relies on the
    // manager adding to the end of the list.
    static Aunty* addAunty() {
        std::size_t before = obstacles()->obstacles.size();
        obstacles()->addingAuntyVillainObstacle(engine::Vec2(1.0f, 0.5f));
        return dynamic_cast<Aunty*>(obstacles()->obstacles[before]->getParent());
    }
    static Aunty* part(Aunty* aunty, int tag) { return aunty->getChildByTag<Aunty>(tag); }
    Aunty* belan() const { return part(aunty, Aunty::kBelanTag); }
    // Steps `frames` frames, keeping every belan seen in flight (retained, so no freed
    // belan's address is mistaken for a new one); returns how many belans were seen so far.
    int watchBelans(int frames) {
        // The belan is looked up after each step, so one that came and went within a single step
        // would not be counted. The insert reports true only for an address not seen before, which
        // keeps a belan in flight for many frames from counting twice.
        for (int frame = 0; frame < frames; ++frame) {
            step();
            Aunty* thrown = belan();
            if (thrown != nullptr && seen.insert(thrown).second) kept.emplace_back(thrown);
        }
        return static_cast<int>(seen.size());
    }
    // Frames run at 60 a second. Adding 0.5 rounds to the nearest frame, so a product that lands
    // just under a whole number, such as 0.85 * 60, still gives 51 and not 50.
    static int framesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    std::set<Aunty*> seen;
    std::vector<engine::RefPtr<Aunty>> kept;

    Aunty* aunty = nullptr;
};

TEST_F(AuntyTest, HerHoldingZoneAndTheThiefZoneAreInTheListButNotTheAunty) {
    ASSERT_NE(aunty, nullptr);
    EXPECT_FALSE(obstacles()->obstacles.contains(aunty));
    Aunty* holding = part(aunty, Aunty::kHoldingZoneTag);
    Aunty* thief = part(aunty, Aunty::kThiefZoneTag);
    ASSERT_TRUE(holding && thief);
    EXPECT_TRUE(obstacles()->obstacles.contains(holding));
    EXPECT_TRUE(obstacles()->obstacles.contains(thief));
    EXPECT_FALSE(holding->isJumpDefeatable);
    EXPECT_TRUE(thief->isJumpDefeatable);
    EXPECT_EQ(aunty->getScaleX(), 1.0f) << "right wall";
}

// First throw at 0.8 s, then one every 1.4 s: at 2.2, 3.6, 5.0 s.
TEST_F(AuntyTest, SheThrowsTheFirstBelanAfterPointEightSecondsThenOneEveryOnePointFour) {
    struct Sample {
        double at;
        int throws;  // belans thrown so far
    };
    // The samples sit 0.05 s, or three frames, on either side of a throw: 0.75 s is frame 45 and
    // 0.85 s is frame 51, around the throw at frame 48.
    const Sample samples[] = {{0.75, 0}, {0.85, 1}, {2.15, 1}, {2.25, 2}, {3.55, 2}, {3.65, 3}, {5.05, 4}};
    int frames = 0;
    for (const Sample& sample : samples) {
        // The sample times count from the start, so only the frames since the previous sample are
        // stepped: 45 for the first, then 51 - 45 = 6.
        int thrown = watchBelans(framesOf(sample.at) - frames);
        frames = framesOf(sample.at);
        EXPECT_EQ(thrown, sample.throws) << "at " << sample.at << " s";
        if (sample.throws > 0) {
            ASSERT_NE(belan(), nullptr);
            EXPECT_TRUE(obstacles()->obstacles.contains(belan()));
            EXPECT_TRUE(belan()->isJumpDefeatable);
            EXPECT_EQ(belan()->getName(), Aunty::kBelanName);
        }
    }
    // The references in kept make it valid to ask a belan for its parent after the aunty and the
    // list have dropped it. The one still in flight is left out because it belongs in both.
    for (const auto& old : kept) {
        if (old.get() == belan()) continue;
        EXPECT_FALSE(obstacles()->obstacles.contains(old.get())) << "a landed belan stays in the list";
        EXPECT_EQ(old->getParent(), nullptr);
    }
}

struct HandlerCase {
    const char* name;
    void (Aunty::*handler)();
    int removedTag;  // the part the handler takes out of the list and off the aunty
    int belanTracker;
};

// GoogleTest finds this overload by its name and uses it to show the case in messages; a struct
// without one is printed as raw bytes.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class AuntyHandlerTest : public AuntyTest, public testing::WithParamInterface<HandlerCase> {};

TEST_P(AuntyHandlerTest, EachHandlerTakesItsPartAndStopsTheThrowsForGood) {
    advance(1.0);  // a belan is in flight
    ASSERT_NE(belan(), nullptr);
    // Retained because the handler takes the part off both the aunty and the list, and its parent
    // is read afterwards.
    engine::RefPtr<Aunty> removed = part(aunty, GetParam().removedTag);
    std::size_t listBefore = obstacles()->obstacles.size();

    (aunty->*GetParam().handler)();

    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(obstacles()->obstacles.contains(removed.get()));
    EXPECT_EQ(obstacles()->obstacles.size(), listBefore - 1) << "only its own part leaves the list";
    EXPECT_FALSE(aunty->auntySkeleton->isVisible());
    EXPECT_NE(aunty->getChildByTag(Aunty::kAuntyLoveSkeletonTag), nullptr);
    EXPECT_EQ(obstacles()->belanHitTracker, GetParam().belanTracker);

    // Forgetting the earlier belans makes one still in flight count again, hence the limit of 1
    // and not 0: the holding zone and thief handlers remove another part. The 240 frames run from
    // 1.0 s to 5.0 s, past the throws due at 2.2 s and 3.6 s.
    seen.clear();
    EXPECT_LE(watchBelans(framesOf(4.0)), 1) << "no belan is thrown after the aunty stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, AuntyHandlerTest,
    testing::Values(
        HandlerCase{"holding zone touched", &Aunty::stopBelanMoveAction, Aunty::kHoldingZoneTag, 0},
        HandlerCase{"belan under shield", &Aunty::removeBelanActivateAuntyLoveanim, Aunty::kBelanTag, 0},
        HandlerCase{"belan intercepted", &Aunty::removeAuntyTrowBelanAndAuntyCollisoinRef, Aunty::kBelanTag,
                    1},
        HandlerCase{"thief jumped into", &Aunty::velmaroJumpAndHitToVillain, Aunty::kThiefZoneTag, 0}),
    testsupport::MemberName());

TEST_F(AuntyTest, TouchingTheHoldingZoneLeavesTheBelanInFlightDeadly) {
    advance(1.0);
    Aunty* inFlight = belan();
    aunty->stopBelanMoveAction();
    EXPECT_TRUE(obstacles()->obstacles.contains(inFlight));
    EXPECT_EQ(belan(), inFlight);
}

TEST_F(AuntyTest, JumpingIntoTheThiefBeforeTheFirstThrowMeansSheNeverThrows) {
    advance(0.5);
    int scoreBefore = game()->score;
    aunty->velmaroJumpAndHitToVillain();
    EXPECT_EQ(game()->score, scoreBefore) << "no score for the thief";
    // Watching from 0.5 s to 3.5 s covers the throws that would have come at 0.8 s and 2.2 s.
    EXPECT_EQ(watchBelans(framesOf(3.0)), 0);
}

TEST_F(AuntyTest, TwoHandlersInOneTickLeaveOneInLoveAnimation) {
    advance(1.0);
    aunty->velmaroJumpAndHitToVillain();
    // No step runs between the two calls, so the second handler meets an aunty who has already
    // been stopped and must not add a second animation.
    aunty->removeAuntyTrowBelanAndAuntyCollisoinRef();
    int loves = 0;
    for (engine::Node* child : aunty->getChildren()) loves += child->getTag() == Aunty::kAuntyLoveSkeletonTag;
    EXPECT_EQ(loves, 1);
}

// Through the interception handler of three aunties, as the collision test calls it.
TEST_F(AuntyTest, ThreeInterceptedBelansStartTheHeartyHeart) {
    // All three are placed before time advances, so each has thrown her first belan by 1.0 s and
    // has one to intercept.
    Aunty* aunties[] = {aunty, addAunty(), addAunty()};
    advance(1.0);
    const char* texts[] = {"1/3", "2/3", "3/3"};
    for (int i = 0; i < 3; ++i) {
        // Checked before each interception, so the heart can only have been started by the third
        // one.
        ASSERT_FALSE(powerUps()->heartyHeartActive) << "before interception " << i + 1;
        aunties[i]->removeAuntyTrowBelanAndAuntyCollisoinRef();
        EXPECT_EQ(notices::trackerText(), texts[i]);
        EXPECT_TRUE(notices::trackerIconShows(QKObstacleManager::kBelanTrackerIcon));
    }
    EXPECT_EQ(plays(QZSoundManager::kAuntTouched), 3u);
    EXPECT_TRUE(powerUps()->heartyHeartActive);
    EXPECT_TRUE(powerUps()->heartPatternPending);
    EXPECT_TRUE(powerUps()->usedHeartyHeart);
    // The third hit shows 3/3 and also puts the counter back to 0, ready for the next set.
    EXPECT_EQ(obstacles()->belanHitTracker, 0);
}

}  // namespace
