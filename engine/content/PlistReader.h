// PlistReader: the XML property-list format, read into engine::Value.
//
// A document is one <plist> element holding one value: <dict> (alternating <key> and value),
// <array>, <string>, <integer>, <real>, <true/>, <false/>, <date> (kept as its text) or <data>
// (base64, decoded; the bytes are kept as a string). Strings, keys and dates keep their text
// byte for byte, blanks included (a string of spaces stays spaces). An integer is decimal
// digits with an optional sign ('+' or '-', one); outside the int range it is kept as a
// double (beyond 64 bits too, rounded to the nearest double; beyond a double's range it does
// not parse). A real is what std::from_chars reads, after an optional single '+'. Base64 may
// hold blanks anywhere and up to two '=' completing its last group of four; unpadded, it may
// end on two or three digits, never on one. Entities and character references are decoded;
// comments are ignored; a repeated dict key keeps its last value.
//
// Everything else fails the whole document: malformed XML (an unknown entity or a bare '&'
// included), another root element, an unknown element, text between values, a key without a
// value, an integer or real that does not parse, bad base64, a document larger than the size
// limit or nested deeper than the depth limit.
// A failed read yields a null Value and one description of what was wrong: the quiet calls
// hand it back to the caller, the file calls write it as one error line naming the file.
//
// The document is read as a stream (no tree of the XML is built), so reading costs the text
// and the Value it becomes: for the pattern file, under four times its size at the peak. The
// densest document (nothing but `<true/>`, a 64-byte Value per 7 bytes of text, while an
// array grows) peaks near 18 times its size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace engine {

struct PlistLimits {
    std::size_t maxBytes = 8u * 1024u * 1024u;  // larger documents are refused unread
    int maxDepth = 64;                          // nested dicts/arrays; the root value is depth 1
};

class PlistReader {
public:
    explicit PlistReader(PlistLimits limits = {}) : _limits(limits) {}

    // The root value of the document in `text`; null and `*error` set when it fails (no log).
    Value parse(const std::string& text, std::string* error) const;
    // The same for the file at `fullPath` (a missing or unreadable file fails too; no log). A
    // null `error` drops the reason.
    Value readFile(const std::string& fullPath, std::string* error) const;

    // The root dict / array of the file; nullopt and one error line naming the file when the
    // file is missing, fails to parse or its root is of the other kind.
    std::optional<ValueMap> readMapFile(const std::string& fullPath) const;
    std::optional<ValueVector> readVectorFile(const std::string& fullPath) const;

    const PlistLimits& limits() const { return _limits; }

private:
    // Reads the file and checks its root type, or describes why not.
    Value readRootOfType(const std::string& fullPath, Value::Type type, std::string* error) const;

    PlistLimits _limits;
};

}  // namespace engine
