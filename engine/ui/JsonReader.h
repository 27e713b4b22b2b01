// JsonReader: a small strict JSON reader into engine::Value, for the skeleton files.
//
// Objects become maps, arrays vectors, numbers doubles, true/false bools, null the null value.
// Strings are UTF-8 with the standard escapes (\uXXXX, surrogate pairs included). Nesting is
// limited (kMaxDepth) so a hostile file cannot exhaust the stack. On any error `parse` returns
// false and says where in `error`; it never throws and never crashes.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class JsonReader {
public:
    static constexpr int kMaxDepth = 64;

    // Parses the whole of `text` into `out`; false with a message in `error` on bad input.
    static bool parse(const std::string& text, Value& out, std::string& error);
};

}  // namespace engine
