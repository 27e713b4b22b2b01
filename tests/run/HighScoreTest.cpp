// The high score: the moment a run passes the stored best (once, never on a first run), the
// stored best, and the previous best the leaderboard receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "run/QZScoreManager.h"
#include "tests/run/RunBridgeFixture.h"

namespace {

class HighScoreTest : public RunSceneFixture {
protected:
    static void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            QZScoreManager::sharedManager()->updateScore(QZScoreManager::kScoreTickInterval);
    }
};

TEST_F(HighScoreTest, PassingTheStoredBestMarksTheRunOnceAndAsksForTheBanner) {
    settings::highScore.set(50);
    startRun();
    game()->score = 49;
    tick();  // 50: equal is not passed
    EXPECT_FALSE(game()->isHighScoreBeaten);
    EXPECT_FALSE(ui()->isHighScorePending);
    tick();  // 51
    EXPECT_TRUE(game()->isHighScoreBeaten);
    EXPECT_TRUE(ui()->isHighScorePending);
    EXPECT_EQ(settings::highScore.get(), 51);

    ui()->isHighScorePending = false;  // the next pattern screen showed the banner
    tick(30);
    EXPECT_FALSE(ui()->isHighScorePending) << "the banner is asked for once a run";
    EXPECT_EQ(settings::highScore.get(), 51) << "the best is stored again only by the popups";
}

TEST_F(HighScoreTest, EventPointsThatJumpPastTheBestTriggerAtTheNextTick) {
    settings::highScore.set(500);
    startRun();
    QZScoreManager::sharedManager()->updateAditionalScore(600);
    EXPECT_FALSE(ui()->isHighScorePending);
    tick();
    EXPECT_TRUE(ui()->isHighScorePending);
    EXPECT_EQ(settings::highScore.get(), 601);
}

TEST_F(HighScoreTest, AFirstRunNeverShowsTheBanner) {
    startRun();
    advance(3.0);
    ASSERT_GT(game()->score, 0);
    EXPECT_FALSE(game()->isHighScoreBeaten);
    EXPECT_FALSE(ui()->isHighScorePending);
    EXPECT_FALSE(engine::SettingsStore::shared().hasKey("highScore"));
    QZScoreManager::sharedManager()->updateHighScore();  // as the game over does
    EXPECT_EQ(settings::highScore.get(), game()->score);
}

class LeaderboardTest : public RunBridgeFixture {
protected:
    // The scores reported to the leaderboard since the last take.
    static std::vector<int> takeLeaderboardScores() {
        const std::string prefix = "AppActivity.UpdateLeaderBoardScore(";
        std::vector<int> scores;
        for (const std::string& call : JavaDoubles::takeCalls())
            if (call.rfind(prefix, 0) == 0) scores.push_back(std::stoi(call.substr(prefix.size())));
        return scores;
    }
};

TEST_F(LeaderboardTest, ReceivesTheBestStoredBeforeEachCall) {
    settings::highScore.set(120);
    startRun();
    takeLeaderboardScores();
    game()->score = 300;
    QZScoreManager::sharedManager()->updateHighScore();
    EXPECT_EQ(takeLeaderboardScores(), std::vector<int>{120});
    EXPECT_EQ(settings::highScore.get(), 300);
    game()->score = 200;  // a lower score stores nothing; the new best goes out now
    QZScoreManager::sharedManager()->updateHighScore();
    EXPECT_EQ(takeLeaderboardScores(), std::vector<int>{300});
    EXPECT_EQ(settings::highScore.get(), 300);
}

TEST_F(LeaderboardTest, PassingTheBestDuringTheRunReportsThePreviousBest) {
    settings::highScore.set(5);
    startRun();
    takeLeaderboardScores();
    advance(1.0);
    EXPECT_EQ(takeLeaderboardScores(), std::vector<int>{5});
}

}  // namespace
