// FairnessCheck: proves every pattern screen of a pattern file survivable, or names it.
//
// Each pattern of each level is played whole (its screens in order, as a run meets them)
// from each wall, at five wall speeds spread evenly over those its level can be met at: the speed curve (12.0
// points a frame, +0.09 a screen up to 22.08) against the score (10 points a second of running, up to five
// times that with a multiplier) from the level's first score to its last. The speed is reached the way a run
// reaches it: the pattern follows as many empty screens as the curve needs. The player is the autopilot
// without prize hunting; a pattern it does not live through is played again by the autopilot with other tap
// margins. A screen that kills every one of them is reported with the autopilot's verdict (did its model find
// any plan?) and the shortest replay that shows it: a settings folder holding the pattern file and a driver
// script. Each trial is a run of its own (WorkerPool), so the check uses every core.
#pragma once

#include <string>
#include <vector>

#include "tools/sim/PatternFileCheck.h"

namespace sim {

struct FairnessOptions {
    std::string patternFile;   // the file to check
    std::string replayFolder;  // where the replays of unfair screens go
    std::string assetsFolder;  // the content root; empty: the build's
    unsigned workers = 0;
    uint64_t seed = 1;
    int frameWidth = 0;  // the screen the trials play on, in pixels; 0: the driver's own
    int frameHeight = 0;
};

struct UnfairScreen {
    std::string level;
    int pattern = 0;
    int screen = 0;
    bool fromLeftWall = true;
    float speed = 0.0f;
    bool modelFoundNoPlan = false;  // the autopilot's model saw no safe timing at all
    std::string replayFolder;       // holds PatternDetails.plist and replay.txt
    std::string replayCommand;
};

struct FairnessReport {
    std::vector<std::string> faults;  // the file is malformed: nothing was played
    std::vector<UnfairScreen> unfair;
    int trials = 0;
    int patterns = 0;
};

// The slowest and fastest wall speed the level of `levelIndex` (0 Easy ... 2 Hard) is met at.
void levelSpeedRange(int levelIndex, float& slowest, float& fastest);
// Empty screens before a pattern so that its first screen comes at about `speed`.
int leadingScreensFor(float speed);

FairnessReport checkFairness(const FairnessOptions& options);
// The report as text: one line per unfair screen, or the faults, or the pass line.
std::string describe(const FairnessReport& report);

}  // namespace sim
