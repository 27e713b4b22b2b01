// DriverProgram: runs the built brontail-driver as a child process, as a player of scripts
// would, and hands back its exit status, its output and its JSON lines read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tests/support/TempDir.h"

struct DriverResult {
    int exitStatus = -1;  // the program's exit status (-1 when it did not exit normally)
    std::string out;
    std::string err;
    std::vector<engine::Value> lines;  // every stdout line read as JSON (a test fails on bad JSON)
};

// A script's way from the launch into a run, as a player goes: the splash's two seconds, the
// first launch's permission popup closed by Back, then Play (the home's play button sits at
// (384, 300)), and the frame that enters the run.
inline const std::string kFromLaunchIntoARun = "seconds 2.1\nback\ntap 384 300\nframes 1\n";

// The same for a player who has finished the tutorial, so the run plays the patterns alone.
inline const std::string kPastTheTutorialIntoARun =
    "set IsTutorialEnded true\nset ShouldDisplayTutorial false\n" + kFromLaunchIntoARun;

// The value at a dotted `path` ("run.hero.isOnWall") of a JSON line; null when absent.
const engine::Value& at(const engine::Value& object, const std::string& path);
// How many times `part` stands in `text`.
std::size_t countOf(const std::string& text, const std::string& part);

class DriverProgram {
public:
    // Runs the driver with `arguments`; `script` (when given) is written to a file and passed
    // as --script. Unless the arguments name one, the settings folder is a fresh one of this
    // object's temporary folder.
    DriverResult run(const std::vector<std::string>& arguments,
                     const std::optional<std::string>& script = {});
    // As run, for output that is text, not JSON lines (--help).
    DriverResult runForText(const std::vector<std::string>& arguments);

    // A data folder `name` holding a pattern override whose every level is one screen with
    // `topRightCode` in its top right slot and nothing else; returns the folder's path.
    std::string dataFolderWithPatterns(const std::string& name, const std::string& topRightCode) const;

    // A folder for the program's files (settings folders, scripts).
    const testsupport::TempDir& folder() const { return _folder; }

private:
    DriverResult start(const std::vector<std::string>& arguments, const std::optional<std::string>& script);

    testsupport::TempDir _folder;
    int _runs = 0;
};
