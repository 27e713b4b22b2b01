// Pattern screens: data codes, slot order, the manager each kind goes to, and how a pattern's
// screens follow one another around the screens that power-ups and the banner take.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "run/PatternObject.h"
#include "tests/run/PatternFixture.h"
#include "tests/support/ParamName.h"

namespace {

// A code as written in the pattern data and the kind it must map to.
struct CodeCase {
    const char* text;
    PatternObject kind;
};

// The quotes make a trailing space visible in a failure message, as in the "OS_AB " case.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Twelve known codes come first. The rest show that the match is exact: another letter case, a
// trailing space, an extra letter or a shortened code gives NoObject, just as the explicit "NULL"
// does.
const CodeCase kCodeCases[] = {
    {"OS_AB", PatternObject::AdBoard},         {"OS_BL", PatternObject::SlidingObstacle},
    {"OS_MK", PatternObject::Monkey},          {"OS_SP", PatternObject::StandingPaparazzi},
    {"OS_FP", PatternObject::FlyingPaparazzi}, {"OS_CR", PatternObject::Crane},
    {"OS_AT", PatternObject::AuntyVillain},    {"OS_VL", PatternObject::Villain},
    {"CL_ML", PatternObject::Multiplier},      {"CL_HR", PatternObject::Hearts},
    {"CF_FF", PatternObject::CrazyFan},        {"PW_SH", PatternObject::ShieldPickup},
    {"NULL", PatternObject::NoObject},         {"", PatternObject::NoObject},
    {"os_ab", PatternObject::NoObject},        {"OS_AB ", PatternObject::NoObject},
    {"PW_SHX", PatternObject::NoObject},       {"OS", PatternObject::NoObject},
};

// The conversion is a static method, so these cases need no run and use no scene fixture.
class DataCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(DataCodeTest, NamesItsKindExactly) {
    EXPECT_EQ(QZGameManager::PatternNameStringToEnum(GetParam().text), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Codes, DataCodeTest, testing::ValuesIn(kCodeCases),
                         [](const testing::TestParamInfo<CodeCase>& info) {
                             // The index keeps the test names unique even where two codes differ
                             // only in characters that a test name cannot hold, such as a trailing
                             // space.
                             return "case" + std::to_string(info.index) + "_" +
                                    testsupport::caseName(std::string_view(info.param.text));
                         });

class PatternScreenTest : public PatternFixture {};

// The slots are listed from top to bottom here and expected from bottom to top, left before right,
// so the order must come from the game and not from the way the data was written. The screen sits
// in Easy because a new run's low score chooses that level; the other two can stay empty.
TEST_F(PatternScreenTest, SlotsArePlacedInOrderAndEachKindGoesToItsManager) {
    startRunWith(levels(level({pattern({screen({{"TopRight", "PW_SH"},
                                                {"TopLeft", "CF_FF"},
                                                {"MiddleRight", "CL_ML"},
                                                {"MiddleLeft", "CL_HR"},
                                                {"BottomRight", "OS_SP"},
                                                {"BottomLeft", "OS_AB"}})})}),
                        level({}), level({})));
    passScreen();
    EXPECT_EQ(placements(), (std::vector<std::string>{
                                "QKObstacleManager::addingObstacleViaPatternLogic(kind 0 at {0, 0.15})",
                                "QKObstacleManager::addingObstacleViaPatternLogic(kind 3 at {1, 0.15})",
                                "QZCollectibleManager::addingCollectiblesViaPatternLogic(kind 9 at {0, 0.5})",
                                "QZCollectibleManager::addingCollectiblesViaPatternLogic(kind 8 at {1, 0.5})",
                                "QZCrazyFanManager::addingCrazyFanViaPatternLogic(kind 10 at {0, 0.85})",
                                "QZPowerUpManger::addingPowerUpsViaPatternLogic(kind 11 at {1, 0.85})",
                            }));
    // The position is left at the last slot handled: x is 1 for the right wall, and y is 0.85 for
    // the top row.
    EXPECT_EQ(game()->patternObjectPosition, engine::Vec2(1.0f, 0.85f));
}

// Slot order decides which obstacles win: OS_CR at the bottom and OS_VL in the middle use up the
// allowance, so OS_MK at the top is dropped.
TEST_F(PatternScreenTest, AScreenListingThreeObstaclesBuildsTheFirstTwo) {
    startRunWith(levels(
        level({pattern({screen({{"BottomLeft", "OS_CR"}, {"MiddleRight", "OS_VL"}, {"TopLeft", "OS_MK"}})})}),
        level({}), level({})));
    passScreen();
    EXPECT_EQ(placements(), (std::vector<std::string>{
                                "QKObstacleManager::addingObstacleViaPatternLogic(kind 5 at {0, 0.15})",
                                "QKObstacleManager::addingObstacleViaPatternLogic(kind 7 at {1, 0.5})",
                            }));
    EXPECT_EQ(game()->obstacleAllowance, 0);
    // The dropped obstacle is not counted as a placement.
    EXPECT_EQ(game()->placementsThisScreen, 2);
}

// A screen that places nothing still uses up its turn in the pattern, so the index moves from 0 to
// 1. The second screen is built by hand because screen() would fill the five missing slots with
// "NULL".
TEST_F(PatternScreenTest, UnknownCodesAndMissingSlotsPlaceNothing) {
    engine::ValueMap partial;  // only one slot named
    partial["TopRight"] = engine::Value("CL_HR");
    startRunWith(levels(level({pattern({screen({{"BottomLeft", "XX_YY"}, {"MiddleLeft", "cl_hr"}}),
                                        engine::Value(partial)})}),
                        level({}), level({})));
    passScreen();
    EXPECT_TRUE(placements().empty());
    EXPECT_EQ(game()->patternScreenIndex, 1);
    passScreen();
    EXPECT_EQ(placements(),
              std::vector<std::string>{
                  "QZCollectibleManager::addingCollectiblesViaPatternLogic(kind 9 at {1, 0.85})"});
    EXPECT_EQ(game()->patternScreenIndex, 0);
}

// One pattern of three screens, each naming one object, so a placement tells the screen.
engine::ValueMap threeScreenPattern() {
    // Medium and Hard are empty, so tests using this pattern must keep the score in the Easy
    // range.
    return PatternFixture::levels(
        PatternFixture::level({PatternFixture::pattern({PatternFixture::screen({{"BottomLeft", "OS_AB"}}),
                                                        PatternFixture::screen({{"MiddleRight", "CL_HR"}}),
                                                        PatternFixture::screen({{"TopLeft", "CF_FF"}})})}),
        PatternFixture::level({}), PatternFixture::level({}));
}
const std::string kFirstScreen = "QKObstacleManager::addingObstacleViaPatternLogic(kind 0 at {0, 0.15})";
const std::string kSecondScreen =
    "QZCollectibleManager::addingCollectiblesViaPatternLogic(kind 9 at {1, 0.5})";
const std::string kThirdScreen = "QZCrazyFanManager::addingCrazyFanViaPatternLogic(kind 10 at {0, 0.85})";

// The index returns to 0 as soon as the third screen is placed, not when the fourth begins. Easy
// holds a single pattern, so the newly chosen one is the same and the fourth screen repeats the
// first placement with index 1.
TEST_F(PatternScreenTest, AThreeScreenPatternFillsThreePatternScreensThenANewOneIsChosen) {
    startRunWith(threeScreenPattern());
    const std::string expected[] = {kFirstScreen, kSecondScreen, kThirdScreen, kFirstScreen};
    const int indexAfter[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        passScreen();
        EXPECT_EQ(takePlacements(), std::vector<std::string>{expected[i]}) << "screen " << i + 1;
        EXPECT_EQ(game()->patternScreenIndex, indexAfter[i]) << "screen " << i + 1;
    }
    EXPECT_EQ(game()->currentPattern.size(), 3u);
}

// Something that takes a screen away from the pattern, and what it places instead.
struct InterruptionCase {
    // The actions are stored as functions because the table is built before any run exists; they
    // look up the current run's managers when the test calls them.
    const char* name;
    std::function<void()> begin;
    std::function<void()> end;
    std::vector<std::string> placedInstead;
    bool showsTheBanner;
};

void PrintTo(const InterruptionCase& c, std::ostream* os) { *os << c.name; }

// The two HeartyHeart cases belong together: while that power-up is active the pattern loses the
// screen either way, and heartPatternPending decides whether hearts are asked for or the screen
// stays empty.
const InterruptionCase kInterruptions[] = {
    {"WingyHeart",
     [] { PatternFixture::powerUps()->wingyHeartActive = true; },
     [] { PatternFixture::powerUps()->wingyHeartActive = false; },
     {"QZCollectibleManager::addRandomHeartToscreen()"},
     false},
    {"HeartyHeartWaitingForItsPattern",
     [] { PatternFixture::powerUps()->heartyHeartActive = true; },
     [] { PatternFixture::powerUps()->heartyHeartActive = false; },
     {},
     false},
    {"HeartyHeartPlacingItsPattern",
     [] {
         PatternFixture::powerUps()->heartyHeartActive = true;
         PatternFixture::powerUps()->heartPatternPending = true;
     },
     [] { PatternFixture::powerUps()->heartyHeartActive = false; },
     {"QZCollectibleManager::functionToCheckWhichPaternToAdd()"},
     false},
    {"SuperBlastLastScreens",
     [] {
         // The fixture's TearDown puts this count back, so the case's end action has to lower the
         // power-up flag alone.
         PatternFixture::upgrades()->numOfSlowMoUpgrade = 0;  // two screens: both empty
         PatternFixture::powerUps()->superBlastActive = true;
     },
     [] { PatternFixture::powerUps()->superBlastActive = false; },
     {},
     false},
    {"HighScoreBanner", [] { PatternFixture::run()->uiManager->isHighScorePending = true; }, [] {}, {}, true},
};

class PatternInterruptionTest : public PatternFixture,
                                public testing::WithParamInterface<InterruptionCase> {};

// Places the first screen, lets the interruption take the next, then checks that the second
// pattern screen follows as if nothing had come between. An index of 2 after the interruption
// would mean that a pattern screen was lost.
TEST_P(PatternInterruptionTest, TakesTheScreenWithoutAdvancingThePattern) {
    const InterruptionCase& c = GetParam();
    startRunWith(threeScreenPattern());
    passScreen();
    ASSERT_EQ(takePlacements(), std::vector<std::string>{kFirstScreen});

    c.begin();
    passScreen();
    EXPECT_EQ(placements(), c.placedInstead);
    EXPECT_EQ(ui()->isHighScoreBannerShown, c.showsTheBanner);
    EXPECT_EQ(game()->patternScreenIndex, 1);
    // Holds for every case: the banner case must use up its own request, and the others never
    // raise one. That is why the banner's end action is empty.
    EXPECT_FALSE(ui()->isHighScorePending);
    // The interruption has to end before the next screen, or it would take that one as well.
    c.end();
    engine::Log::clear();

    passScreen();
    EXPECT_EQ(takePlacements(), std::vector<std::string>{kSecondScreen});
    EXPECT_EQ(game()->patternScreenIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, PatternInterruptionTest, testing::ValuesIn(kInterruptions),
                         [](const testing::TestParamInfo<InterruptionCase>& info) {
                             return info.param.name;
                         });

// The request must survive the screens played under the power-up and be met on the first screen
// after it. That screen then belongs to the banner and gets no pattern objects.
TEST_F(PatternScreenTest, TheBannerWaitsWhileAMajorPowerUpRuns) {
    startRunWith(threeScreenPattern());
    ui()->isHighScorePending = true;
    powerUps()->superBlastActive = true;
    // With a count of 0, as in the SuperBlastLastScreens case, this screen would be empty and
    // could not show that patterns go on while the banner waits.
    upgrades()->numOfSlowMoUpgrade = 4;  // six screens: the first ones get patterns
    passScreen();
    EXPECT_EQ(takePlacements(), std::vector<std::string>{kFirstScreen});
    EXPECT_TRUE(ui()->isHighScorePending);
    EXPECT_FALSE(ui()->isHighScoreBannerShown);
    powerUps()->superBlastActive = false;
    passScreen();
    EXPECT_TRUE(placements().empty());
    EXPECT_TRUE(ui()->isHighScoreBannerShown);
    EXPECT_FALSE(ui()->isHighScorePending);
}

}  // namespace
