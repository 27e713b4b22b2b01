// SimRun: one simulated run, played through the headless driver's session as a player would.
//
// The run boots the whole game (the installation's settings folder: a fresh one, or a copy of
// a given one, so runs never share a file), leaves the tutorial out, goes from the splash to
// Play, and then, frame by frame, asks the player whether to tap. It ends at the time limit,
// at the game over, or (when `stopAtFirstDeath`) at the first death. A death opens the revive
// popup: with `revive` set and enough hearts the player pays to revive, otherwise gives up.
// Every command it gives the session is kept as a driver script, so `brontail-driver` with the
// same seed, clock and settings folder replays the run exactly.
// One run per process: the game keeps process-wide state (see WorkerPool).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autopilot/QZAutopilot.h"
#include "tools/sim/RunRecord.h"
#include "tools/sim/SimPlayer.h"

namespace sim {

struct RunConfig {
    uint64_t seed = 1;
    PlayerKind player = PlayerKind::Autopilot;
    QZAutopilot::Options autopilot;
    double minutes = 5.0;      // simulated minutes of running at most
    bool revive = false;       // pay hearts to revive when the balance allows
    std::string dataFolder;    // settings to start from (copied); empty: a fresh installation
    std::string patternFile;   // a pattern file put in the settings folder (the override)
    std::string assetsFolder;  // the content root; empty: the build's
    int highScore = -1;        // stored before the run when >= 0 (a high score keeps the banner away)
    int leadingTapFrame = -1;  // a tap this many frames into the run, before the player plays
    int stopAtScreen = -1;     // the run ends alive once this many screens have passed
    bool stopAtFirstDeath = false;
    int frameWidth = 0;  // the screen in pixels the game launches on; 0: the driver's own
    int frameHeight = 0;
};

struct RunResult {
    RunRecord record;
    std::vector<std::string> script;  // the driver commands, frames merged
    bool died = false;                // the hero died at least once
    long firstDeathFrame = -1;        // frames into the run
};

// A returning player's way from the launch into a run: no tutorial, the splash, the first
// launch's permission popup closed by Back, Play, and the frame that enters the run. A run
// gives the Back only while that popup is open: an installation that has been through the
// home before shows none.
inline constexpr const char* kIntoTheRun[] = {"set IsTutorialEnded true",
                                              "set ShouldDisplayTutorial false",
                                              "seconds 2.1",
                                              "back",
                                              "tap 384 300",
                                              "frames 1"};

// The clock every simulated run starts at (seconds since the epoch).
inline constexpr int64_t kSimClock = 1767225600;

// Plays one run in this process. False with `error` set when the game cannot start.
bool playRun(const RunConfig& config, RunResult& result, std::string& error);

}  // namespace sim
