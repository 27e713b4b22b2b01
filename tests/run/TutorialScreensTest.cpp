// Screens during the tutorial: odd screens stay empty, each even screen places the object of
// the tutorial's step, and the last step ends the tutorial.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "run/QZCHaracterManager.h"
#include "run/QZCharacterSprite.h"
#include "runui/QZTutorailManager.h"
#include "tests/run/PatternFixture.h"
#include "tests/runui/NoticeQueries.h"
#include "tests/support/ParamName.h"

namespace {

struct StepCase {
    int step;
    // The one placement expected on the even screen, compared as a whole string with what the
    // fixture reports.
    const char* placement;  // "" when the step ends the tutorial
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "step " << c.step; }

// The steps sit on both sides of each change: 7 and 8 part obstacles from power-ups, 11 and 12
// part collectibles from the end. Step 20 shows that steps beyond 12 end the tutorial too.
const StepCase kSteps[] = {
    {0, "QKObstacleManager::functionToCheckWhichObstacleToAdd()"},
    {2, "QKObstacleManager::functionToCheckWhichObstacleToAdd()"},
    {7, "QKObstacleManager::functionToCheckWhichObstacleToAdd()"},
    {8, "QZPowerUpManger::functionToCheckWhichPowerUpToAdd()"},
    {9, "QZCrazyFanManager::functionToCheckWhichCrazyFansToAdd()"},
    {10, "QZCollectibleManager::functionToCheckWhichCollectiblesToAdd()"},
    {11, "QZCollectibleManager::functionToCheckWhichCollectiblesToAdd()"},
    {12, ""},
    {20, ""},
};

// Patterns would place an ad board: none may appear while the tutorial runs.
engine::ValueMap adBoards() {
    // One pattern of one screen holding one ad board, handed over for all three levels, so
    // whichever level is drawn from gives the same object.
    engine::Value level =
        PatternFixture::level({PatternFixture::pattern({PatternFixture::screen({{"BottomLeft", "OS_AB"}})})});
    return PatternFixture::levels(level, level, level);
}

class TutorialScreensTest : public PatternFixture, public testing::WithParamInterface<StepCase> {
protected:
    static QZCharacterSprite* hero() { return QZGameScene::current()->characterManager->character; }
};

TEST_P(TutorialScreensTest, OddScreensStayEmptyAndEvenOnesPlaceTheStepsObject) {
    const StepCase& c = GetParam();
    startRunWith(adBoards());
    game()->tutorialManager->isTutorialActive = true;
    registry()->tutorialNum = c.step;
    // Read before the first pass, because the odd screen must leave the hero's order as it was.
    int heroZOrder = hero()->getLocalZOrder();

    passScreen();  // screen 1: odd
    EXPECT_TRUE(placements().empty());
    EXPECT_TRUE(notices::sceneSpritesShowing("GetUpTxt.png").empty());
    // The allowance is still 2 after the odd screen; the even screen's placement brings it down to
    // 1, even when the step ends the tutorial.
    EXPECT_EQ(game()->obstacleAllowance, 2);
    EXPECT_EQ(hero()->getLocalZOrder(), heroZOrder);

    passScreen();  // screen 2: even
    EXPECT_EQ(game()->obstacleAllowance, 1);
    EXPECT_EQ(game()->placementsThisScreen, 1);
    // An empty placement text marks an ending step; this one flag then picks every expectation
    // below.
    bool ends = *c.placement == '\0';
    EXPECT_EQ(hero()->getLocalZOrder(), ends ? 11 : 500)
        << "the end text puts the hero under the run's popups";
    std::vector<std::string> expected;
    if (!ends) expected.push_back(c.placement);
    // Comparing the whole list also catches extras: an ad board from the patterns would make it
    // longer.
    EXPECT_EQ(placements(), expected);
    EXPECT_EQ(game()->tutorialManager->isTutorialActive, !ends);
    EXPECT_EQ(settings::IsTutorialEnded.get(), ends);
    EXPECT_EQ(notices::sceneSpritesShowing("GetUpTxt.png").size(), ends ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialScreensTest, testing::ValuesIn(kSteps), testsupport::PrintedName());

class TutorialEndTest : public PatternFixture {};

TEST_F(TutorialEndTest, PatternsFollowTheEndOfTheTutorial) {
    startRunWith(adBoards());
    game()->tutorialManager->isTutorialActive = true;
    registry()->tutorialNum = 12;
    // The odd screen does nothing; the even one after it reaches step 12 and ends the tutorial.
    passScreen();
    passScreen();
    ASSERT_FALSE(game()->tutorialManager->isTutorialActive);
    // Empties the log so that what the next screen writes stands alone.
    engine::Log::clear();
    // The third screen is odd, yet it gets its ad board: the rule that odd screens stay empty ends
    // with the tutorial.
    passScreen();
    EXPECT_EQ(placements(), std::vector<std::string>{
                                "QKObstacleManager::addingObstacleViaPatternLogic(kind 0 at {0, 0.15})"});
}

}  // namespace
