// Bounded whole-file reads shared by the content readers.
//
// A file larger than the bound is refused before anything is read, and a file that grows
// while it is read is refused too, so no reader ever holds more than the bound in memory.
// A path under an installed ContentSource's root is read from that source.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads the regular file at `path` into `*out`; false and `*error` set when it is missing,
// not a regular file, larger than `maxBytes` or unreadable.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string* out, std::string* error);

}  // namespace engine
