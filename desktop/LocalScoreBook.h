// LocalScoreBook: the desktop's stand-in for the games services' records, kept in a file.
//
// A leaderboard keeps one best score per player, as games services do: a submission replaces
// the player's entry only when it is higher, so the same score sent twice (the game reports at
// the revive and at the game-over popup) or a lower one leaves the board as it was. The desktop
// has one player. Unlocked achievement numbers are kept each once, in ascending order. Both
// live in one text file in the desktop's data folder: a line "score N" or "achievement N" each.
// `load` reads what it can: a missing file is an empty book; of several score lines (a book
// written before, or a hand edit) the highest is the best; a line that is not one of those two
// (a hand edit, a cut-off write) is skipped with a log line, never a crash. Every change is
// saved at once through a temporary file renamed over the old one, so an interrupted save never
// loses the previous book. Main thread only.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace desktop {

class LocalScoreBook {
public:
    static constexpr const char* kFileName = "games-services.txt";
    static constexpr const char* kPlayerName = "You";

    // The book of `path` (empty: kept in memory only).
    explicit LocalScoreBook(std::string path);

    void load();
    // Submits the player's score; true when it is the player's new best.
    bool submitScore(int score);
    // Unlocks achievement `id`; false when it already was.
    bool unlock(int id);

    // The player's best (none before the first submission).
    std::optional<int> best() const { return _best; }
    const std::set<int>& unlocked() const { return _unlocked; }

private:
    void save() const;

    std::string _path;
    std::optional<int> _best;
    std::set<int> _unlocked;
};

}  // namespace desktop
