// PatternOverrideNote: the one part of an installation a recording cannot hold.
//
// A pattern override (QZPatternFile::overridePath(), a PatternDetails.plist in the data folder
// off the phone) changes every run, but a script only carries settings. So a recording of an
// installation that holds one says so in a comment line naming the file's FNV-1a digest, and
// whoever plays such a script back is warned unless its own installation holds the same file
// (replay it with --data naming a folder that does). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace driver {

class PatternOverrideNote {
public:
    static constexpr std::string_view kPrefix = "# pattern override ";

    // The note for the installation as it is now; empty when it holds no override.
    static std::string line();
    // For a script's line: the warning to give when it is a note whose override this
    // installation lacks (or holds another one of); empty otherwise.
    static std::string warningFor(std::string_view scriptLine);

private:
    // The digest of this installation's override, as 16 hex digits; none without one.
    static std::optional<std::string> currentDigest();
};

}  // namespace driver
