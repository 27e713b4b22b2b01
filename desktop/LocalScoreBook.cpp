/*
 * Holds a best score and a set of achievement numbers in memory and mirrors them in a small text
 * file. Loading starts from an empty book and merges in the lines it can parse. Submitting or
 * unlocking changes memory first and then rewrites the whole file, and does neither when nothing
 * would change.
 */
#include "desktop/LocalScoreBook.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr std::string_view kScoreWord = "score ";
constexpr std::string_view kAchievementWord = "achievement ";
constexpr const char* kLogTag = "desktop";

// The whole number after `word` at the start of `line`.
bool readNumber(std::string_view line, std::string_view word, int& number) {
    // `substr` clamps to the line's length, so a line shorter than the word compares unequal
    // instead of throwing.
    if (line.substr(0, word.size()) != word) return false;
    std::string_view digits = line.substr(word.size());
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // `from_chars` stops at the first character that is not part of the number, so "score 12x"
    // parses 12 but fails the end check; a number too large for `int` fails through `ec`.
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

}  // namespace

LocalScoreBook::LocalScoreBook(std::string path) : _path(std::move(path)) {}

void LocalScoreBook::load() {
    _best.reset();
    _unlocked.clear();
    if (_path.empty()) return;
    std::ifstream in(_path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A carriage return left by a CRLF file would fail the end check in `readNumber`.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int value = 0;
        if (readNumber(line, kScoreWord, value))
            _best = _best ? std::max(*_best, value) : value;
        else if (readNumber(line, kAchievementWord, value))
            _unlocked.insert(value);
        else if (!line.empty())
            engine::Log::write(engine::LogLevel::Warning, kLogTag,
                               "%s: line %d is neither a score nor an "
                               "achievement, skipped",
                               _path.c_str(), number);
    }
}

bool LocalScoreBook::submitScore(int score) {
    if (_best && score <= *_best) return false;
    _best = score;
    save();
    return true;
}

bool LocalScoreBook::unlock(int id) {
    // `insert` reports false in `second` for a number already held, which also skips the save.
    if (!_unlocked.insert(id).second) return false;
    save();
    return true;
}

void LocalScoreBook::save() const {
    if (_path.empty()) return;
    std::string temporary = _path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (_best) out << kScoreWord << *_best << '\n';
        for (int id : _unlocked) out << kAchievementWord << id << '\n';
        out.flush();
        // The flush pushes buffered text out first, so this test sees write errors as well as a
        // failed open.
        if (!out) {
            engine::Log::write(engine::LogLevel::Error, kLogTag,
                               "cannot write %s: the book is kept in memory", temporary.c_str());
            std::remove(temporary.c_str());
            return;
        }
    }
    // The stream was closed at the end of the block above, so the rename moves a complete file.
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot replace %s", _path.c_str());
        std::remove(temporary.c_str());
    }
}

}  // namespace desktop
