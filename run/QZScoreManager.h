// QZScoreManager: the score tick, the high score and the heart balance.
//
// A process-wide singleton that keeps no state of its own: the score is the game manager's,
// the high score and the balance are stored settings. The score tick is a repeating timer on
// the run scene under `kScoreTickKey`, which every part that stops or restarts it names.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"

class QZScoreManager : public engine::Ref {
public:
    // The run scene's timer key of the score tick, and its interval in seconds.
    static constexpr const char* kScoreTickKey = "QZScoreManager::updateScore";
    static constexpr float kScoreTickInterval = 0.1f;

    // The singleton, created on first use.
    static QZScoreManager* sharedManager();

private:
    QZScoreManager() = default;
};
