// PatternOverride: the text of a pattern override file (PatternDetails.plist) for tests.
//
// Every level (Easy, Medium, Hard) is one pattern of one screen whose slots are named in
// `codes` (slot -> object code, e.g. {"TopRight", "OS_AB"}); the other slots hold "NULL".
#pragma once

#include <map>
#include <string>

namespace testsupport {

std::string patternOverrideXml(const std::map<std::string, std::string>& codes);

}  // namespace testsupport
