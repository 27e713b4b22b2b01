/*
 * Writes run records as CSV lines and reads them back. csvRow and parseCsvRow are two halves of
 * one format: the positions written by the first are the indexes used by the second, and both
 * follow kCsvHeader, so a new column means changing them together with kFieldCount. parseCsv hands
 * each line to parseCsvRow and puts the line number before its error.
 */
#include "tools/sim/RunRecord.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace sim {

namespace {

constexpr std::size_t kFieldCount = 18;

// The whole text must be the number: from_chars skips no blanks and reports a value too large for
// its type, and stop must reach the end, so "12x", " 12" and an empty text fail. A negative seed
// fails too, its type being unsigned.
template <class Number>
bool readNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, failed] = std::from_chars(text.data(), end, value);
    return failed == std::errc() && stop == end;
}

bool readDouble(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    // The eof test refuses leftovers: "12.5s" reads as 12.5 but stops before the s.
    return !in.fail() && in.eof();
}

}  // namespace

std::string csvRow(const RunRecord& r) {
    char seconds[32];
    // Two fixed decimals; the stream's default of six significant digits would turn 12345.67 into
    // 12345.7.
    std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
    std::ostringstream row;
    row << r.seed << ',' << r.player << ',' << r.score << ',' << r.screens << ',' << r.hearts << ','
        << r.shields << ',' << r.wingyHearts << ',' << r.superBlasts << ',' << r.heartyHearts << ','
        << r.revives << ',' << r.heartsSpent << ',' << r.cause << ',' << r.deathLevel << ',' << r.deathPattern
        << ',' << r.deathScreen << ',' << seconds << ',' << r.reachedLevel << ',' << r.hopeless;
    return row.str();
}

bool parseCsvRow(const std::string& row, RunRecord& r, std::string& error) {
    std::vector<std::string> f;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, ',')) f.push_back(field);
    // getline yields no field after a final comma. With this one added, a row whose last value is
    // blank has its 18 fields and is refused as a bad hopeless, not for its length.
    if (!row.empty() && row.back() == ',') f.emplace_back();
    if (f.size() != kFieldCount) {
        error = "expected " + std::to_string(kFieldCount) + " fields, found " + std::to_string(f.size());
        return false;
    }
    struct IntField {
        const char* name;
        std::size_t index;
        int* value;
    };
    // Values are read straight into r, so a row refused partway leaves r partly changed.
    const IntField ints[] = {{"score", 2, &r.score},
                             {"screens", 3, &r.screens},
                             {"hearts", 4, &r.hearts},
                             {"shields", 5, &r.shields},
                             {"wingy_hearts", 6, &r.wingyHearts},
                             {"super_blasts", 7, &r.superBlasts},
                             {"hearty_hearts", 8, &r.heartyHearts},
                             {"revives", 9, &r.revives},
                             {"hearts_spent", 10, &r.heartsSpent},
                             {"death_pattern", 13, &r.deathPattern},
                             {"death_screen", 14, &r.deathScreen}};
    if (!readNumber(f[0], r.seed)) {
        error = "seed is not a whole number: '" + f[0] + "'";
        return false;
    }
    for (const IntField& i : ints)
        if (!readNumber(f[i.index], *i.value)) {
            error = std::string(i.name) + " is not a whole number: '" + f[i.index] + "'";
            return false;
        }
    if (!readDouble(f[15], r.seconds)) {
        error = "seconds is not a number: '" + f[15] + "'";
        return false;
    }
    if (!readNumber(f[17], r.hopeless)) {
        error = "hopeless is not a whole number: '" + f[17] + "'";
        return false;
    }
    r.player = f[1];
    r.cause = f[11];
    r.deathLevel = f[12];
    r.reachedLevel = f[16];
    return true;
}

bool parseCsv(const std::string& text, std::vector<RunRecord>& records, std::string& error) {
    std::istringstream in(text);
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Skipped lines have already been counted, so the number in an error is the line's place
        // in the text.
        if (line.empty() || line == kCsvHeader) continue;
        RunRecord record;
        if (!parseCsvRow(line, record, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        records.push_back(record);
    }
    return true;
}

}  // namespace sim
