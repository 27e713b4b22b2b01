// AtlasReader: reads the text of an atlas file into an Atlas (pages and regions, no textures).
//
// Pages are separated by blank lines. A page starts with its image's name, then "key: value"
// properties ("size", "format", "filter", "repeat", "pma"); a line without ':' starts a region,
// whose own property lines follow, in either form:
//   older: "rotate: true|false", "xy: x, y", "size: w, h", "orig: w, h", "offset: x, y",
//          "index: n";
//   newer: "bounds: x, y, w, h", "offsets: x, y, origW, origH", "rotate: 90|0|true|false",
//          "index: n".
// Other properties are ignored. An absent original size is the packed size (not trimmed).
// Errors (a property before any page, a number that does not parse, a negative or missing
// size, a rotation other than a quarter turn, too many pages or regions) fail the whole text
// with a message naming the line. Never throws; the caller bounds the text's size.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

class AtlasReader {
public:
    static constexpr std::size_t kMaxPages = 256;
    static constexpr std::size_t kMaxRegions = 65536;

    // The atlas in `text`; null with `*error` set when the text is malformed.
    static RefPtr<Atlas> read(const std::string& text, std::string* error);
};

}  // namespace engine::skeleton
