// LiveRun: a test's own run of the whole game through the driver's session, stepped frame by
// frame, for comparing the autopilot's model with what the game does.
//
// It boots the game on `folder` (a settings folder holding the pattern file to play), stores a
// high score out of reach (no banner slow-down), and goes into the run as a returning player
// does. Make one in a forked child only (sim::WorkerPool): the game is process-wide.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/driver/DriverSession.h"
#include "tools/sim/PatternFileCheck.h"

class QZGameManager;

// A screen with the given slots (indices of `sim::kSlotNames`) filled by data codes.
sim::PatternScreen screenWith(const std::vector<std::pair<int, const char*>>& filled);

class LiveRun {
public:
    // False with `error` set when the game does not start or the run is not entered.
    bool start(const std::string& folder, std::string& error);
    // One frame, beginning with a tap on the run (a leap) when `tap` is set.
    void frame(bool tap = false);
    QZGameManager* game() const;
    bool heroDead() const;

private:
    void give(const std::string& line);

    std::ostringstream _out;
    driver::DriverSession _session{_out};
};
