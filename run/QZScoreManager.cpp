/*
 * Adds points to the live run's score, draws it and keeps the stored best and heart balance. The
 * scheduled tick calls updateScore, which adds its point, redraws the label and then checks the
 * best. Event points enter through updateAditionalScore, which leaves the drawing to the next
 * tick. The score belongs to the game manager, which is looked up again on each call.
 */
#include "run/QZScoreManager.h"

#include <cstdio>

#include "app/QZSettingsCatalogue.h"
#include "app/SaturatingCount.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "platform/JNICommunicator.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "runui/QZUIManager.h"
#include "world/QZCollectibleManager.h"

namespace {

// Points a tick adds (times the multiplier while it runs).
constexpr int kPointsPerTick = 1;
// The score's text in the HUD.
constexpr const char* kScoreFormat = "%ld";

// True while the HUD's multiplier meter shows time left.
bool isMultiplierRunning(const QZUIManager& ui) {
    return ui.multiplierTimer != nullptr && ui.multiplierTimer->getPercentage() > 0.0f;
}

void showScore(QZUIManager& ui, int score) {
    if (ui.scoreLabel == nullptr) return;
    // The longest 64-bit value takes 20 characters with its sign, plus the terminator, so 24 bytes
    // hold it.
    char text[24];
    std::snprintf(text, sizeof text, kScoreFormat, static_cast<long>(score));
    ui.scoreLabel->setString(text);
}

}  // namespace

QZScoreManager* QZScoreManager::sharedManager() {
    static QZScoreManager* instance = new QZScoreManager();
    return instance;
}

// A tick belongs to the scene it was scheduled on: once a newer run scene has taken the
// registry (a replay builds it before the old one is left), the old scene's tick counts nothing.
void QZScoreManager::startScoreTick(engine::Node* runScene) {
    runScene->schedule(
        [runScene](float dt) {
            if (QZGameScene::current() == runScene) sharedManager()->updateScore(dt);
        },
        kScoreTickInterval, kScoreTickKey);
}

void QZScoreManager::updateScore(float) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->uiManager) return;
    QZUIManager& ui = *game->uiManager;
    if (isMultiplierRunning(ui)) {
        // This call tests the meter again and applies the multiplier: at 3, a score of 100 becomes
        // 103. The meter runs down only afterwards, so the tick that empties it still counts
        // multiplied.
        updateAditionalScore(kPointsPerTick);
        showScore(ui, game->score);
        ui.decrementMultiplierSliderPercent();
    } else {
        game->score = counters::saturatingAdd(game->score, kPointsPerTick);
        showScore(ui, game->score);
    }
    checkForNewHighScore();
}

// Relies on updateScore having checked the game and its UI manager. With 500 stored, a score of
// 500 does nothing and 501 passes. The flag is needed because the next tick's 502 would beat the
// newly stored 501 again.
void QZScoreManager::checkForNewHighScore() {
    QZGameManager* game = QZGameManager::current();
    int best = returnHighScore();
    if (best == 0 || game->isHighScoreBeaten || game->score <= best) return;
    game->isHighScoreBeaten = true;
    updateHighScore();
    game->uiManager->isHighScorePending = true;
}

void QZScoreManager::updateAditionalScore(int points) {
    QZGameManager* game = QZGameManager::current();
    if (game == nullptr || !game->uiManager) return;
    if (isMultiplierRunning(*game->uiManager))
        game->score = counters::saturatingAdd(
            game->score, counters::saturatingMultiply(points, game->collectibleManager->multiplierValue));
    else
        game->score = counters::saturatingAdd(game->score, points);
}

void QZScoreManager::updateHighScore() {
    // Read before the store below, because the leaderboard call needs the old value. Without a
    // live run nothing is stored, but the report still goes out.
    int previousBest = returnHighScore();
    if (QZGameManager* game = QZGameManager::current(); game && game->score > previousBest)
        settings::highScore.set(game->score);
    JNICommunicator::sharedManager()->UpdateLeaderBoardScore(previousBest);
}

int QZScoreManager::returnHighScore() const { return settings::highScore.get(); }

int QZScoreManager::returnDiamondColleced() const { return settings::availableDiamonds.get(); }

void QZScoreManager::addSomeAditionalDiamonds(int hearts) {
    settings::availableDiamonds.add(hearts);
    checkAchivementHeartCollected();
}

// Skips the highest-balance check, since spending cannot raise it.
void QZScoreManager::deductDiamondCollected(int hearts) { settings::availableDiamonds.add(-hearts); }

// Tracks a peak, not a sum: after a balance of 120, spending 50 and gaining 30 leaves 100, and the
// stored peak stays 120.
void QZScoreManager::checkAchivementHeartCollected() {
    int balance = settings::availableDiamonds.get();
    if (settings::totalHeartCollected.get() < balance) settings::totalHeartCollected.set(balance);
}
