// ManifestLine: one line of a baker source file, split into fields.
//
// Fields are separated by blanks; a field that holds blanks is written in double quotes
// ("Happy Girl/x.png"). A field-starting '#' followed by a blank (or the line's end) starts a
// comment, so colours such as #ff8800 stay fields. Blank and comment-only lines
// have no fields. A quote that is not closed is an error, reported with the file name and the
// line number so a designer can find it at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/baker/FrameEntry.h"

namespace baker {

struct ManifestLine {
    std::string file;  // the source file's path, as given to the reader
    int number = 0;    // 1-based line number
    std::vector<std::string> fields;

    // "file:line: message", the form every baker error takes.
    std::string error(const std::string& message) const;
};

// Splits `text` into lines and fields; on a malformed line, leaves `error` set and returns
// nothing (the caller reports it and writes no output).
std::optional<std::vector<ManifestLine>> splitManifest(const std::string& file, const std::string& text,
                                                       std::string& error);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& text);

// Field parsers: each returns false (leaving `out` untouched) unless the whole field parses.
bool parseInt(const std::string& field, int& out);
bool parseDouble(const std::string& field, double& out);
// "#rrggbb" (opaque) or "#rrggbbaa".
bool parseColour(const std::string& field, Rgba& out);

}  // namespace baker
