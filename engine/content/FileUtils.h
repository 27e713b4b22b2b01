// FileUtils: finding and reading content files.
//
// A relative name is looked up under the resource root in each search path in order ("IPAD"
// first, then the root itself, as the game sets them), then as given; an absolute path is
// used as it is. The resource root is the assets folder: the BRONTAIL_ASSETS environment
// variable, else a setting made by the program, else "assets" next to the executable.
// Reads are size-bounded; a missing or unreadable file is an empty result and one log line
// naming it, never a crash.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // The folder relative names are resolved under (ends with '/').
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return _root; }
    // Ordered sub-folders of the root to search; "" is the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of `fileName`, or "" when no file answers.
    std::string fullPathForFilename(const std::string& fileName) const;
    // True when `fileName` (relative or absolute) names an existing regular file.
    bool isFileExist(const std::string& fileName) const;
    // The whole file, or "" (one log line) when missing or larger than `maxBytes`.
    std::string getStringFromFile(const std::string& fileName, std::size_t maxBytes = kDefaultMaxBytes) const;
    // The file's root dict / array, or empty (one log line) when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& fileName) const;
    ValueVector getValueVectorFromFile(const std::string& fileName) const;

    // Where the settings store and other writable files live (ends with '/'; created on use).
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;

    static constexpr std::size_t kDefaultMaxBytes = 8u * 1024u * 1024u;

private:
    FileUtils();

    std::string _root;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace engine
