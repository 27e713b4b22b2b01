// SessionCounter: how many times the game has been launched on an installation, as a phone's
// analytics service keeps the lifetime session number.
//
// The count lives in one file of the desktop's data folder (kFileName), a whole number on one
// line. `countLaunch` reads it, adds this launch and saves the new count at once (a temporary
// file renamed over the old one, so a cut-off save leaves the previous count). A missing file
// is an installation's first launch; a file that holds no count (a hand edit) is named in the
// log and counting starts again. A save that fails is logged; the launch keeps its number.
// Main thread only.
#pragma once

#include <string>

namespace desktop {

class SessionCounter {
public:
    static constexpr const char* kFileName = "sessions.txt";
    // The highest count kept; a file at it stays there.
    static constexpr int kMaxCount = 2147483647;

    // The count of `path` (empty: nothing is kept, every launch is the first).
    explicit SessionCounter(std::string path);

    // Counts one more launch; its number, 1 for the first.
    int countLaunch();

private:
    int read() const;
    void save(int count) const;

    std::string _path;
};

}  // namespace desktop
