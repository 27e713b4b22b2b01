// Choosing a pattern: the level by score, a random pattern of it, the index the run-end event
// reports, and a level that keeps its pattern however the score grows meanwhile.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "engine/services/Random.h"
#include "tests/run/PatternFixture.h"
#include "tests/support/ParamName.h"

namespace {

// Each level's patterns are told apart by the kind and slot of their one object: the level by
// the kind, the pattern by the slot.
const char* const kSlots[] = {"BottomLeft", "BottomRight", "MiddleLeft", "MiddleRight"};

engine::Value levelOf(const char* code, int patterns, int screensEach = 1) {
    std::vector<engine::Value> list;
    for (int p = 0; p < patterns; ++p) {
        std::vector<engine::Value> screens(screensEach, PatternFixture::screen({{kSlots[p], code}}));
        list.push_back(PatternFixture::pattern(screens));
    }
    return PatternFixture::level(list);
}

engine::ValueMap threeLevels() {
    return PatternFixture::levels(levelOf("OS_AB", 4), levelOf("OS_MK", 4, 2), levelOf("OS_VL", 4));
}

// "kind K at {x, y}" of the obstacle placement that opens a pattern of `kind` in slot `slot`.
std::string placementOf(int kind, int slot) {
    const char* const positions[] = {"{0, 0.15}", "{1, 0.15}", "{0, 0.5}", "{1, 0.5}"};
    return "QKObstacleManager::addingObstacleViaPatternLogic(kind " + std::to_string(kind) + " at " +
           positions[slot] + ")";
}

struct LevelCase {
    int score;
    const char* level;
    int kind;  // the obstacle kind the level's patterns hold
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "score " << c.score; }

const LevelCase kLevelCases[] = {
    {0, "Easy", 0},      {699, "Easy", 0},  {700, "Medium", 2},
    {2500, "Medium", 2}, {2501, "Hard", 7}, {100000, "Hard", 7},
};

class PatternLevelTest : public PatternFixture, public testing::WithParamInterface<LevelCase> {};

TEST_P(PatternLevelTest, TheScoreChoosesTheLevelOfTheNextPattern) {
    startRunWith(threeLevels());
    game()->score = GetParam().score;
    passScreen();
    EXPECT_EQ(game()->patternLevel, GetParam().level);
    EXPECT_EQ(QZGameManager::patternLevelForScore(GetParam().score), std::string(GetParam().level));
    int slot = QZMainDataManager::sharedManager()->patternNumber;
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 4);
    EXPECT_EQ(placements(), std::vector<std::string>{placementOf(GetParam().kind, slot)})
        << "the picked pattern is the one the registry names";
}

INSTANTIATE_TEST_SUITE_P(Edges, PatternLevelTest, testing::ValuesIn(kLevelCases), testsupport::PrintedName());

class PatternPickTest : public PatternFixture {};

TEST_F(PatternPickTest, EveryPatternOfTheLevelIsPickedAndTheRegistryNamesIt) {
    startRunWith(threeLevels());
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) {
        passScreen();  // one-screen patterns: every screen picks anew
        int slot = QZMainDataManager::sharedManager()->patternNumber;
        ASSERT_EQ(takePlacements(), std::vector<std::string>{placementOf(0, slot)}) << "pick " << i;
        picked.insert(slot);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(PatternPickTest, TheSameSeedPicksTheSamePatterns) {
    std::vector<int> runs[2];
    for (std::vector<int>& picks : runs) {
        engine::Random::shared().seed(1234);
        startRunWith(threeLevels());
        for (int i = 0; i < 20; ++i) {
            passScreen();
            picks.push_back(QZMainDataManager::sharedManager()->patternNumber);
        }
        leaveRun();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PatternPickTest, APatternKeepsItsLevelUntilItsLastScreen) {
    startRunWith(threeLevels());
    game()->score = 699;
    passScreen();
    engine::Log::clear();
    // Easy patterns here have one screen: the next one is chosen at the new score.
    game()->score = 700;
    passScreen();
    EXPECT_EQ(game()->patternLevel, "Medium");
    int mediumSlot = QZMainDataManager::sharedManager()->patternNumber;
    EXPECT_EQ(takePlacements(), std::vector<std::string>{placementOf(2, mediumSlot)});
    // Medium patterns have two screens: the second stays Medium though the score is Hard.
    game()->score = 5000;
    passScreen();
    EXPECT_EQ(game()->patternLevel, "Medium");
    EXPECT_EQ(takePlacements(), std::vector<std::string>{placementOf(2, mediumSlot)});
    passScreen();
    EXPECT_EQ(game()->patternLevel, "Hard");
}

}  // namespace
