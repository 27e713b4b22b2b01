/*
 * Keeps the best scores and the unlocked numbers in memory and rewrites the whole file from them
 * after each accepted change. For that reason load has to run before the first change, or the save
 * would replace the stored book with a nearly empty one. Both load and addScore leave the scores
 * sorted from high to low and cut to the limit, which the search in addScore relies on.
 */
#include "desktop/LocalScoreBook.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string_view>

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr std::string_view kScoreWord = "score ";
constexpr std::string_view kAchievementWord = "achievement ";
constexpr const char* kLogTag = "desktop";

// The whole number after `word` at the start of `line`.
bool readNumber(std::string_view line, std::string_view word, int& number) {
    if (line.substr(0, word.size()) != word) return false;
    std::string_view digits = line.substr(word.size());
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the rest of the line: "score 12x" stops early, "score " has no digits,
    // and a value too big for an int sets an error, so all three are refused.
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

}  // namespace

LocalScoreBook::LocalScoreBook(std::string path) : _path(std::move(path)) {}

void LocalScoreBook::load() {
    _scores.clear();
    _unlocked.clear();
    if (_path.empty()) return;
    std::ifstream in(_path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a file with Windows line ends, which would make
        // readNumber refuse the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int value = 0;
        if (readNumber(line, kScoreWord, value))
            _scores.push_back(value);
        else if (readNumber(line, kAchievementWord, value))
            _unlocked.insert(value);
        else if (!line.empty())
            engine::Log::write(engine::LogLevel::Warning, kLogTag,
                               "%s: line %d is neither a score nor an "
                               "achievement, skipped",
                               _path.c_str(), number);
    }
    // A file edited by hand may be in any order, so it is sorted before the cut; otherwise high
    // scores near its end could be lost.
    std::sort(_scores.begin(), _scores.end(), std::greater<int>());
    if (_scores.size() > kMaxScores) _scores.resize(kMaxScores);
}

bool LocalScoreBook::addScore(int score) {
    // The search ends after equal scores: 40 added to 50, 40, 40, 10 goes in at index 3. In a full
    // book a score equal to the last one therefore lands at the limit and is refused.
    auto place = std::upper_bound(_scores.begin(), _scores.end(), score, std::greater<int>());
    if (static_cast<std::size_t>(place - _scores.begin()) >= kMaxScores) return false;
    _scores.insert(place, score);
    if (_scores.size() > kMaxScores) _scores.resize(kMaxScores);
    save();
    return true;
}

bool LocalScoreBook::unlock(int id) {
    if (!_unlocked.insert(id).second) return false;
    save();
    return true;
}

void LocalScoreBook::save() const {
    if (_path.empty()) return;
    std::string temporary = _path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (int score : _scores) out << kScoreWord << score << '\n';
        for (int id : _unlocked) out << kAchievementWord << id << '\n';
        // Flushing pushes buffered text out, so a full disk shows up in the check below and not
        // after the rename.
        out.flush();
        if (!out) {
            engine::Log::write(engine::LogLevel::Error, kLogTag,
                               "cannot write %s: the book is kept in memory", temporary.c_str());
            std::remove(temporary.c_str());
            return;
        }
    }
    // The inner block has closed the stream by now, so the complete file is what takes the old
    // one's place.
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot replace %s", _path.c_str());
        std::remove(temporary.c_str());
    }
}

}  // namespace desktop
