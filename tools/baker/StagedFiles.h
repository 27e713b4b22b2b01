// StagedFiles: writes a group of files all-or-nothing.
//
// Each file is first written beside its final path under a temporary name; only when every
// write of the group succeeded are they renamed into place, in the order they were staged.
// A group that is dropped without commit() removes its temporary files, so a failed bake
// never leaves a half-written sheet where the game would read it.
#pragma once

#include <string>
#include <vector>

namespace baker {

class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes `bytes` to a temporary file for `path` (creating folders); false with `error` set.
    bool stage(const std::string& path, const std::string& bytes, std::string& error);
    // Renames every staged file into place; false with `error` set on the first failure.
    bool commit(std::string& error);

private:
    struct Entry {
        std::string finalPath;
        std::string tempPath;
    };
    std::vector<Entry> _entries;
};

}  // namespace baker
