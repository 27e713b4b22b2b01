// The walls: how the four segments are built, scroll by the wall speed per frame, recycle below
// −1212 and empty themselves, the five removers, the scroll-position triggers and the clearing
// on revive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/RefList.h"
#include "engine/ui/Sprite.h"
#include "tests/run/RunPlayFixture.h"
#include "tests/support/ParamName.h"
#include "world/QKObstacleSprite.h"
#include "world/QZCollectibleSprite.h"
#include "world/QZCrazyFanSprite.h"
#include "world/QZPowerUPSprite.h"
#include "world/QZSlidingObstacle.h"

namespace {

using engine::Node;
using engine::RefList;

// Returns a separate list, because the removers take nodes off the segment while they walk the
// list they are given; walking the node's own child list would change it underfoot.
RefList<Node> childrenOf(const Node* node) {
    RefList<Node> copy;
    for (Node* child : node->getChildren()) copy.pushBack(child);
    return copy;
}

// A sliding obstacle for the lists (its own class builds it with its slide).
class TestSlidingObstacle : public QZSlidingObstacle {
public:
    // Follows the engine's create pattern: the new object is autoreleased, so a test that needs it
    // beyond the current frame must hold it in a RefPtr or a list.
    static TestSlidingObstacle* make() {
        auto* sliding = new TestSlidingObstacle();
        sliding->init();
        sliding->autorelease();
        return sliding;
    }
};

class WallManagerTest : public RunPlayFixture {};

TEST_F(WallManagerTest, BuildsFourSegmentsStackedOnePerSideAndScreen) {
    QZWallManager* w = walls();
    EXPECT_FLOAT_EQ(game()->wallWidth, kWallWidth);
    // 0.3 of the 64 wide wall is 19.2, so each segment's centre lies 19.2 in from its side of the
    // screen.
    const float leftX = 0.3f * kWallWidth;
    const float rightX = kDesignWidth - 0.3f * kWallWidth;
    struct Expected {
        QZWallSprite* segment;
        float x, y;
    };
    // The upper right segment starts at 1211.8, 0.2 lower than its left partner, an overlap with
    // the segment below it that the scrolling keeps up.
    const Expected segments[] = {
        {w->lowerLeftWall, leftX, 0.0f},
        {w->lowerRightWall, rightX, 0.0f},
        {w->upperLeftWall, leftX, kSegmentHeight},
        {w->upperRightWall, rightX, kSegmentHeight - 0.2f},
    };
    for (const Expected& e : segments) {
        ASSERT_NE(e.segment, nullptr);
        EXPECT_EQ(e.segment->getParent(), run);
        EXPECT_EQ(e.segment->getLocalZOrder(), QZWallManager::kWallZOrder);
        // The anchor is the middle of the bottom edge, so a segment's y is the height of its lower
        // end; the scroll thresholds in these tests are all measured there.
        EXPECT_EQ(e.segment->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(e.segment->getPositionX(), e.x);
        EXPECT_FLOAT_EQ(e.segment->getPositionY(), e.y);
    }
    // Goes through Node so that the cast looks at the object's real class at run time; a cast from
    // the pointer's own declared type would be settled without looking.
    EXPECT_NE(dynamic_cast<QZLeftWallSpite*>(static_cast<Node*>(w->upperLeftWall)), nullptr);
    // The outgoing pair is set by a recycle, and none has happened yet.
    EXPECT_EQ(w->outgoingLeftWall, nullptr);
    EXPECT_FLOAT_EQ(w->wallSpeed, 12.0f);
}

// The speed is per frame: a segment from height 0 moves ceil(1212 / speed) times, then recycles
// on the next frame (at 12: 102 moves, about 1.7 s at 60 frames per second).
struct RecycleCase {
    float speed;
    // Frames that move the segment before the recycle frame. The segment has to be below −1212,
    // not on it: at 12 the 101st move lands exactly on −1212, so a 102nd is needed, to −1224. At
    // 25, 48 moves reach −1200 and the 49th −1225.
    int moves;
};
class WallRecycleTest : public RunPlayFixture, public testing::WithParamInterface<RecycleCase> {};

TEST_P(WallRecycleTest, ASegmentRecyclesOnTheFrameAfterItsLastMove) {
    walls()->wallSpeed = GetParam().speed;
    QZLeftWallSpite* first = walls()->lowerLeftWall;
    step(GetParam().moves);
    EXPECT_FLOAT_EQ(first->getPositionY(), -GetParam().speed * static_cast<float>(GetParam().moves));
    // The segment is already below the threshold, but the recycle waits for the next frame, so the
    // count is still 0.
    EXPECT_EQ(game()->screenCount, 0);
    step();
    EXPECT_EQ(game()->screenCount, 1);
    // The recycled segment is both the outgoing one and the new upper one: the same object is
    // emptied and used again on top.
    EXPECT_EQ(walls()->outgoingLeftWall, first);
    EXPECT_EQ(walls()->upperLeftWall, first);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallRecycleTest,
                         testing::Values(RecycleCase{12.0f, 102}, RecycleCase{20.0f, 61},
                                         RecycleCase{25.0f, 49}, RecycleCase{5.0f, 243}),
                         [](const testing::TestParamInfo<RecycleCase>& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // the float has to go through caseName.
                             return "speed" + testsupport::caseName(info.param.speed);
                         });

TEST_F(WallManagerTest, TheUpperRightRunsPointTwoLowerWhileScrollingAndAlignsAtTheRecycle) {
    QZWallManager* w = walls();
    // After ten moves of 12 the lower pair is at −120, the upper left at 1092 and the upper right
    // at 1091.8.
    step(10);
    EXPECT_FLOAT_EQ(w->lowerRightWall->getPositionY(), w->lowerLeftWall->getPositionY());
    EXPECT_FLOAT_EQ(w->upperLeftWall->getPositionY(), w->lowerLeftWall->getPositionY() + kSegmentHeight);
    EXPECT_FLOAT_EQ(w->upperRightWall->getPositionY(),
                    w->lowerRightWall->getPositionY() + kSegmentHeight - 0.2f);

    step(93);  // 102 moves, then the recycle frame
    ASSERT_EQ(game()->screenCount, 1);
    // The overshoot is kept rather than snapped to 0: the pair comes down from −1224 + 1212 to
    // −12, and the recycled pair is set one segment above it, at 1200.
    EXPECT_FLOAT_EQ(w->lowerLeftWall->getPositionY(), -1224.0f + kSegmentHeight);
    EXPECT_FLOAT_EQ(w->lowerRightWall->getPositionY(), w->lowerLeftWall->getPositionY());
    EXPECT_FLOAT_EQ(w->upperLeftWall->getPositionY(), -1224.0f + 2 * kSegmentHeight);
    EXPECT_FLOAT_EQ(w->upperRightWall->getPositionY(), w->upperLeftWall->getPositionY()) << "aligned";

    // The first scrolling frame after the recycle brings the 0.2 back.
    step();
    EXPECT_FLOAT_EQ(w->upperRightWall->getPositionY(),
                    w->lowerRightWall->getPositionY() + kSegmentHeight - 0.2f);
}

TEST_F(WallManagerTest, TheRecycleRotatesThePairsAndRaisesTheNewLowerPair) {
    stopCollisions();  // unsteered, the hero would meet an obstacle
    QZWallManager* w = walls();
    QZLeftWallSpite* oldUpperLeft = w->upperLeftWall;
    QZRightWallSprite* oldUpperRight = w->upperRightWall;
    QZLeftWallSpite* oldLowerLeft = w->lowerLeftWall;
    QZRightWallSprite* oldLowerRight = w->lowerRightWall;
    // 102 moves and the recycle frame, so exactly one recycle: the two pairs have swapped places
    // once.
    step(103);
    EXPECT_EQ(w->lowerLeftWall, oldUpperLeft);
    EXPECT_EQ(w->lowerRightWall, oldUpperRight);
    EXPECT_EQ(w->upperLeftWall, oldLowerLeft);
    EXPECT_EQ(w->upperRightWall, oldLowerRight);
    EXPECT_EQ(w->outgoingRightWall, oldLowerRight);
    EXPECT_EQ(w->lowerLeftWall->getLocalZOrder(), QZWallManager::kLowerWallZOrder);
    EXPECT_EQ(w->lowerRightWall->getLocalZOrder(), QZWallManager::kLowerWallZOrder);
    const float leftX = w->upperLeftWall->getPositionX();
    // A screen takes about 100 frames at these speeds, so 400 frames bring at least three more
    // recycles. Whichever segment is upper left by then is checked, as the left ones share one x.
    step(400);  // more recycles: x never changes, the first segment still drives the run
    EXPECT_FLOAT_EQ(w->upperLeftWall->getPositionX(), leftX);
    EXPECT_GE(game()->screenCount, 4);
}

// An object hung on an upper segment comes into view one screen later and goes with the
// segment's next recycle, whatever list it is (or is not) in.
TEST_F(WallManagerTest, AnObjectOnAnUpperSegmentScrollsIntoViewAndGoesWithItsRecycle) {
    QZLeftWallSpite* segment = walls()->upperLeftWall;
    // Held in a RefPtr so that the sprite can still be asked for its parent after the segment has
    // let it go.
    engine::RefPtr<engine::Sprite> sign = engine::Sprite::create("Heart.png");
    segment->addChild(sign);
    step(103);
    ASSERT_EQ(walls()->lowerLeftWall, segment);
    EXPECT_EQ(sign->getParent(), segment);
    EXPECT_LT(sign->convertToWorldSpace(engine::Vec2()).y, kDesignHeight) << "on screen now";
    // The first recycle raised the speed to 12.09: from −12, 100 moves reach −1221 and the next
    // frame recycles, so 102 frames take in the second recycle.
    step(102);
    ASSERT_EQ(walls()->outgoingLeftWall, segment);
    EXPECT_EQ(sign->getParent(), nullptr);
    EXPECT_EQ(segment->getChildrenCount(), 0u);
}

// One remover per manager list: which nodes of a segment it finds (children, and for obstacles
// and fans their children too) and what leaves the list and the scene.
struct RemoverCase {
    const char* name;
    // True when the remover also looks one level deeper, at nodes hung on a child of the segment.
    bool grandchildrenToo;
    std::function<Node*()>
        makeMember;  // made and in its manager's list (collectibles and pickups join it themselves)
    // Takes a plain Node so that one test body serves all five lists; each entry casts to its own
    // list's type.
    std::function<bool(Node*)> listed;
    void (QZWallManager::*remover)(const RefList<Node>&);
};

// The table is built before any run exists, so each entry looks up its manager inside the lambda,
// when the test calls it.
const RemoverCase kRemovers[] = {
    {"Obstacles", true,
     [] {
         QKObstacleSprite* o = QKObstacleSprite::create("ninjaRef.png");
         QZGameManager::current()->obstacleManager->obstacles.pushBack(o);
         return o;
     },
     [](Node* n) {
         return QZGameManager::current()->obstacleManager->obstacles.contains(
             dynamic_cast<QKObstacleSprite*>(n));
     },
     &QZWallManager::removeTheObstacleFromWall},
    {"Collectibles", false, [] { return QZCollectibleSprite::create("Heart.png"); },
     [](Node* n) {
         return QZGameManager::current()->collectibleManager->collectibles.contains(
             dynamic_cast<QZCollectibleSprite*>(n));
     },
     &QZWallManager::removeTheColletiblesFromWall},
    {"PatternHearts", false,
     [] {
         // Pattern hearts are plain sprites, so nothing but the list tells them from other sprites
         // on a wall.
         engine::Sprite* h = engine::Sprite::create("Heart.png");
         QZGameManager::current()->collectibleManager->patternHearts.pushBack(h);
         return h;
     },
     [](Node* n) {
         return QZGameManager::current()->collectibleManager->patternHearts.contains(
             dynamic_cast<engine::Sprite*>(n));
     },
     &QZWallManager::removeThePatternCollectiblesFromWall},
    {"Pickups", false, [] { return QZPowerUPSprite::create("ninjaRef.png"); },
     [](Node* n) {
         return QZGameManager::current()->powerUpManager->pickups.contains(dynamic_cast<QZPowerUPSprite*>(n));
     },
     &QZWallManager::removeThePowerUpObstaclesFromWall},
    {"CrazyFans", true,
     [] {
         QZCrazyFanSprite* f = QZCrazyFanSprite::create("ninjaRef.png");
         QZGameManager::current()->crazyFanManager->crazyFans.pushBack(f);
         return f;
     },
     [](Node* n) {
         return QZGameManager::current()->crazyFanManager->crazyFans.contains(
             dynamic_cast<QZCrazyFanSprite*>(n));
     },
     &QZWallManager::removeTheCrazyFanObstacleFromWall},
};

class WallRemoverTest : public RunPlayFixture, public testing::WithParamInterface<RemoverCase> {};

TEST_P(WallRemoverTest, RemovesTheSegmentsMembersOfItsListOnly) {
    const RemoverCase& c = GetParam();
    QZLeftWallSpite* segment = walls()->upperLeftWall;
    // The RefPtrs keep these nodes alive when they lose both list and parent, so the checks below
    // can still read them.
    engine::RefPtr<Node> child = c.makeMember();
    engine::RefPtr<Node> holder = engine::Sprite::create("window.png");
    engine::RefPtr<Node> grandchild = c.makeMember();
    engine::RefPtr<Node> elsewhere = c.makeMember();  // in the list, on the other wall
    // Makes sure that all three start out listed; without this, a member that never joined would
    // look like one that was removed.
    ASSERT_TRUE(c.listed(child) && c.listed(grandchild) && c.listed(elsewhere));
    // For the pattern hearts this has the very class and picture of a member, so the remover must
    // go by its list and not by the look of the node.
    engine::RefPtr<Node> stranger = engine::Sprite::create("Heart.png");  // on the segment, in no list
    segment->addChild(child);
    segment->addChild(holder);
    holder->addChild(grandchild);
    segment->addChild(stranger);
    walls()->upperRightWall->addChild(elsewhere);

    (walls()->*c.remover)(childrenOf(segment));

    EXPECT_FALSE(c.listed(child));
    EXPECT_EQ(child->getParent(), nullptr);
    // With grandchildrenToo, as for obstacles, the nested member has to be gone; without it, as
    // for pickups, it stays in the list and on its holder.
    EXPECT_EQ(c.listed(grandchild), !c.grandchildrenToo);
    EXPECT_EQ(grandchild->getParent() == nullptr, c.grandchildrenToo);
    EXPECT_TRUE(c.listed(elsewhere));
    EXPECT_EQ(elsewhere->getParent(), walls()->upperRightWall);
    EXPECT_EQ(stranger->getParent(), segment);
    // The holder is in no list, so it stays on the segment even when the member hung on it is
    // taken.
    EXPECT_EQ(holder->getParent(), segment);
}

INSTANTIATE_TEST_SUITE_P(Lists, WallRemoverTest, testing::ValuesIn(kRemovers),
                         [](const testing::TestParamInfo<RemoverCase>& info) { return info.param.name; });

// A recycled laser zone takes its own paparazzi's camera out of the running cameras, even when
// an older paparazzi's camera is first in the list.
TEST_F(WallManagerTest, ARecycledLaserZoneDropsItsOwnCameraCycle) {
    obstacles()->standingPaparazziObstacle(engine::Vec2(0.0f, 0.5f));  // the older, on the left
    // Taken while it is the only camera; the second call then adds the newer one behind it.
    engine::RefPtr<QKObstacleSprite> older = obstacles()->activePaparazziCameras.front();
    obstacles()->standingPaparazziObstacle(engine::Vec2(1.0f, 0.5f));  // the newer, on the right
    ASSERT_EQ(obstacles()->activePaparazziCameras.size(), 2u);
    ASSERT_EQ(obstacles()->obstacles.size(), 2u) << "the two laser zones";

    // Only the right segment's children are handed over, so only the newer zone is recycled.
    walls()->removeTheObstacleFromWall(childrenOf(walls()->upperRightWall));

    ASSERT_EQ(obstacles()->obstacles.size(), 1u) << "the left zone stays";
    EXPECT_EQ(obstacles()->obstacles.front()->getTag(), QZWallManager::kLaserZoneTag);
    ASSERT_EQ(obstacles()->activePaparazziCameras.size(), 1u);
    // The camera left must be the older one. A remover that simply dropped the first entry would
    // leave the newer, and the size check alone would not notice.
    EXPECT_EQ(obstacles()->activePaparazziCameras.front(), older.get());
}

// What a recycled collectible, pattern heart or pickup tells its manager.
TEST_F(WallManagerTest, RecycledCollectiblesAndPickupsReArmTheirPlacements) {
    struct FlagCase {
        const char* what;
        // The state before the removal; the row below holds what each flag must be after it.
        bool multiplierPlaced, heartyHeart, patternPending;
        bool expectMultiplierPlaced, expectHeartsAllowed, expectPatternPending;
    };
    const FlagCase cases[] = {
        {"a token frees the next token", true, false, false, false, false, false},
        {"a heart row frees the next row", false, false, false, false, true, false},
        {"pattern hearts of a hearty heart call the next pattern", false, true, false, false, false, true},
        {"a pending pattern is left alone", false, true, true, false, false, true},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one run, so each sets every flag it depends on; otherwise the result of
        // one case would be the start of the next.
        collectibles()->multiplierPlaced = c.multiplierPlaced;
        collectibles()->heartsAllowed = false;
        powerUps()->heartyHeartActive = c.heartyHeart;
        powerUps()->heartPatternPending = c.patternPending;
        engine::RefPtr<engine::Sprite> arming = engine::Sprite::create("Heart.png");
        collectibles()->patternArmingHeart = arming;
        QZWallSprite* segment = walls()->upperLeftWall;
        if (c.heartyHeart) {
            engine::Sprite* heart = engine::Sprite::create("Heart.png");
            collectibles()->patternHearts.pushBack(heart);
            segment->addChild(heart);
            walls()->removeThePatternCollectiblesFromWall(childrenOf(segment));
            // The arming heart is let go only when the removal itself calls the next pattern; with
            // a pattern already pending it stays as it was.
            EXPECT_EQ(collectibles()->patternArmingHeart == nullptr, !c.patternPending);
        } else {
            // The first two cases remove the same kind of sprite. The multiplierPlaced flag
            // decides between them: set, the removal clears it and leaves hearts barred; clear,
            // the removal allows hearts again.
            QZCollectibleSprite* token = QZCollectibleSprite::create("multiplierIcon.png");
            collectibles()->collectibles.pushBack(token);
            segment->addChild(token);
            walls()->removeTheColletiblesFromWall(childrenOf(segment));
        }
        EXPECT_EQ(collectibles()->multiplierPlaced, c.expectMultiplierPlaced);
        EXPECT_EQ(collectibles()->heartsAllowed, c.expectHeartsAllowed);
        EXPECT_EQ(powerUps()->heartPatternPending, c.expectPatternPending);
    }

    powerUps()->shieldPickupOut = true;
    QZPowerUPSprite* pickup = QZPowerUPSprite::create("ninjaRef.png");
    powerUps()->pickups.pushBack(pickup);
    walls()->upperRightWall->addChild(pickup);
    walls()->removeThePowerUpObstaclesFromWall(childrenOf(walls()->upperRightWall));
    EXPECT_FALSE(powerUps()->shieldPickupOut) << "a recycled shield pickup lets a new one come";
}

// Through the recycle itself: both outgoing segments are emptied, their objects leave the lists.
TEST_F(WallManagerTest, TheRecycleEmptiesBothOutgoingSegmentsAndTheirLists) {
    // Retained, so their addresses stay theirs while the next screen's objects are placed.
    engine::RefPtr<QKObstacleSprite> obstacle = QKObstacleSprite::create("ninjaRef.png");
    obstacles()->obstacles.pushBack(obstacle);
    walls()->lowerLeftWall->addChild(obstacle);
    engine::RefPtr<QZCrazyFanSprite> fan = QZCrazyFanSprite::create("ninjaRef.png");
    fans()->crazyFans.pushBack(fan);
    walls()->lowerRightWall->addChild(fan);
    engine::RefPtr<QZPowerUPSprite> onTop = QZPowerUPSprite::create("ninjaRef.png");
    powerUps()->pickups.pushBack(onTop);
    walls()->upperRightWall->addChild(onTop);

    // One full screen: 102 moves and the recycle frame. Only the lower pair goes out, so the
    // pickup on the upper right segment must come through it.
    step(103);
    // The recycled pair has become the upper one and may already hold the next screen's objects.
    EXPECT_FALSE(obstacles()->obstacles.contains(obstacle.get()));
    EXPECT_FALSE(fans()->crazyFans.contains(fan.get()));
    EXPECT_EQ(obstacle->getParent(), nullptr);
    EXPECT_EQ(fan->getParent(), nullptr);
    EXPECT_TRUE(powerUps()->pickups.contains(onTop.get()))
        << "the segment coming into view keeps its objects";
    EXPECT_EQ(onTop->getParent(), walls()->lowerRightWall);
}

TEST_F(WallManagerTest, TheWallsStandWhileTheHeroIsDeadAndKeepTheirSpeed) {
    step(5);
    const float y = walls()->lowerLeftWall->getPositionY();
    characters()->isCharacterDead = true;
    // Almost two screens' worth of frames at speed 12, so a wall that still scrolled would show in
    // the count as well as in the position.
    step(200);
    EXPECT_FLOAT_EQ(walls()->lowerLeftWall->getPositionY(), y);
    EXPECT_EQ(game()->screenCount, 0);
    EXPECT_FLOAT_EQ(walls()->wallSpeed, 12.0f);
    characters()->isCharacterDead = false;
    step();
    // One frame gives one normal move of 12: the time spent standing is not made up.
    EXPECT_FLOAT_EQ(walls()->lowerLeftWall->getPositionY(), y - 12.0f);
}

TEST_F(WallManagerTest, TheFlyingPaparazziTriggerFiresOncePerRequestBelowPointEightFive) {
    // Flying paparazzi on the run scene (each flight lasts over a second at this speed).
    auto flyers = [this] {
        std::size_t count = 0;
        // Adds the comparison as 0 or 1, so the loop counts the children with this name.
        for (engine::Node* child : run->getChildren()) count += child->getName() == "BanditOne";
        return count;
    };
    obstacles()->flyingPaparazziPending = true;
    // −0.84 of 1212 is −1018.08, passed by the 85th move, at −1020; −0.85 is −1030.2, passed one
    // move later, at −1032. The request is thus checked on the last position above the threshold.
    ASSERT_TRUE(scrollBelow(-0.84f));
    EXPECT_EQ(flyers(), 0u);
    EXPECT_TRUE(obstacles()->flyingPaparazziPending);
    ASSERT_TRUE(scrollBelow(-0.85f));
    // One more frame, so that the trigger has run with the wall already below the threshold.
    step();
    EXPECT_FALSE(obstacles()->flyingPaparazziPending);
    EXPECT_EQ(flyers(), 1u);
    // These frames cover the rest of the way down and the recycle; with the request used up, no
    // second flyer may come.
    step(30);
    EXPECT_EQ(flyers(), 1u);
}

// The tutorial's ad board is explained first, its monkey on a later pass.
TEST_F(WallManagerTest, TheTutorialObstaclesAreExplainedWhenTheyScrollIntoView) {
    game()->tutorialManager->isTutorialActive = true;
    obstacles()->tutorialAdBoardPlaced = true;
    obstacles()->tutorialMonkeyPlaced = true;
    ASSERT_TRUE(scrollBelow(-0.55f));
    // The wall has just reached −672, below −0.55 of a segment (−666.6), but the check that acts
    // on this position comes with the next frame.
    EXPECT_EQ(warningsNaming(QZGameManager::kLogTag, "getTheTutorialTextDetailsFromTheDict"), 0u);
    step();
    EXPECT_FALSE(obstacles()->tutorialAdBoardPlaced);
    EXPECT_TRUE(obstacles()->tutorialMonkeyPlaced);
    // The warning logged by the text lookup stands for the explanation: its first argument is 2
    // for the ad board and 4 for the monkey.
    EXPECT_EQ(warningsNaming(QZGameManager::kLogTag, "(2, tutorialText)"), 1u);
    // Both flags were set from the start, yet each frame explains one obstacle only, so the monkey
    // needs this second pass.
    step();
    EXPECT_FALSE(obstacles()->tutorialMonkeyPlaced);
    EXPECT_EQ(warningsNaming(QZGameManager::kLogTag, "(4, tutorialText)"), 1u);
}

// On revive: the flying paparazzi keeps its place but loses its parts; every other obstacle's
// holder is emptied; sliding obstacles go; every list and every segment is emptied.
TEST_F(WallManagerTest, ClearingOnReviveEmptiesEverySegmentAndEveryList) {
    engine::RefPtr<QKObstacleSprite> flying = QKObstacleSprite::create("ninjaRef.png");
    // The clearing knows the flying paparazzi by this tag and treats it differently from the
    // monkey below, which has none.
    flying->setTag(QZWallManager::kFlyingPaparazziTag);
    flying->addChild(engine::Sprite::create("Heart.png"));
    run->addChild(flying);
    engine::RefPtr<Node> platform = engine::Sprite::create("bridge.png");
    // Puts the monkey two levels down, on a platform on the segment, to show that the holder
    // itself is emptied.
    walls()->upperLeftWall->addChild(platform);
    engine::RefPtr<QKObstacleSprite> monkey = QKObstacleSprite::create("rollingBlackImg.png");
    platform->addChild(monkey);
    // An action that never ends by itself, so finding none running afterwards means that the
    // clearing stopped it.
    monkey->runAction(engine::RepeatForever::create(engine::DelayTime::create(1.0f)));
    engine::RefPtr<TestSlidingObstacle> sliding = TestSlidingObstacle::make();
    run->addChild(sliding);
    for (QKObstacleSprite* o : {flying.get(), monkey.get()}) obstacles()->obstacles.pushBack(o);
    obstacles()->slidingObstacles.pushBack(sliding);
    // This entry and the four after it hang on no wall, so the lists must be emptied for their own
    // sake and not by walking the segments.
    obstacles()->activePaparazziCameras.pushBack(QKObstacleSprite::create("ninjaRef.png"));
    collectibles()->collectibles.pushBack(QZCollectibleSprite::create("Heart.png"));
    collectibles()->patternHearts.pushBack(engine::Sprite::create("Heart.png"));
    powerUps()->pickups.pushBack(QZPowerUPSprite::create("ninjaRef.png"));
    fans()->crazyFans.pushBack(QZCrazyFanSprite::create("ninjaRef.png"));
    // Both flags are set as if a token were out and hearts barred; the clearing has to put them
    // back so that new ones can be placed.
    collectibles()->multiplierPlaced = true;
    collectibles()->heartsAllowed = false;
    // These sprites are in no list, so they go only if the segments themselves are emptied; the
    // fourth segment holds the platform. The casts give the left and right classes the one type
    // the loop needs.
    for (QZWallSprite* s : {static_cast<QZWallSprite*>(walls()->lowerLeftWall),
                            static_cast<QZWallSprite*>(walls()->lowerRightWall),
                            static_cast<QZWallSprite*>(walls()->upperRightWall)})
        s->addChild(engine::Sprite::create("Heart.png"));

    walls()->removeTheObjectsFromWallOnRevive();

    // Still on the run, but without its child: only its parts were taken.
    EXPECT_EQ(flying->getParent(), run);
    EXPECT_EQ(flying->getChildrenCount(), 0u);
    EXPECT_EQ(platform->getChildrenCount(), 0u);
    EXPECT_EQ(monkey->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sliding->getParent(), nullptr);
    EXPECT_TRUE(obstacles()->obstacles.empty());
    EXPECT_TRUE(obstacles()->slidingObstacles.empty());
    EXPECT_TRUE(obstacles()->activePaparazziCameras.empty());
    EXPECT_TRUE(collectibles()->collectibles.empty());
    EXPECT_TRUE(collectibles()->patternHearts.empty());
    EXPECT_TRUE(powerUps()->pickups.empty());
    EXPECT_TRUE(fans()->crazyFans.empty());
    EXPECT_FALSE(collectibles()->multiplierPlaced);
    EXPECT_TRUE(collectibles()->heartsAllowed);
    for (QZWallSprite* s : {static_cast<QZWallSprite*>(walls()->lowerLeftWall),
                            static_cast<QZWallSprite*>(walls()->lowerRightWall),
                            static_cast<QZWallSprite*>(walls()->upperLeftWall),
                            static_cast<QZWallSprite*>(walls()->upperRightWall)})
        EXPECT_EQ(s->getChildrenCount(), 0u);
}

// An obstacle hanging on the run scene itself goes alone: its "holder" is the whole run.
TEST_F(WallManagerTest, ClearingOnReviveNeverEmptiesTheRunSceneItself) {
    QKObstacleSprite* loose = QKObstacleSprite::create("ninjaRef.png");
    run->addChild(loose);
    obstacles()->obstacles.pushBack(loose);
    const std::size_t before = run->getChildrenCount();
    walls()->removeTheObjectsFromWallOnRevive();
    // Exactly one child fewer. Emptying the holder, as is done for the platform, would have taken
    // the hero and all four wall segments along.
    EXPECT_EQ(run->getChildrenCount(), before - 1);
    EXPECT_EQ(hero()->getParent(), run);
    EXPECT_EQ(walls()->lowerLeftWall->getParent(), run);
}

}  // namespace
