// LocalScoreBook: the desktop's stand-in for the games services' records, kept in a file.
//
// Best scores (the kMaxScores highest, highest first, repeats kept) and unlocked achievement
// numbers (each once, in ascending order) live in one text file in the desktop's data folder:
// a line "score N" or "achievement N" each. `load` reads what it can: a missing file is an
// empty book, and a line that is not one of those two (a hand edit, a cut-off write) is
// skipped with a log line, never a crash. Every change is saved at once through a temporary
// file renamed over the old one, so an interrupted save never loses the previous book.
// Main thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace desktop {

class LocalScoreBook {
public:
    static constexpr std::size_t kMaxScores = 10;
    static constexpr const char* kFileName = "games-services.txt";

    // The book of `path` (empty: kept in memory only).
    explicit LocalScoreBook(std::string path);

    void load();
    // Adds a score; false when it did not make the best kMaxScores.
    bool addScore(int score);
    // Unlocks achievement `id`; false when it already was.
    bool unlock(int id);

    const std::vector<int>& bestScores() const { return _scores; }
    const std::set<int>& unlocked() const { return _unlocked; }

private:
    void save() const;

    std::string _path;
    std::vector<int> _scores;
    std::set<int> _unlocked;
};

}  // namespace desktop
