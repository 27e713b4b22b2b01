// QZScoreManager: the score tick, the high score and the heart balance.
//
// A process-wide singleton that keeps no state of its own: the score is the live run's game
// manager's `score`, the high score ("highScore"), the balance ("availableDiamonds") and the
// highest balance held ("totalHeartCollected") are stored settings.
// Rules that hold:
// - The score tick is a repeating 0.1 s timer on the run scene under `kScoreTickKey`, which
//   every part that stops or restarts it names (`startScoreTick` starts it). A tick adds 1,
//   or while the HUD's multiplier meter runs 1 × the multiplier, and runs that meter down.
// - The stored high score is passed at most once per run (`isHighScoreBeaten`), and never
//   when it is 0 (a first run shows no banner); passing it stores the score and asks the UI
//   manager for the banner on the next pattern screen.
// - The leaderboard always receives the best stored before the call: a new best reaches it
//   at the next call.
// - Nothing is validated: a balance may go below 0 through a caller that does not check it.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class QZScoreManager : public engine::Ref {
public:
    // The run scene's timer key of the score tick, and its interval in seconds.
    static constexpr const char* kScoreTickKey = "QZScoreManager::updateScore";
    static constexpr float kScoreTickInterval = 0.1f;

    // The singleton, created on first use.
    static QZScoreManager* sharedManager();

    // Schedules the score tick on `runScene` (replacing a running one, which starts over).
    static void startScoreTick(engine::Node* runScene);

    // One score tick (`dt` is not used): the score, its label, the multiplier meter, the
    // high-score check.
    void updateScore(float dt);
    // Points for an event, multiplied while the multiplier meter runs; shown by the next tick.
    void updateAditionalScore(int points);
    // Stores the run's score when it beats the stored best; reports the best stored before.
    void updateHighScore();
    // The stored high score and balance (0 when never stored).
    int returnHighScore() const;
    int returnDiamondColleced() const;
    // Adds hearts to the balance and raises the highest balance held to match.
    void addSomeAditionalDiamonds(int hearts);
    // Takes hearts from the balance; the caller has checked that it suffices.
    void deductDiamondCollected(int hearts);
    // Keeps "totalHeartCollected" at the highest balance seen.
    void checkAchivementHeartCollected();

private:
    QZScoreManager() = default;
    // Marks the run and asks for the banner the first time its score passes a stored best.
    void checkForNewHighScore();
};
