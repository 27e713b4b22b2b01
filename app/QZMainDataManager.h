// QZMainDataManager: the process-wide registry of live objects and screen flags.
//
// Every run object reaches the live run through `gameScene` (run scene -> game manager or
// character manager -> the manager wanted), never through arguments. The registry is created
// on first use and lives until the process ends; a new run does not reset it. `gameScene` is
// followed only while a run scene exists: it is overwritten by the next run scene's
// construction and never cleared. At most one of the three "showing" flags is set at a time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

class QZGameScene;

class QZMainDataManager : public engine::Ref {
public:
    // The registry, created (and its tutorial state read) on the first call.
    static QZMainDataManager* sharedManager();

    // Re-reads the tutorial state from the store; marks the tutorial due while not ended.
    void initTutorial();

    QZGameScene* gameScene = nullptr;  // non-owning: the live run scene
    int tutorialNum = 0;               // copy of the stored tutorial step
    bool isSplashScreenShowing = false;
    unsigned int wingsFlapSoundId = 0;           // looping wings-flap effect
    unsigned int superFlyMeterSoundId = 0;       // looping super-blast effect
    bool diamondSoundLocked = false;             // a heart sound started less than 0.1 s ago
    std::string obstacleTypeOfDeath = kNoValue;  // what killed the hero last
    int patternNumber = 0;                       // index of the pattern picked last
    std::string previousSceneName = kNoValue;    // where the shop was opened from
    bool isHomeSceneShowing = false;
    bool isGameSceneShowing = false;
    int32_t runStartTime = 0;  // clock seconds when the current run scene was entered
    bool shouldCheckPermissions = true;

    // The text analytics attributes carry when there is no value.
    static constexpr const char* kNoValue = "NULL";

private:
    QZMainDataManager() = default;
    bool init();
};
