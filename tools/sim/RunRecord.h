// RunRecord: what one simulated run came to, and its CSV row.
//
// One row a run, in the column order of `kCsvHeader`; texts never hold a comma (the causes of
// death and the level names are the game's own words). `parseCsvRow` reads a row back, so the
// report can be made from a CSV written earlier; a row with the wrong number of fields or a
// number that does not read is rejected with the field named.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

inline constexpr const char* kCsvHeader =
    "seed,player,score,screens,hearts,shields,wingy_hearts,super_blasts,hearty_hearts,revives,"
    "hearts_spent,cause,death_level,death_pattern,death_screen,seconds,reached_level,hopeless";
// The cause of a run that lived to its time limit.
inline constexpr const char* kSurvived = "survived";

struct RunRecord {
    uint64_t seed = 0;
    std::string player;
    int score = 0;
    int screens = 0;
    int hearts = 0;                                                       // hearts collected in the run
    int shields = 0, wingyHearts = 0, superBlasts = 0, heartyHearts = 0;  // power-ups started
    int revives = 0;
    int heartsSpent = 0;  // on revives
    std::string cause = kSurvived;
    std::string deathLevel;  // of the screen the run ended on ("" when it survived)
    int deathPattern = -1;
    int deathScreen = -1;
    double seconds = 0.0;      // simulated seconds of running
    std::string reachedLevel;  // the hardest level a pattern was chosen from
    long hopeless = 0;         // autopilot decisions that found no safe plan
};

std::string csvRow(const RunRecord& record);
// False with `error` naming the field when `row` is not a record.
bool parseCsvRow(const std::string& row, RunRecord& record, std::string& error);
// Every record of a CSV text (the header line skipped); false at the first bad row.
bool parseCsv(const std::string& text, std::vector<RunRecord>& records, std::string& error);

}  // namespace sim
