/*
 * Holds the upgrade counts in memory and derives the levels from them. The counts are read before
 * sharedManager first hands out the pointer, so a caller never sees underived levels. Each upgrade
 * then raises its count, derives the level again from the whole count and stores only the count.
 */
#include "run/QZPowerUpUpgradeManager.h"

#include "app/QZSettingsCatalogue.h"
#include "app/SaturatingCount.h"

namespace {

// The singleton; created on first use and kept for the process.
QZPowerUpUpgradeManager* sharedInstance = nullptr;

}  // namespace

QZPowerUpUpgradeManager* QZPowerUpUpgradeManager::sharedManager() {
    if (sharedInstance == nullptr) {
        sharedInstance = new QZPowerUpUpgradeManager();
        sharedInstance->readStoredCounts();
    }
    return sharedInstance;
}

// Gives up the singleton's own reference and clears the pointer. Code holding the old pointer must
// fetch the manager again through sharedManager.
void QZPowerUpUpgradeManager::discardSharedManagerForTests() {
    if (sharedInstance == nullptr) return;
    sharedInstance->release();
    sharedInstance = nullptr;
}

// Levels are not stored, so they are rebuilt here: a stored Jaggu count of 2 gives level 5.0.
void QZPowerUpUpgradeManager::readStoredCounts() {
    numOfSheildUpgrade = settings::NumOfSheildUpgrade.get();
    numOfJagguUpgrade = settings::NumOfJagguUpgrade.get();
    numOfSlowMoUpgrade = settings::NumOfSlowMoUpgrade.get();
    numOfHeartyHeartUpgrade = settings::NumOfHeartyHeartUpgrade.get();
    shieldLevel = numOfSheildUpgrade;
    jagguLevel = static_cast<float>(numOfJagguUpgrade) + kFlightLevelBase;
    slowMoLevel = static_cast<float>(numOfSlowMoUpgrade) + kFlightLevelBase;
}

void QZPowerUpUpgradeManager::upgradeTheSheildPowerUp() {
    // A plain + 1 would be undefined behaviour at the largest int32_t.
    numOfSheildUpgrade = counters::saturatingAdd(numOfSheildUpgrade, 1);
    shieldLevel = numOfSheildUpgrade;
    settings::NumOfSheildUpgrade.set(numOfSheildUpgrade);
}

void QZPowerUpUpgradeManager::upgradeTheJagguPowerUp() {
    numOfJagguUpgrade = counters::saturatingAdd(numOfJagguUpgrade, 1);
    jagguLevel = static_cast<float>(numOfJagguUpgrade) + kFlightLevelBase;
    settings::NumOfJagguUpgrade.set(numOfJagguUpgrade);
}

// A third upgrade takes the count from 2 to 3 and the level from 5.0 to 6.0.
void QZPowerUpUpgradeManager::upgradeTheSlowMoPowerUp() {
    numOfSlowMoUpgrade = counters::saturatingAdd(numOfSlowMoUpgrade, 1);
    slowMoLevel = static_cast<float>(numOfSlowMoUpgrade) + kFlightLevelBase;
    settings::NumOfSlowMoUpgrade.set(numOfSlowMoUpgrade);
}

// The heart patterns have no derived level: the count itself is read.
void QZPowerUpUpgradeManager::upgradeHeartyHeartPowerUp() {
    numOfHeartyHeartUpgrade = counters::saturatingAdd(numOfHeartyHeartUpgrade, 1);
    settings::NumOfHeartyHeartUpgrade.set(numOfHeartyHeartUpgrade);
}
