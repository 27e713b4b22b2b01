// The heart balance and the highest balance held, and the shop's upgrade purchases.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>

#include "app/QZSettingsCatalogue.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "run/QZScoreManager.h"
#include "tests/run/RunSceneFixture.h"
#include "world/QZCollectibleManager.h"

namespace {

// Drives the score and upgrade managers and checks the values in memory and the settings they
// write. The balance tests add and spend hearts and watch availableDiamonds next to
// totalHeartCollected, which holds the highest balance reached rather than a sum of gains. The
// limit tests start just under the largest 32-bit value and raise past it. The upgrade tests take
// one table row per shop button and reach its method and count through member pointers; because
// that manager is a singleton, its fields are saved before and restored after each test.
class HeartBalanceTest : public RunSceneFixture {
protected:
    static QZScoreManager* scores() { return QZScoreManager::sharedManager(); }
};

TEST_F(HeartBalanceTest, ReadsTheStoredValuesWithTheirDefaults) {
    EXPECT_EQ(scores()->returnDiamondColleced(), 0);
    EXPECT_EQ(scores()->returnHighScore(), 0);
    settings::availableDiamonds.set(75);
    settings::highScore.set(4321);
    EXPECT_EQ(scores()->returnDiamondColleced(), 75);
    EXPECT_EQ(scores()->returnHighScore(), 4321);
}

TEST_F(HeartBalanceTest, TheHighestBalanceFollowsGainsButNeverSpending) {
    scores()->addSomeAditionalDiamonds(120);
    EXPECT_EQ(settings::availableDiamonds.get(), 120);
    EXPECT_EQ(settings::totalHeartCollected.get(), 120);
    scores()->deductDiamondCollected(100);
    EXPECT_EQ(settings::availableDiamonds.get(), 20);
    EXPECT_EQ(settings::totalHeartCollected.get(), 120);
    // A gain moves the record only when the resulting balance exceeds it: 20 + 50 = 70 leaves 120
    // in place, and the later 70 + 60 = 130 replaces it.
    scores()->addSomeAditionalDiamonds(50);
    EXPECT_EQ(settings::availableDiamonds.get(), 70);
    EXPECT_EQ(settings::totalHeartCollected.get(), 120) << "70 is below the best held";
    scores()->addSomeAditionalDiamonds(60);
    EXPECT_EQ(settings::totalHeartCollected.get(), 130);
}

TEST_F(HeartBalanceTest, SpendingIsNotCheckedAgainstTheBalance) {
    settings::availableDiamonds.set(30);
    scores()->deductDiamondCollected(50);
    EXPECT_EQ(settings::availableDiamonds.get(), -20);
}

// Every stored counter the game raises stops at the largest 32-bit value instead of wrapping.
TEST_F(HeartBalanceTest, CountersNearTheLimitStopAtTheLargestValue) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        const settings::IntSetting& counter;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"hearts gained", settings::availableDiamonds, [] { scores()->addSomeAditionalDiamonds(500); }},
        {"run number", settings::Run_Number, [] { settings::Run_Number.add(1); }},
        {"runs played", settings::noOfGamePlayed, [] { settings::noOfGamePlayed.add(1); }},
        {"banners shown", settings::highScoreBeated, [] { settings::highScoreBeated.add(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting one below the limit makes the first raise reach it (adding 1) or overshoot it
        // (adding 500 hearts); the second raise then starts from the limit itself.
        c.counter.set(kMax - 1);
        c.raise();
        EXPECT_EQ(c.counter.get(), kMax);
        c.raise();
        EXPECT_EQ(c.counter.get(), kMax);
    }
    EXPECT_EQ(settings::totalHeartCollected.get(), kMax) << "the best balance held follows";
    scores()->deductDiamondCollected(kMax);
    EXPECT_EQ(settings::availableDiamonds.get(), 0) << "spending from the held value is exact";
}

// The run's score, ticked and given bonuses (under a multiplier too), stops at the limit, and a
// high score there is never passed.
TEST_F(HeartBalanceTest, TheRunsScoreStopsAtTheLargestValue) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    startRun();
    stopCollisions();
    settings::highScore.set(kMax);
    // One point of room is left, so across the two ticks the score has to reach the limit and stay
    // there.
    game()->score = kMax - 1;
    scores()->updateScore(0.1f);
    scores()->updateScore(0.1f);
    EXPECT_EQ(game()->score, kMax);
    game()->score = kMax - 10;
    game()->collectibleManager->multiplierValue = 5;
    // The bonus is 1073741823: added once to kMax - 10 it already passes the limit, and five times
    // it no longer fits in 32 bits, so the multiplication and the addition both have to avoid
    // wrapping.
    scores()->updateAditionalScore(kMax / 2);
    EXPECT_EQ(game()->score, kMax);
    EXPECT_FALSE(game()->isHighScoreBeaten) << "a score at the highest value does not pass it";
}

