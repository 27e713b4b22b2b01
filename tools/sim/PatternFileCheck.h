// PatternFileCheck: reads a designer's pattern file and names every fault in it.
//
// A usable file is a property list whose root dictionary holds "PatternDetails", a dictionary
// of the three levels ("Easy", "Medium", "Hard"), each a non-empty list of non-empty patterns,
// each screen a dictionary with the six slots, each slot a data code the game knows or
// "NULL". Every fault is reported with where it is: "Medium pattern 3 screen 2: slot TopLeft
// holds 'OS_XX', which is no data code". Patterns and screens are counted from 0, as the
// game's pattern index and screen index are.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace sim {

struct PatternScreen {
    std::string slots[6];  // in the order of `kSlotNames`
};
using Pattern = std::vector<PatternScreen>;

struct PatternSet {
    std::vector<Pattern> levels[3];  // Easy, Medium, Hard
};

inline constexpr const char* kLevelNames[3] = {"Easy", "Medium", "Hard"};
inline constexpr const char* kSlotNames[6] = {"BottomLeft",  "BottomRight", "MiddleLeft",
                                              "MiddleRight", "TopLeft",     "TopRight"};
inline constexpr const char* kEmptySlot = "NULL";

// Reads `path` into `patterns`; every fault found goes to `faults` (none: the file is usable).
void checkPatternFile(const std::string& path, PatternSet& patterns, std::vector<std::string>& faults);

// A pattern file whose three levels each hold the one pattern `pattern`.
std::string patternFileWith(const Pattern& pattern);

}  // namespace sim
