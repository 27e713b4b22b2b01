/*
 * Boots the game in a temporary settings folder, sends the opening commands and then steps through
 * the run one frame at a time. On each pass the loop reads the game's state, notes new screens,
 * power-ups and deaths, and then either deals with the revive popup or asks the player for a tap.
 * Commands of the run reach the session through `give` or `frame`, which also build the replay
 * script, so the two stay in step. The closing totals are copied into the caller's result before
 * the session and its folder go.
 */
#include "tools/sim/SimRun.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include "app/QZMainDataManager.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/QZHomeScene.h"
#include "run/QZCHaracterManager.h"
#include "run/QZGameManager.h"
#include "run/QZGameScene.h"
#include "run/QZLeftWallSpite.h"
#include "run/QZScoreManager.h"
#include "run/QZWallManager.h"
#include "runui/QZUIManager.h"
#include "tools/driver/DriverSession.h"
#include "tools/driver/NodeReport.h"
#include "world/QZCollectibleManager.h"
#include "world/QZPowerUpManger.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr const char* kMemoryFolder = "/dev/shm";
constexpr const char* kRunTap = "tap 384 606";
constexpr const char* kGiveUpTap = "tap 384 431";
// A string_view, so that comparing a line with it compares the text and not two pointers.
constexpr std::string_view kBack = "back";
// Frames the revive popup is left to finish its entrance before its buttons are tapped.
constexpr int kPopupSettleFrames = 60;
// Frames of the death kept in a replay after it.
constexpr int kFramesAfterDeath = 60;
// Where each screen's objects came from: the pattern entry placed when it passed.
struct PlacedScreen {
    std::string level;
    // Both numbers stay -1 until a placement is noted; noteDeath uses the same value for a screen
    // it cannot find.
    int pattern = -1;
    int entry = -1;
};

// A run's settings folder, removed when the run goes (after its session, which saves the
// settings one last time as the game is torn down).
struct RunFolder {
    std::string path;
    RunFolder() = default;
    // A copy would remove the same folder a second time, perhaps under a session still using it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        std::error_code ignored;
        // The path is empty when no folder could be made. The error_code form keeps a failed
        // removal from throwing out of the destructor.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

class Runner {
public:
    Runner(const RunConfig& config, RunResult& result)
        : _config(config),
          _result(result),
          _player(config.player, config.seed, config.autopilot),
          _session(_out) {}

    bool run(std::string& error);

private:
    void give(const std::string& line);
    void frame(bool tap);
    void notePlacement(const QZGameManager& game);
    void noteDeath(const QZGameManager& game);
    void notePowerUps(const QZPowerUpManger& powerUps);
    bool answerRevivePopup(QZUIManager& ui);
    std::string prepareFolder(std::string& error);

    // Config and result are held by reference, so both must outlive the Runner.
    const RunConfig& _config;
    RunResult& _result;
    SimPlayer _player;
    // Declared before the session, which takes it when constructed and, as members go in reverse
    // order, is destroyed before it.
    std::ostringstream _out;
    RunFolder _folder;  // goes after the session
    driver::DriverSession _session;
    // Counts from the end of the opening commands, which go through `give` without touching it.
    long _runFrames = 0;
    long _pendingFrames = 0;  // "frames 1" not yet written to the script
    int _lastScreen = 0;
    std::map<int, PlacedScreen> _placed;
    bool _wasDead = false;
    long _popupFrames = 0;
    bool _powerFlags[4] = {false, false, false, false};
    // 0 before any known level, then 1 for Easy, 2 for Medium, 3 for Hard.
    int _levelRank = 0;
};

// Quiet frames still pending are written first, or the script would put the command ahead of them.
// Three quiet frames and a tap become "frames 3" and "tap 384 606".
void Runner::give(const std::string& line) {
    if (_pendingFrames > 0) {
        _result.script.push_back("frames " + std::to_string(_pendingFrames));
        _pendingFrames = 0;
    }
    _result.script.push_back(line);
    driver::ParsedLine parsed = driver::parseScriptLine(line);
    _session.run(parsed.command);
}

void Runner::frame(bool tap) {
    ++_runFrames;
    if (tap) {
        give(kRunTap);
        return;
    }
    // The frame is played at once; only its script line waits, to be merged with its neighbours.
    ++_pendingFrames;
    driver::ScriptCommand one;
    one.kind = driver::CommandKind::Frames;
    one.frames = 1;
    _session.run(one);
}

// The home scene on screen, or null.
const QZHomeScene* homeOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (const auto* home = dynamic_cast<const QZHomeScene*>(child)) return home;
    return nullptr;
}

// What the screen shows, for a message: the running scene's class, or "no scene".
std::string sceneOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? driver::sceneClassName(*scene) : std::string("no scene");
}