// One upgrade button of the shop: the count it raises, the level it derives and the key it stores.
struct UpgradeCase {
    const char* name;
    void (QZPowerUpUpgradeManager::*upgrade)();
    int32_t QZPowerUpUpgradeManager::*count;
    std::function<float(const QZPowerUpUpgradeManager&)> level;  // null: no derived level
    // Held by value, yet get() on this copy sees what the upgrade method stores.
    settings::IntSetting stored;
    // The level expected at a count of 1; each further purchase adds 1. The shield's 1 equals the
    // count, and the 4 of the other two levels is the count plus 3.
    float levelAfterFirst;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

// The shield's level is an integer, cast to fit the shared float signature. HeartyHeart has no
// level function, so its 0.0f is never compared.
const UpgradeCase kUpgrades[] = {
    {"Shield", &QZPowerUpUpgradeManager::upgradeTheSheildPowerUp,
     &QZPowerUpUpgradeManager::numOfSheildUpgrade,
     [](const QZPowerUpUpgradeManager& m) { return static_cast<float>(m.shieldLevel); },
     settings::NumOfSheildUpgrade, 1.0f},
    {"WingyHeart", &QZPowerUpUpgradeManager::upgradeTheJagguPowerUp,
     &QZPowerUpUpgradeManager::numOfJagguUpgrade,
     [](const QZPowerUpUpgradeManager& m) { return m.jagguLevel; }, settings::NumOfJagguUpgrade, 4.0f},
    {"SuperBlast", &QZPowerUpUpgradeManager::upgradeTheSlowMoPowerUp,
     &QZPowerUpUpgradeManager::numOfSlowMoUpgrade,
     [](const QZPowerUpUpgradeManager& m) { return m.slowMoLevel; }, settings::NumOfSlowMoUpgrade, 4.0f},
    {"HeartyHeart", &QZPowerUpUpgradeManager::upgradeHeartyHeartPowerUp,
     &QZPowerUpUpgradeManager::numOfHeartyHeartUpgrade, nullptr, settings::NumOfHeartyHeartUpgrade, 0.0f},
};

class UpgradePurchaseTest : public RunSceneFixture, public testing::WithParamInterface<UpgradeCase> {
protected:
    // The singleton outlives the test: its fields are put back afterwards.
    void SetUp() override {
        RunSceneFixture::SetUp();
        const QZPowerUpUpgradeManager& m = *QZPowerUpUpgradeManager::sharedManager();
        // Filled by position, so the order has to match the members of Fields: three levels, then
        // four counts. Swapping two of the same type would still compile and restore the wrong
        // fields.
        _saved = {m.shieldLevel,
                  m.jagguLevel,
                  m.slowMoLevel,
                  m.numOfSheildUpgrade,
                  m.numOfJagguUpgrade,
                  m.numOfSlowMoUpgrade,
                  m.numOfHeartyHeartUpgrade};
    }
    void TearDown() override {
        QZPowerUpUpgradeManager& m = *QZPowerUpUpgradeManager::sharedManager();
        m.shieldLevel = _saved.shieldLevel;
        m.jagguLevel = _saved.jagguLevel;
        m.slowMoLevel = _saved.slowMoLevel;
        m.numOfSheildUpgrade = _saved.shield;
        m.numOfJagguUpgrade = _saved.jaggu;
        m.numOfSlowMoUpgrade = _saved.slowMo;
        m.numOfHeartyHeartUpgrade = _saved.heartyHeart;
        RunSceneFixture::TearDown();
    }

private:
    struct Fields {
        int32_t shieldLevel;
        float jagguLevel, slowMoLevel;
        int32_t shield, jaggu, slowMo, heartyHeart;
    } _saved{};
};

TEST_P(UpgradePurchaseTest, RaisesTheCountDerivesTheLevelAndStoresTheCountAtOnce) {
    const UpgradeCase& c = GetParam();
    QZPowerUpUpgradeManager& upgrades = *QZPowerUpUpgradeManager::sharedManager();
    // The singleton may carry a count from before; starting at 0 makes the first purchase give
    // exactly 1.
    upgrades.*c.count = 0;
    (upgrades.*c.upgrade)();
    EXPECT_EQ(upgrades.*c.count, 1);
    EXPECT_EQ(c.stored.get(), 1);
    // A null level becomes an empty std::function, which tests false; calling it would throw
    // std::bad_function_call.
    if (c.level) {
        EXPECT_FLOAT_EQ(c.level(upgrades), c.levelAfterFirst);
    }
    // Three more purchases bring the count to 4, so the shield's level becomes 4 and the other two
    // 7.
    for (int i = 0; i < 3; ++i) (upgrades.*c.upgrade)();
    EXPECT_EQ(upgrades.*c.count, 4);
    EXPECT_EQ(c.stored.get(), 4);
    if (c.level) {
        EXPECT_FLOAT_EQ(c.level(upgrades), c.levelAfterFirst + 3.0f);
    }

    // A count read from a store already at the limit stays there.
    upgrades.*c.count = std::numeric_limits<int32_t>::max();
    (upgrades.*c.upgrade)();
    // The field and the store have to agree at the limit too: the held count is what gets written.
    EXPECT_EQ(upgrades.*c.count, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(c.stored.get(), std::numeric_limits<int32_t>::max());
}

INSTANTIATE_TEST_SUITE_P(Shop, UpgradePurchaseTest, testing::ValuesIn(kUpgrades),
                         [](const testing::TestParamInfo<UpgradeCase>& info) { return info.param.name; });

}  // namespace
