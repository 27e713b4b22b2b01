// PlistWriter: engine::Value written as an XML property list that PlistReader reads back.
//
// Maps become <dict> (keys in order), vectors <array>, bools <true/>/<false/>, ints <integer>,
// floats and doubles <real> with the shortest text that reads back as the same number, and
// strings <string> with the XML specials escaped. A string that is not plain UTF-8 text (bytes
// that are not UTF-8, control characters other than tab, newline and carriage return) is
// written as <data> so that it comes back byte for byte. A null has no property-list form: a
// null entry of a dict or array is left out, and a null root writes an empty dict.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistWriter {
public:
    // The whole document for `root`.
    static std::string toXml(const Value& root);
    static std::string toXml(const ValueMap& root);
};

}  // namespace engine
