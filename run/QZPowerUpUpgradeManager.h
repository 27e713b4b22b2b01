// QZPowerUpUpgradeManager: the upgrade counts bought in the shop and the levels they give.
//
// A process-wide singleton. It reads the four stored counts when it is created; afterwards its
// fields are the truth and every upgrade writes its new count through to the store at once.
// "Jaggu" is the wingy heart, "SlowMo" the super blast, "HeartyHeart" the heart patterns.
// Counts are not checked: the shop keeps them within 0 to 4. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

class QZPowerUpUpgradeManager : public engine::Ref {
public:
    // The flight levels start this far above the upgrade counts.
    static constexpr float kFlightLevelBase = 3.0f;

    // The singleton, created (and the stored counts read) on first use.
    static QZPowerUpUpgradeManager* sharedManager();
    // Test hook: drops the singleton, so the next `sharedManager()` creates it again and reads
    // the stored counts as a new process does. The game never calls it.
    static void discardSharedManagerForTests();

    // One more upgrade of a power-up: its count, its derived level, the stored count.
    void upgradeTheSheildPowerUp();
    void upgradeTheJagguPowerUp();
    void upgradeTheSlowMoPowerUp();
    void upgradeHeartyHeartPowerUp();

    int32_t shieldLevel = 0;   // shield strength: the shield upgrade count
    float jagguLevel = 0.0f;   // wingy heart flight: its count + 3
    float slowMoLevel = 0.0f;  // super blast flight: its count + 3
    int32_t numOfSheildUpgrade = 0;
    int32_t numOfJagguUpgrade = 0;
    int32_t numOfSlowMoUpgrade = 0;
    int32_t numOfHeartyHeartUpgrade = 0;

private:
    QZPowerUpUpgradeManager() = default;
    // Reads the stored counts and derives the levels.
    void readStoredCounts();
};
