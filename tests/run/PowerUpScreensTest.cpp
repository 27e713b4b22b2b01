// Screens during the power-ups: the hearty heart's heart patterns, the wingy heart's rain of
// hearts and the super blast's length, by the upgrades bought.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run/QZWallManager.h"
#include "tests/run/PatternFixture.h"
#include "tests/support/ParamName.h"
#include "world/QKObstacleManager.h"
#include "world/QZCollectibleManager.h"

namespace {

const std::string kPatternScreen = "QKObstacleManager::addingObstacleViaPatternLogic(kind 0 at {0, 0.15})";
const std::string kHeartPattern = "QZCollectibleManager::functionToCheckWhichPaternToAdd()";
const std::string kHeartRain = "QZCollectibleManager::addRandomHeartToscreen()";

// Every screen of every level places one ad board, so a pattern screen is easy to tell.
engine::ValueMap adBoardsEverywhere() {
    engine::Value easy =
        PatternFixture::level({PatternFixture::pattern({PatternFixture::screen({{"BottomLeft", "OS_AB"}})})});
    return PatternFixture::levels(easy, easy, easy);
}

class PowerUpScreensTest : public PatternFixture {};

// The walls set `heartPatternPending` again when they recycle a pattern's remaining hearts;
// here the test does it.
TEST_F(PowerUpScreensTest, AHeartyHeartWithOneUpgradePlacesTwoPatternsThenEnds) {
    upgrades()->numOfHeartyHeartUpgrade = 1;
    startRunWith(adBoardsEverywhere());
    game()->obstacleManager->paparazziTrackerCount = 2;
    game()->obstacleManager->belanHitTracker = 3;
    powerUps()->heartyHeartActive = true;
    powerUps()->heartPatternPending = true;

    struct Step {
        bool patternGone;  // the walls re-armed the power-up before this screen
        std::vector<std::string> placed;
    };
    const Step steps[] = {
        {false, {kHeartPattern}},  // the first pattern at once
        {false, {}},               // waits while the first is still on the walls
        {true, {kHeartPattern}},   // the second
        {false, {}},
        {true, {kPatternScreen}},  // the power-up is over: patterns again
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].patternGone) powerUps()->heartPatternPending = true;
        passScreen();
        EXPECT_EQ(takePlacements(), steps[i].placed) << "screen " << i + 1;
    }
    EXPECT_FALSE(powerUps()->heartyHeartActive);
    EXPECT_FALSE(powerUps()->heartPatternPending);
    EXPECT_EQ(game()->heartPatternCount, 0);
    EXPECT_EQ(game()->obstacleManager->paparazziTrackerCount, 0);
    EXPECT_EQ(game()->obstacleManager->belanHitTracker, 0);
}

// A pattern whose every heart is collected is gone as surely as one whose hearts were recycled:
// the next screen brings the next pattern, and the power-up still ends after its last. One
// heart left on the walls keeps the next pattern waiting.
TEST_F(PowerUpScreensTest, APatternCollectedWholeLetsTheNextComeAndThePowerUpEnd) {
    upgrades()->numOfHeartyHeartUpgrade = 1;
    startRunWith(adBoardsEverywhere());
    stopCollisions();
    powerUps()->heartyHeartActive = true;
    powerUps()->heartPatternPending = true;
    auto collect = [](std::size_t leave) {
        std::vector<engine::Sprite*> hearts(game()->collectibleManager->patternHearts.begin(),
                                            game()->collectibleManager->patternHearts.end());
        ASSERT_GT(hearts.size(), leave);
        for (std::size_t i = leave; i < hearts.size(); ++i)
            game()->collectibleManager->removePatternObjects(hearts[i]);
    };

    passScreen();
    ASSERT_EQ(takePlacements(), std::vector<std::string>{kHeartPattern});
    const int collectedBefore = game()->collectibleManager->heartsCollected;
    collect(1);
    EXPECT_FALSE(powerUps()->heartPatternPending) << "one heart is still on the walls";
    passScreen();
    EXPECT_EQ(takePlacements(), std::vector<std::string>{});
    collect(0);
    EXPECT_TRUE(powerUps()->heartPatternPending) << "the last heart collected re-arms it";
    EXPECT_EQ(game()->collectibleManager->patternArmingHeart, nullptr);
    passScreen();
    EXPECT_EQ(takePlacements(), std::vector<std::string>{kHeartPattern}) << "the second pattern";
    collect(0);
    passScreen();
    EXPECT_EQ(takePlacements(), std::vector<std::string>{kPatternScreen}) << "the power-up is over";
    EXPECT_FALSE(powerUps()->heartyHeartActive);
    EXPECT_GT(game()->collectibleManager->heartsCollected, collectedBefore);
}

TEST_F(PowerUpScreensTest, TheHeartyHeartsEndHidesTheTrackerColumn) {
    upgrades()->numOfHeartyHeartUpgrade = 0;
    startRunWith(adBoardsEverywhere());
    game()->wallManager->wallSpeed = 0.0f;  // the screens below are the only ones
    stopCollisions();
    powerUps()->heartyHeartActive = true;
    powerUps()->heartPatternPending = true;
    ui()->showRepeatIconColom();
    advance(1.0);
    const float shown = ui()->trackerColumn->getPositionY();
    passScreen();
    advance(1.0);
    EXPECT_FLOAT_EQ(ui()->trackerColumn->getPositionY(), shown) << "its pattern screen leaves the column";
    powerUps()->heartPatternPending = true;
    passScreen();
    advance(1.0);
    EXPECT_GT(ui()->trackerColumn->getPositionY(), shown) << "its end hides the column";
}

TEST_F(PowerUpScreensTest, EveryScreenOfTheWingyHeartRainsHeartsAndNoPattern) {
    startRunWith(adBoardsEverywhere());
    powerUps()->wingyHeartActive = true;
    for (int i = 0; i < 5; ++i) {
        passScreen();
        EXPECT_EQ(takePlacements(), std::vector<std::string>{kHeartRain}) << "screen " << i + 1;
    }
    EXPECT_EQ(game()->patternScreenIndex, 0);
}

struct SuperBlastCase {
    int upgrades;
    int screens;
};

void PrintTo(const SuperBlastCase& c, std::ostream* os) { *os << c.upgrades << " upgrades"; }

const SuperBlastCase kSuperBlastCases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 2}, {-1, 2}};

class SuperBlastScreensTest : public PatternFixture, public testing::WithParamInterface<SuperBlastCase> {};

// The last two screens of the blast stay empty; the last one lets it end.
TEST_P(SuperBlastScreensTest, LastsItsScreensWithTheLastTwoEmpty) {
    const SuperBlastCase& c = GetParam();
    upgrades()->numOfSlowMoUpgrade = c.upgrades;
    startRunWith(adBoardsEverywhere());
    EXPECT_EQ(game()->getNumOfScreensForActive_superBlast_PowerUp(), c.screens);
    powerUps()->superBlastActive = true;
    for (int screen = 1; screen <= c.screens; ++screen) {
        passScreen();
        std::vector<std::string> expected;
        if (screen < c.screens - 1) expected.push_back(kPatternScreen);
        EXPECT_EQ(takePlacements(), expected) << "screen " << screen;
        EXPECT_EQ(powerUps()->superBlastCanEnd, screen == c.screens) << "screen " << screen;
    }
    EXPECT_EQ(game()->superBlastScreenCount, c.screens);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, SuperBlastScreensTest, testing::ValuesIn(kSuperBlastCases),
                         testsupport::PrintedName());

}  // namespace
