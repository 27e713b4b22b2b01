// Bonus numbers: the frame for the points (times the running multiplier), the defeats that show
// one, the flight to the score panel, the shower inside, and the removal of the oldest number
// 3.0 s after each one came.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tests/runui/NoticeQueries.h"
#include "tests/support/ParamName.h"
#include "tests/world/ObstacleFixture.h"
#include "world/QZCrazyFemaleFanSprite.h"
#include "world/QZMonkeyObstacle.h"
#include "world/QZPaparazziFlyObstacle.h"
#include "world/QZPaparazzisObstacle.h"

namespace {

// A multiplier of 0 stands for "none running": the test derives the running flag from it, so one
// field drives both arguments.
struct FrameCase {
    int points;
    int multiplier;  // 0: no multiplier runs
    const char* frame;
};

// googletest finds this overload by argument type and uses it to print the parameter, so a case
// reads as "20 x 3" instead of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.points << " x " << c.multiplier; }

// The product picks the picture: 20 x 3 is 60 and gives "60.png", while 10 x 4 and 20 x 2 share
// "40.png". The last two rows pin the fallback: 35 x 2 and 10 x 7 both make 70, which has no frame
// of its own here, and "20.png" is expected.
const FrameCase kFrameCases[] = {
    {10, 0, "10.png"}, {20, 0, "20.png"},  {10, 2, "20.png"}, {10, 3, "30.png"},
    {10, 4, "40.png"}, {10, 5, "50.png"},  {20, 2, "40.png"}, {20, 3, "60.png"},
    {20, 4, "80.png"}, {20, 5, "100.png"}, {35, 2, "20.png"}, {10, 7, "20.png"},
};

class BonusFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(BonusFrameTest, ThePointsTimesARunningMultiplierChooseTheFrame) {
    const FrameCase& c = GetParam();
    EXPECT_STREQ(QZUIManager::bonusNumberFrame(c.points, c.multiplier != 0, c.multiplier), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Values, BonusFrameTest, testing::ValuesIn(kFrameCases), testsupport::PrintedName());

class BonusNumberTest : public ObstacleFixture {
protected:
    static std::vector<engine::Node*> numbers() {
        return notices::sceneChildrenTagged(QZUIManager::kBonusNumberTag);
    }
    // The value is written after the slider call, so the number given here is in force whatever
    // that call leaves in the field.
    static void runMultiplier(int value) {
        ui()->setPercentMultiplierSlider();
        collectibles()->multiplierValue = value;
    }
};

// Each defeat that pays a bonus, the points it pays and where its number starts (world space).
struct DefeatCase {
    const char* name;
    // Spawns its own obstacle or fan, notes the expected start point, triggers the defeat, and
    // returns the point. The point has to be read first, because the defeat may move or remove the
    // node.
    std::function<engine::Vec2()> defeat;
    const char* plainFrame;
    const char* tripledFrame;
};

void PrintTo(const DefeatCase& c, std::ostream* os) { *os << c.name; }

// A node's position is in its parent's space, so the parent does the conversion. The node must
// therefore still be attached when this is called.
engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

const DefeatCase kDefeats[] = {
    {"StandingPaparazzi",
     [] {
         QKObstacleManager* obstacles = QKObstacleManager::current();
         obstacles->standingPaparazziObstacle(engine::Vec2(1.0f, 0.5f));
         auto* zone = dynamic_cast<QZPaparazzisObstacle*>(obstacles->obstacles.back());
         // This number starts above the zone, not at its position: with a height of 100 and a y of
         // 200, the point is y 350 in the parent's space, then converted to world space.
         engine::Vec2 point = zone->getParent()->convertToWorldSpace(
             engine::Vec2(zone->getPositionX(), zone->getPositionY() + 1.5f * zone->getContentSize().height));
         zone->velmaroJumpAndHit();
         return point;
     },
     "20.png", "60.png"},
    {"FlyingPaparazzi",
     [] {
         QKObstacleManager::current()->flyingPaparazziObstacle();
         // The reference keeps the flyer alive through its own collision call, even if that call
         // takes it out of the scene and the list.
         engine::RefPtr<QZPaparazziFlyObstacle> flyer =
             dynamic_cast<QZPaparazziFlyObstacle*>(QKObstacleManager::current()->obstacles.back());
         engine::Vec2 point = worldOf(flyer);
         flyer->colideWithVelmaro();
         return point;
     },
     "20.png", "60.png"},
    {"Monkey",
     [] {
         QKObstacleManager::current()->addingMonkeyObstacle(engine::Vec2(0.0f, 0.5f));
         auto* monkey = dynamic_cast<QZMonkeyObstacle*>(QKObstacleManager::current()->obstacles.back());
         engine::Vec2 point = worldOf(monkey);
         monkey->monkeyCollideWithVelmaro();
         return point;
     },
     "20.png", "60.png"},
    {"CrazyFansAutograph",
     [] {
         // Fans are kept in the fan manager's list, not among the obstacles, so the new one is
         // fetched from there.
         QZGameManager::current()->crazyFanManager->addingCrazyFemaleFanSprite(engine::Vec2(1.0f, 0.5f));
         auto* fan = dynamic_cast<QZCrazyFemaleFanSprite*>(
             QZGameManager::current()->crazyFanManager->crazyFans.back());
         engine::Vec2 point = worldOf(fan);
         fan->velmroGivenAutograph();
         return point;
     },
     "10.png", "30.png"},
};

// The fixture already brings googletest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BonusDefeatTest : public BonusNumberTest, public testing::WithParamInterface<DefeatCase> {};

TEST_P(BonusDefeatTest, ADefeatShowsItsBonusWhereItHappened) {
    // Both passes share one scene and nothing stops the multiplier again, so the plain pass has to
    // come first.
    for (bool tripled : {false, true}) {
        SCOPED_TRACE(tripled ? "3x multiplier" : "no multiplier");
        if (tripled) runMultiplier(3);
        const engine::Vec2 point = GetParam().defeat();
        std::vector<engine::Node*> shown = numbers();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(
            notices::showsFrame(shown.back(), tripled ? GetParam().tripledFrame : GetParam().plainFrame));
        // No time has passed since the defeat, so the number must still be exactly at its start.
        EXPECT_EQ(shown.back()->getPosition(), point);
        // 3.1 s is just past the 3.0 s removal, which also leaves the scene free of numbers for
        // the tripled pass.
        advance(3.1);
        EXPECT_TRUE(numbers().empty());
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Defeats, BonusDefeatTest, testing::ValuesIn(kDefeats),
                         [](const auto& info) { return std::string(info.param.name); });

// It waits 1.0 s, reaches the score panel 0.9 s later and has shrunk to 0.4 after 1.5 s.
TEST_F(BonusNumberTest, ItWaitsThenFliesToTheScorePanelShrinkingWithItsShowerInside) {
    advance(1.1);  // the score panel has dropped into place
    const engine::Vec2 start(300, 400);
    ui()->onCollecting_Aditional_Score(start, 20);
    ASSERT_EQ(numbers().size(), 1u);
    engine::Node* number = numbers().front();
    EXPECT_EQ(number->getLocalZOrder(), 0);
    engine::Node* shower = number->getChildByTag(QZUIManager::kBonusShowerTag);
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower, ui()->scorePopupParticle.get());
    // The shower is a child of the number, so its centre is half the number's size in local
    // coordinates, not a scene position.
    EXPECT_EQ(shower->getPosition(),
              engine::Vec2(number->getContentSize().width / 2, number->getContentSize().height / 2));
    EXPECT_EQ(shower->getLocalZOrder(), 10);

    // 0.95 s is still inside the 1.0 s wait, so neither position nor scale may have changed.
    advance(0.95);
    EXPECT_EQ(number->getPosition(), start);
    EXPECT_FLOAT_EQ(number->getScale(), 1.0f);
    // Now at 1.95 s: the flight ended at 1.9 s, but the shrinking, which also starts after the
    // wait, runs until 2.5 s. The number is thus at the panel and still larger than 0.4.
    advance(1.0);
    const engine::Sprite* panel = ui()->scoreColumn;
    EXPECT_EQ(number->getPosition(),
              engine::Vec2(panel->getPositionX() - 0.3f * panel->getContentSize().width,
                           panel->getPositionY() - 20));
    EXPECT_GT(number->getScale(), 0.4f);
    // At 2.55 s the shrinking is complete, and the number is still in the scene because its
    // removal comes only at 3.0 s.
    advance(0.6);
    EXPECT_FLOAT_EQ(number->getScale(), 0.4f);
    EXPECT_EQ(shower->getParent(), nullptr) << "the shower has finished and left";
}

TEST_F(BonusNumberTest, TwoNumbersInFlightLeaveOldestFirstEachAfterThreeSeconds) {
    ui()->onCollecting_Aditional_Score(engine::Vec2(100, 500), 20);
    // Held by reference because its parent is checked after the number has left the scene.
    engine::RefPtr<engine::Node> first = numbers().front();
    advance(1.0);
    ui()->onCollecting_Aditional_Score(engine::Vec2(600, 500), 10);
    engine::RefPtr<engine::Node> second = numbers().back();
    ASSERT_EQ(numbers().size(), 2u);

    // The first number came at 0 s and the second at 1.0 s, so they are due to leave at 3.0 s and
    // 4.0 s. The checks fall just either side: 2.95 s and 3.05 s, then 3.95 s and 4.05 s.
    advance(1.95);
    EXPECT_EQ(numbers().size(), 2u);
    advance(0.1);
    EXPECT_EQ(numbers(), std::vector<engine::Node*>{second.get()});
    EXPECT_EQ(first->getParent(), nullptr);
    advance(0.9);
    EXPECT_EQ(numbers().size(), 1u);
    advance(0.1);
    EXPECT_TRUE(numbers().empty());
}

}  // namespace