// The settings folder goes to memory when the machine has a memory file system: the game
// saves its settings durably, and on a disk those saves would be most of a run's time.
fs::path runFolderBase() {
    // A failed check reads as "not a folder", so the usual temporary folder is taken.
    std::error_code failed;
    return fs::is_directory(kMemoryFolder, failed) ? fs::path(kMemoryFolder) : fs::temp_directory_path();
}

// mkdtemp fills in the X's in place, so `pattern` becomes the real path. That path is returned
// even when a copy fails, so that the half-filled folder is still removed.
std::string Runner::prepareFolder(std::string& error) {
    std::string pattern = (runFolderBase() / "brontail-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a settings folder for the run";
        return {};
    }
    std::error_code failed;
    if (!_config.dataFolder.empty())
        fs::copy(_config.dataFolder, pattern,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
    // Copied after the data folder, so this pattern file replaces one that came with it. It is
    // skipped after a failure, which keeps the first error for the message.
    if (!failed && !_config.patternFile.empty())
        fs::copy_file(_config.patternFile, fs::path(pattern) / "PatternDetails.plist",
                      fs::copy_options::overwrite_existing, failed);
    if (failed) error = "cannot prepare the run's settings folder: " + failed.message();
    return pattern;
}

void Runner::notePlacement(const QZGameManager& game) {
    if (game.screenCount == _lastScreen) return;
    _lastScreen = game.screenCount;
    const int size = static_cast<int>(game.currentPattern.size());
    // The game's index is read as that of the next entry, so the placed one lies just before it,
    // wrapping at the start: with 4 entries, index 3 gives 2 and index 0 gives 3.
    PlacedScreen placed{game.patternLevel, QZMainDataManager::sharedManager()->patternNumber,
                        game.patternScreenIndex == 0 ? size - 1 : game.patternScreenIndex - 1};
    _placed[game.screenCount] = placed;
    static const char* const kRanks[] = {"Easy", "Medium", "Hard"};
    // The rank only rises, so a later return to an easier level leaves `reachedLevel` at the
    // hardest one met.
    for (int rank = 0; rank < 3; ++rank)
        if (game.patternLevel == kRanks[rank] && rank + 1 > _levelRank) {
            _levelRank = rank + 1;
            _result.record.reachedLevel = kRanks[rank];
        }
}

// The screen at the hero's height is the lower pair's while its top is above him.
void Runner::noteDeath(const QZGameManager& game) {
    RunRecord& r = _result.record;
    // Each death overwrites the cause, and a revive sets it back to kSurvived, so the record ends
    // with the death that was not revived. The death's place stays after a revive.
    r.cause = QZMainDataManager::sharedManager()->obstacleTypeOfDeath;
    const QZLeftWallSpite* lower = game.wallManager->lowerLeftWall;
    constexpr float kHeroY = 350.0f;
    int screen = game.screenCount;
    // With screenCount 7, a lower wall at y -300 and 700 high has its top at 400, so the hero is
    // on screen 6. At y -400 the top is 300 and he is on screen 7.
    if (lower != nullptr && lower->getPositionY() + lower->getContentSize().height >= kHeroY) screen -= 1;
    auto placed = _placed.find(screen);
    r.deathLevel = placed == _placed.end() ? "" : placed->second.level;
    r.deathPattern = placed == _placed.end() ? -1 : placed->second.pattern;
    r.deathScreen = placed == _placed.end() ? -1 : placed->second.entry;
    if (!_result.died) _result.firstDeathFrame = _runFrames;
    _result.died = true;
}

void Runner::notePowerUps(const QZPowerUpManger& p) {
    const bool now[4] = {p.shieldActive, p.wingyHeartActive, p.superBlastActive, p.heartyHeartActive};
    int* counts[4] = {&_result.record.shields, &_result.record.wingyHearts, &_result.record.superBlasts,
                      &_result.record.heartyHearts};
    for (int i = 0; i < 4; ++i) {
        // Counts the change from off to on, so a power-up active for many frames counts once, and
        // so does one renewed while still active.
        if (now[i] && !_powerFlags[i]) ++*counts[i];
        _powerFlags[i] = now[i];
    }
}

// True once the popup has been answered with a revive; giving up leads to the game over.
bool Runner::answerRevivePopup(QZUIManager& ui) {
    // The first 59 calls just pass a frame and the 60th may answer, or a later one while the
    // popup's input is blocked.
    if (++_popupFrames < kPopupSettleFrames || ui.isKeepGoingInputBlocked) {
        frame(false);
        return false;
    }
    _popupFrames = 0;
    const int cost = ui.reviveCost;
    // No revive button or too few hearts falls through to giving up, even with `revive` set.
    if (_config.revive && ui.reviveItem != nullptr &&
        QZScoreManager::sharedManager()->returnDiamondColleced() >= cost) {
        // The button's box is in its parent's coordinates, so the parent converts the centre into
        // the world point to tap.
        engine::Rect box = ui.reviveItem->getBoundingBox();
        engine::Vec2 centre =
            ui.reviveItem->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
        // This tap goes round `frame`, so it counts its own frame.
        ++_runFrames;
        give("tap " + std::to_string(static_cast<int>(centre.x)) + " " +
             std::to_string(static_cast<int>(centre.y)));
        // A closed popup is the proof that the revive was taken. If it is still open nothing is
        // recorded, and the settling count starts again before the next try.
        if (!ui.isRevivePopupOpen) {
            _result.record.revives += 1;
            _result.record.heartsSpent += cost;
            return true;
        }
        return false;
    }
    ++_runFrames;
    give(kGiveUpTap);
    return false;
}

// `error` must come in empty: any text in it after the folder is prepared ends the run.
bool Runner::run(std::string& error) {
    // Stored in `_folder` before the error is looked at, so that a failed start cleans up as well.
    std::string folder = _folder.path = prepareFolder(error);
    if (!error.empty()) return false;
    driver::DriverOptions options;
    options.seed = _config.seed;
    options.clock = kSimClock;
    options.dataFolder = folder;
    options.assetsFolder = _config.assetsFolder;
    bool booted = _session.prepare(options, error);
    if (booted && _config.frameWidth > 0 && _config.frameHeight > 0)
        give("frame " + std::to_string(_config.frameWidth) + " " + std::to_string(_config.frameHeight));
    booted = booted && _session.launch(error);
    if (booted) {
        if (_config.highScore >= 0) give("set highScore " + std::to_string(_config.highScore));
        for (const char* line : kIntoTheRun) {
            // Back closes the permission popup of an installation's first visit to the home; on
            // any later one it would open the exit popup instead.
            if (line == kBack) {
                const QZHomeScene* home = homeOnScreen();
                if (home == nullptr || !home->isPermissionPopupOpen()) continue;
            }
            give(line);
        }
        if (QZGameManager::current() == nullptr) {
            error = "the run did not start: after Play the screen shows " + sceneOnScreen();
            if (const QZHomeScene* home = homeOnScreen(); home && home->isExitPopupOpen())
                error += " with its exit popup open";
            booted = false;
        }
    }
    // 5 minutes give 5 * 60 * 60 = 18000 frames; a fraction of a frame is dropped.
    const long limit = static_cast<long>(_config.minutes * 60.0 * kFramesPerSecond);
    long deathFrame = -1;
    // Each pass either breaks or adds a frame to `_runFrames`, in the popup branch too, so the
    // loop must end.
    while (booted && _runFrames < limit) {
        QZGameScene* scene = QZGameScene::current();
        QZGameManager* game = QZGameManager::current();
        if (scene == nullptr || game == nullptr) break;
        QZUIManager& ui = *game->uiManager;
        if (ui.isGameOverShown) break;
        notePlacement(*game);
        notePowerUps(*game->powerUpManager);
        const bool dead = scene->characterManager->isCharacterDead;
        // Acts on the change from alive to dead, so the frames he stays dead do not note the same
        // death again.
        if (dead && !_wasDead) {
            noteDeath(*game);
            deathFrame = _runFrames;
        }
        _wasDead = dead;
        if (_config.stopAtScreen >= 0 && !dead && game->screenCount >= _config.stopAtScreen) break;
        // Comes before the popup branch, so the revive popup is left unanswered here. A death at
        // frame 900 ends the run at frame 960.
        if (_config.stopAtFirstDeath && deathFrame >= 0) {
            if (_runFrames - deathFrame >= kFramesAfterDeath) break;
            frame(false);
            continue;
        }
        if (ui.isRevivePopupOpen) {
            if (answerRevivePopup(ui)) _result.record.cause = kSurvived;
            continue;
        }
        // The player is asked even on the frame where the leading tap takes over, so its calls
        // stay one per frame played here. The default of -1 never matches, as the sum is at least
        // 1.
        bool tap = _player.wantsTap();
        if (_runFrames + 1 == _config.leadingTapFrame) tap = true;
        frame(tap);
    }
    // Quiet frames after the last command are still pending; without this a replay would stop
    // short of the run's end.
    if (_pendingFrames > 0) _result.script.push_back("frames " + std::to_string(_pendingFrames));
    _result.script.push_back("state");
    // With no game left, score, screens and hearts keep the record's defaults.
    if (QZGameManager* game = QZGameManager::current()) {
        _result.record.score = game->score;
        _result.record.screens = game->screenCount;
        _result.record.hearts = game->collectibleManager->heartsCollected;
    }
    _result.record.seconds = static_cast<double>(_runFrames) / kFramesPerSecond;
    _result.record.hopeless = _player.hopelessDecisions();
    return booted;
}

}  // namespace

bool playRun(const RunConfig& config, RunResult& result, std::string& error) {
    // Clears what an earlier run left, since the Runner adds to the script and to the counts.
    result = RunResult{};
    result.record.seed = config.seed;
    result.record.player = SimPlayer::nameOf(config.player);
    Runner runner(config, result);
    return runner.run(error);
}

}  // namespace sim
