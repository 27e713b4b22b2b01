// FileUtils: finding and reading content files.
//
// A relative name is looked up under the resource root in each search path in order ("IPAD"
// first, then the root itself, as the game sets them), then in the root itself when no search
// path is the root; never in the working directory. A search path may be absolute. An
// absolute name is used as it is. Only regular files answer (a folder never does).
// The resource root is the assets folder: the BRONTAIL_ASSETS environment variable, else a
// default set by the program, else "assets" next to the executable; `setResourceRoot`
// overrides all three (tests and tools pointing at their own folder).
// Reads are size-bounded; a missing or unreadable file is an empty result and one log line
// naming it, never a crash. Names are content names of our own: a relative name with ".."
// may reach outside the root, and nothing guards against that.
// Content does not change while the game runs, so what a content name resolved to (a full
// path, or that no file answers) and each content property list read are remembered for the
// life of the root, the search paths and the content source: changing any of them (or
// `forgetRemembered`) forgets it all. Content is what lies under the root, under an absolute
// search path or under the installed content source's root; other absolute paths (the
// writable folder, an override on the device's storage) are looked up and read afresh each
// time. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // The folder relative names are resolved under (ends with '/'), whatever else was set.
    void setResourceRoot(const std::string& folder);
    // The program's own choice of root, taken unless BRONTAIL_ASSETS is set.
    void setDefaultResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return _root; }
    // Ordered sub-folders of the root to search; "" is the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Adds `path` at the end (or the front) unless it is already a search path.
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
    // The default is the per-user data folder: $XDG_DATA_HOME/brontail/, else
    // ~/.local/share/brontail/. A relative folder is made absolute from the working folder.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;

    // Forgets every remembered lookup and property list (content changed on the disk: tests
    // and tools that write content files while they run).
    void forgetRemembered();

    static constexpr std::size_t kDefaultMaxBytes = 8u * 1024u * 1024u;

private:
    FileUtils();
    // The folder a search path stands for.
    std::string searchFolder(const std::string& path) const;
    // The lookup itself, asking the file system (or the content source) for each candidate.
    std::string lookUp(const std::string& fileName) const;
    // Whether `fullPath` is content: under the root, an absolute search path or the source.
    bool isContent(const std::string& fullPath) const;
    // Forgets what was remembered when the content source changed since (or when `forget`).
    void checkSource(bool forget = false) const;

    // What is remembered of the content; `mutable`: remembering does not change an answer.
    struct Remembered {
        unsigned sourceGeneration = 0;
        std::unordered_map<std::string, std::string> paths;  // name -> full path ("": none)
        std::unordered_map<std::string, ValueMap> maps;      // full path -> its root dict
        std::unordered_map<std::string, ValueVector> vectors;
    };

    bool _rootFromEnvironment = false;
    std::string _root;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable Remembered _remembered;
};

}  // namespace engine
