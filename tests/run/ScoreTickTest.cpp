// The score tick: 10 points a second, the multiplier's share, event points and the label.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "run/QZScoreManager.h"
#include "tests/run/RunSceneFixture.h"
#include "tests/support/ParamName.h"
#include "world/QZCollectibleManager.h"

namespace {

class ScoreTickTest : public RunSceneFixture {
protected:
    static QZScoreManager* scores() { return QZScoreManager::sharedManager(); }
    // Starts the multiplier meter as a collected multiplier token does.
    static void runMultiplier(int value) {
        // The value alone multiplies nothing: points are multiplied only while the meter set going
        // by the next call runs.
        game()->collectibleManager->multiplierValue = value;
        ui()->setPercentMultiplierSlider();
    }
};

// Each tick adds one point when no multiplier runs, ten ticks to the second: 10 after 1.0 s, then
// 25 more after another 2.5 s gives 35.
TEST_F(ScoreTickTest, TheScoreGrowsByTenASecondAndTheLabelFollows) {
    startRun();
    EXPECT_EQ(game()->score, 0);
    advance(1.0);
    EXPECT_EQ(game()->score, 10);
    EXPECT_EQ(ui()->scoreLabel->getString(), "10");
    advance(2.5);
    EXPECT_EQ(game()->score, 35);
    EXPECT_EQ(ui()->scoreLabel->getString(), "35");
}

TEST_F(ScoreTickTest, TheTickIsTheRunScenesTimerAndStopsWithIt) {
    QZGameScene* scene = startRun();
    advance(0.5);
    // The tick is found by its key on the scene, so the score must stand still for the next
    // second, until startScoreTick schedules it again.
    scene->unschedule(QZScoreManager::kScoreTickKey);
    int frozen = game()->score;
    advance(1.0);
    EXPECT_EQ(game()->score, frozen);
    QZScoreManager::startScoreTick(scene);
    advance(1.0);
    EXPECT_EQ(game()->score, frozen + 10);
}

TEST_F(ScoreTickTest, AnOldRunScenesTickCountsNothingForTheNewRun) {
    QZGameScene* old = startRun();
    // A replay builds the next run scene before the old one is left.
    engine::RefPtr<QZGameScene> next = QZGameScene::create();
    // Creating the layer already makes it the current one, while the old scene still runs and
    // ticks. Those ticks must leave the new run's score alone.
    ASSERT_NE(QZGameScene::current(), old);
    int newScore = game()->score;
    advance(0.5);
    EXPECT_EQ(game()->score, newScore);
}

struct MultiplierCase {
    int value;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of MultiplierCase.
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.value << " X"; }

class MultiplierTickTest : public ScoreTickTest, public testing::WithParamInterface<MultiplierCase> {};

TEST_P(MultiplierTickTest, EachTickAddsTheMultiplierAndRunsTheMeterDown) {
    startRun();
    game()->score = 100;
    runMultiplier(GetParam().value);
    // Calls the tick directly instead of stepping frames, so exactly one tick counts: with 3 the
    // score goes from 100 to 103 and the meter from 100 to 99 percent.
    scores()->updateScore(QZScoreManager::kScoreTickInterval);
    EXPECT_EQ(game()->score, 100 + GetParam().value);
    EXPECT_EQ(ui()->scoreLabel->getString(), std::to_string(100 + GetParam().value));
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 99.0f);
}

TEST_P(MultiplierTickTest, EventPointsAreMultipliedWhileTheMeterRuns) {
    startRun();
    // Sets the value without starting the meter, so the first 20 points go in plain. With 5, the
    // second call then adds 100, for 120.
    game()->collectibleManager->multiplierValue = GetParam().value;
    scores()->updateAditionalScore(20);
    EXPECT_EQ(game()->score, 20) << "no multiplier running";
    runMultiplier(GetParam().value);
    scores()->updateAditionalScore(20);
    EXPECT_EQ(game()->score, 20 + 20 * GetParam().value);
    EXPECT_EQ(ui()->scoreLabel->getString(), "0") << "the next tick shows it";
}

INSTANTIATE_TEST_SUITE_P(Values, MultiplierTickTest,
                         testing::Values(MultiplierCase{2}, MultiplierCase{3}, MultiplierCase{5}),
                         testsupport::PrintedName());

TEST_F(ScoreTickTest, ADoublingMultiplierRunsTenSecondsThenTheScoreGrowsByOneAgain) {
    startRun();
    stopCollisions();  // unsteered, the hero would meet an obstacle
    runMultiplier(2);
    // The meter loses one percent per tick, so it lasts 100 ticks: 100 times 2 is 200. The next
    // second adds its plain 10.
    advance(10.0);
    EXPECT_EQ(game()->score, 200);
    EXPECT_FLOAT_EQ(ui()->multiplierTimer->getPercentage(), 0.0f);
    advance(1.0);
    EXPECT_EQ(game()->score, 210);
}

}  // namespace
