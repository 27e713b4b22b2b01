// The content readers' one way to the bytes of a file.
//
// Every reader of content (texts and property lists, image headers, PNG decoding, fonts,
// skeleton files, sounds' lookups) comes here, and this is the only place that touches the
// file system for them: a path under an installed ContentSource's root is answered by the
// source (the APK's assets on a phone), every other path by the file system. Reads are
// bounded: a file larger than the bound is refused before anything is read, and a file that
// grows while it is read is refused too, so no reader ever holds more than the bound in memory.
// A null `error` is allowed: the reason is then dropped.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// True when `path` names a regular file (a folder never does).
bool isRegularFile(const std::string& path);

// Reads the regular file at `path` into `*out`; false and `*error` set when it is missing,
// not a regular file, larger than `maxBytes` or unreadable.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string* out, std::string* error);

// Reads at most the first `count` bytes of the regular file at `path` (fewer when it is
// shorter); false and `*error` when it is missing or unreadable.
bool readFileHead(const std::string& path, std::size_t count, std::string* out, std::string* error);

}  // namespace engine
