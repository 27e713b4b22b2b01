// The upgrade manager reads the stored counts once, when it is first used.
#include <gtest/gtest.h>

#include "app/QZSettingsCatalogue.h"
#include "run/QZPowerUpUpgradeManager.h"
#include "tests/run/RunSceneFixture.h"

namespace {

class PowerUpUpgradeManagerTest : public RunSceneFixture {};

// The singleton lives for the process; the fixture drops it, so this test creates it.
TEST_F(PowerUpUpgradeManagerTest, DerivesTheLevelsFromTheStoredCountsAtCreationOnly) {
    settings::NumOfSheildUpgrade.set(2);
    settings::NumOfJagguUpgrade.set(1);
    settings::NumOfSlowMoUpgrade.set(4);
    settings::NumOfHeartyHeartUpgrade.set(3);

    QZPowerUpUpgradeManager* upgrades = QZPowerUpUpgradeManager::sharedManager();
    EXPECT_EQ(upgrades->shieldLevel, 2);
    EXPECT_FLOAT_EQ(upgrades->jagguLevel, 4.0f);
    EXPECT_FLOAT_EQ(upgrades->slowMoLevel, 7.0f);
    EXPECT_EQ(upgrades->numOfSheildUpgrade, 2);
    EXPECT_EQ(upgrades->numOfJagguUpgrade, 1);
    EXPECT_EQ(upgrades->numOfSlowMoUpgrade, 4);
    EXPECT_EQ(upgrades->numOfHeartyHeartUpgrade, 3);

    settings::NumOfJagguUpgrade.set(0);
    EXPECT_EQ(QZPowerUpUpgradeManager::sharedManager(), upgrades);
    EXPECT_FLOAT_EQ(upgrades->jagguLevel, 4.0f);  // its fields are the truth after creation
}

}  // namespace
