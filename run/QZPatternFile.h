// QZPatternFile: where the run's pattern data comes from, and what a usable file looks like.
//
// The game ships "Plist/PatternDetails.plist". A tester may drop an override file on the
// device (its path is `overridePath()`, the one place it is named); when it exists it is read
// first. Both files go through the same bounded, strict property-list reader. The override
// is outside input and is used only when it is whole: a root dictionary whose "PatternDetails"
// dictionary holds the three levels, each a non-empty list of non-empty patterns whose screens
// are dictionaries. Anything else (unreadable, malformed, too large, a level missing or empty)
// rejects it with one log line naming the file and the fault, and the shipped file is used.
// The shipped file is used as it is: a level it lacks or leaves empty places nothing.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/base/Value.h"

class QZPatternFile {
public:
    // The file shipped in the assets, and the root key holding the levels.
    static constexpr const char* kShippedFile = "Plist/PatternDetails.plist";
    static constexpr const char* kRootKey = "PatternDetails";
    // The difficulty levels, easiest first.
    static constexpr std::array<const char*, 3> kLevels = {"Easy", "Medium", "Hard"};
    // What "patternInfo" records about the file a run loaded.
    static constexpr int kLoadedOverride = 1;
    static constexpr int kLoadedShipped = 2;

    // The pattern details a run plays with, and which file they came from.
    struct Contents {
        engine::ValueMap patternDetails;  // the "PatternDetails" dictionary (empty when unreadable)
        int loadedFrom = kLoadedShipped;  // kLoadedOverride or kLoadedShipped
    };

    // The override's path: the device's external storage on Android; the data folder (the
    // engine's writable path) on the desktop and in the headless driver.
    static std::string overridePath();
    // Reads the override when it exists and is whole, else the shipped file.
    static Contents load();

private:
    // The override's pattern details; false (one log line) when it must not be used.
    static bool readOverride(const std::string& path, engine::ValueMap& patternDetails);
    // The shipped file's pattern details; empty (one log line) when it cannot be read.
    static engine::ValueMap readShipped();
    // The root dictionary of the property list at `fullPath`; false and `error` set when the
    // file is missing, unreadable, too large, malformed or not a dictionary.
    static bool readRoot(const std::string& fullPath, engine::ValueMap& root, std::string& error);
    // Why a file's root is not a whole pattern file, or "" when it is.
    static std::string faultOf(const engine::ValueMap& root);
    // Why one level's patterns are not usable, or "" when they are.
    static std::string faultOfLevel(const char* level, const engine::Value& patterns);
};
