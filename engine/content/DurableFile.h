// Durable whole-file writes.
//
// `writeFileDurably` writes to "<path>.tmp", flushes and fsyncs it, renames it over `path` and
// fsyncs the folder, so a crash at any moment leaves the old or the new content, never a torn
// file. Used by every writer of player data (the settings store, the kit's login state).
#pragma once

#include <string>

namespace engine {

// Writes `bytes` to `path` durably: null on success, else the name of the failed step (errno
// says why). A failed write leaves the old file untouched and removes the temporary one.
const char* writeFileDurably(const std::string& path, const std::string& bytes);

}  // namespace engine
