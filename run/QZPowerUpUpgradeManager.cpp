#include "run/QZPowerUpUpgradeManager.h"

#include "app/QZSettingsCatalogue.h"

QZPowerUpUpgradeManager* QZPowerUpUpgradeManager::sharedManager() {
    static QZPowerUpUpgradeManager* instance = [] {
        auto* manager = new QZPowerUpUpgradeManager();
        manager->readStoredCounts();
        return manager;
    }();
    return instance;
}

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
    ++numOfSheildUpgrade;
    shieldLevel = numOfSheildUpgrade;
    settings::NumOfSheildUpgrade.set(numOfSheildUpgrade);
}

void QZPowerUpUpgradeManager::upgradeTheJagguPowerUp() {
    ++numOfJagguUpgrade;
    jagguLevel = static_cast<float>(numOfJagguUpgrade) + kFlightLevelBase;
    settings::NumOfJagguUpgrade.set(numOfJagguUpgrade);
}

void QZPowerUpUpgradeManager::upgradeTheSlowMoPowerUp() {
    ++numOfSlowMoUpgrade;
    slowMoLevel = static_cast<float>(numOfSlowMoUpgrade) + kFlightLevelBase;
    settings::NumOfSlowMoUpgrade.set(numOfSlowMoUpgrade);
}

// The heart patterns have no derived level: the count itself is read.
void QZPowerUpUpgradeManager::upgradeHeartyHeartPowerUp() {
    ++numOfHeartyHeartUpgrade;
    settings::NumOfHeartyHeartUpgrade.set(numOfHeartyHeartUpgrade);
}
