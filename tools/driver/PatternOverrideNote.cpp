/*
 * Writes and checks the comment line that ties a recording to a pattern override. Both directions
 * hash the file as it is at the moment of the call, so nothing is cached between them. line() puts
 * the digest right after a fixed word, and warningFor() cuts it out at that same place.
 */
#include "tools/driver/PatternOverrideNote.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "run/QZPatternFile.h"
#include "tools/driver/StateHash.h"

namespace driver {

namespace {

// A 64-bit hash takes 16 hex digits.
constexpr std::size_t kDigestLength = 16;
constexpr std::string_view kExplanation =
    ": not recorded; replay with --data naming a folder that holds the same PatternDetails.plist";

}  // namespace

std::optional<std::string> PatternOverrideNote::currentDigest() {
    std::ifstream file(QZPatternFile::overridePath(), std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // One more byte holds the terminator. Zero padding keeps the length fixed: a hash of 0x1f
    // becomes fourteen zeros and "1f", so digests can be compared as text.
    char digest[kDigestLength + 1];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, fnv1a64(bytes));
    return std::string(digest);
}

std::string PatternOverrideNote::line() {
    std::optional<std::string> digest = currentDigest();
    if (!digest) return {};
    return std::string(kPrefix) + "FNV-1a " + *digest + std::string(kExplanation);
}

std::string PatternOverrideNote::warningFor(std::string_view scriptLine) {
    // substr shortens itself to the line's end, so a line shorter than the prefix simply does not
    // match.
    if (scriptLine.substr(0, kPrefix.size()) != kPrefix) return {};
    std::string_view rest = scriptLine.substr(kPrefix.size());
    constexpr std::string_view kDigestWord = "FNV-1a ";
    std::string recorded;
    // If the digest word is missing, `recorded` stays empty and can equal no 16-digit digest, so
    // the second warning is given.
    if (rest.substr(0, kDigestWord.size()) == kDigestWord)
        recorded = std::string(rest.substr(kDigestWord.size(), kDigestLength));
    std::optional<std::string> digest = currentDigest();
    if (!digest)
        return "the recorded session read a pattern override, and this installation holds none: "
               "the runs will differ (replay with --data naming a folder that holds the same "
               "PatternDetails.plist)";
    if (*digest != recorded)
        return "the recorded session read another pattern override than this installation's "
               "PatternDetails.plist: the runs will differ";
    return {};
}

}  // namespace driver
