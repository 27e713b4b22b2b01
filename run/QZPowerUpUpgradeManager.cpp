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
