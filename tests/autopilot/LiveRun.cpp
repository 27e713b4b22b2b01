/*
 * Drives the whole game by turning each request into a script line that the driver session
 * executes. Starting boots the session, stores the high score and then plays the lines that lead
 * into the run; it has to succeed before frames are stepped. State is read back from the game's
 * own current manager and scene, not from the session.
 */
#include "tests/autopilot/LiveRun.h"

#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "tools/sim/SimRun.h"

namespace {

constexpr const char* kUnreachedHighScore = "set highScore 100000000";
constexpr const char* kRunTap = "tap 384 606";
constexpr const char* kOneFrame = "frames 1";
constexpr uint64_t kSeed = 7;

}  // namespace

sim::PatternScreen screenWith(const std::vector<std::pair<int, const char*>>& filled) {
    sim::PatternScreen screen;
    for (std::string& slot : screen.slots) slot = sim::kEmptySlot;
    for (const auto& [slot, code] : filled) screen.slots[slot] = code;
    return screen;
}

bool LiveRun::start(const std::string& folder, std::string& error) {
    driver::DriverOptions options;
    options.seed = kSeed;
    options.clock = sim::kSimClock;
    options.dataFolder = folder;
    options.assetsFolder = BRONTAIL_BINARY_DIR "/assets";
    if (!_session.boot(options, error)) return false;
    give(kUnreachedHighScore);
    for (const char* line : sim::kIntoTheRun) give(line);
    if (game() == nullptr) error = "the run did not start";
    return game() != nullptr;
}

void LiveRun::frame(bool tap) { give(tap ? kRunTap : kOneFrame); }

QZGameManager* LiveRun::game() const { return QZGameManager::current(); }

bool LiveRun::heroDead() const {
    QZGameScene* scene = QZGameScene::current();
    // A missing scene or character manager counts as dead, so a loop that steps until death also
    // ends when the run is gone.
    return scene == nullptr || scene->characterManager == nullptr || scene->characterManager->isCharacterDead;
}

void LiveRun::give(const std::string& line) { _session.run(driver::parseScriptLine(line).command); }
