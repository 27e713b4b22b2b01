/*
 * Turns content names into full paths and reads texts and property lists through them. A relative
 * name is tried in each search folder in order, then under the resource root. Found paths, misses
 * and parsed property lists are remembered for content only, and dropped when the root, the search
 * paths or the installed content source changes. Files elsewhere, such as those in a writable
 * folder outside the content, are looked up and read afresh on each call.
 */
#include "engine/content/FileUtils.h"

#include <sys/stat.h>  // stat / mkdir: the writable folder
#include <unistd.h>    // readlink: the executable's folder

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/content/ContentSource.h"
#include "engine/content/FileReading.h"
#include "engine/content/PlistReader.h"

namespace engine {

namespace {

constexpr const char* kAssetsEnvironmentVariable = "BRONTAIL_ASSETS";
// Both folder names end with '/' because they are joined to other text as they stand.
constexpr const char* kAssetsFolderName = "assets/";
constexpr const char* kDataFolderName = "brontail/";

std::string withSlash(const std::string& folder) {
    if (folder.empty()) return "./";
    return folder.back() == '/' ? folder : folder + '/';
}

// A content root as an absolute folder, so names resolved under it stay valid whatever the
// working folder, and a file found under it is found again by its full path.
std::string absoluteFolder(const std::string& folder) {
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    // Normalising removes "." and ".." parts, which matters because isContent compares folders as
    // plain text.
    return withSlash(failed ? folder : absolute.lexically_normal().string());
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string executableFolder() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "./";
    // readlink writes no terminator, so the length has to be passed on.
    std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative setting is ignored and the next choice tried; with only HOME=/home/u the result
    // is /home/u/.local/share/brontail/.
    if (dataHome && isAbsolute(dataHome)) return withSlash(dataHome) + kDataFolderName;
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withSlash(home) + ".local/share/" + kDataFolderName;
    return std::string("/tmp/") + kDataFolderName;
}

// mkdir -p; false when some level cannot be made.
bool makeFolders(const std::string& folder) {
    // Makes one level per slash, starting past the leading one: "/a/b/" makes "/a", then "/a/b".
    // The last level is made only because the folder ends with '/'.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        std::string level = folder.substr(0, slash);
        if (mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported when a plain file has the name, so the result must be confirmed to
    // be a folder.
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The full path of a property list, or "" after logging that it is missing.
std::string propertyListPath(const FileUtils& files, const std::string& fileName) {
    std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) Log::error("property list not found: %s", fileName.c_str());
    return path;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

// The empty search path stands for the resource root itself, as searchFolder resolves it.
FileUtils::FileUtils() : _searchPaths{""} {
    const char* environment = std::getenv(kAssetsEnvironmentVariable);
    _rootFromEnvironment = environment && *environment;
    _root = _rootFromEnvironment ? absoluteFolder(environment) : executableFolder() + kAssetsFolderName;
}

void FileUtils::setResourceRoot(const std::string& folder) {
    _root = absoluteFolder(folder);
    forgetRemembered();
}

void FileUtils::setDefaultResourceRoot(const std::string& folder) {
    // A root from the environment outranks this default, but setResourceRoot still replaces it.
    if (_rootFromEnvironment) return;
    _root = absoluteFolder(folder);
    forgetRemembered();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
    forgetRemembered();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A path already listed keeps its place, even when `front` is asked for.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), path) != _searchPaths.end()) return;
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), path);
    forgetRemembered();
}

void FileUtils::forgetRemembered() { checkSource(true); }

// Runs before remembered entries are used. A changed install count means they may describe another
// source's files, so all are dropped and the new count is noted.
void FileUtils::checkSource(bool forget) const {
    if (!forget && _remembered.sourceGeneration == ContentSource::generation()) return;
    _remembered = Remembered{};
    _remembered.sourceGeneration = ContentSource::generation();
}

bool FileUtils::isContent(const std::string& fullPath) const {
    auto under = [&fullPath](const std::string& folder) {
        return fullPath.compare(0, folder.size(), folder) == 0;
    };
    // Relative search paths need no test of their own, since searchFolder puts them under the
    // root.
    if (under(_root) || ContentSource::forPath(fullPath) != nullptr) return true;
    for (const std::string& path : _searchPaths)
        if (isAbsolute(path) && under(withSlash(path))) return true;
    return false;
}

std::string FileUtils::searchFolder(const std::string& path) const {
    if (path.empty()) return _root;
    return isAbsolute(path) ? withSlash(path) : _root + withSlash(path);
}

std::string FileUtils::fullPathForFilename(const std::string& fileName) const {
    if (fileName.empty()) return "";
    // An absolute path outside the content may appear or vanish while the program runs, so it is
    // never remembered.
    if (isAbsolute(fileName) && !isContent(fileName)) return lookUp(fileName);
    checkSource();
    auto found = _remembered.paths.find(fileName);
    // A miss is remembered too, as "": a content file added later stays unseen until the memory is
    // dropped.
    if (found == _remembered.paths.end()) found = _remembered.paths.emplace(fileName, lookUp(fileName)).first;
    return found->second;
}

std::string FileUtils::lookUp(const std::string& fileName) const {
    if (isAbsolute(fileName)) return isRegularFile(fileName) ? fileName : "";
    bool rootSearched = false;
    for (const std::string& path : _searchPaths) {
        std::string folder = searchFolder(path);
        rootSearched = rootSearched || folder == _root;
        std::string candidate = folder + fileName;
        if (isRegularFile(candidate)) return candidate;
    }
    // The root is the last resort when no search path names it: with only "hd" listed, "a.png" is
    // tried as hd/a.png and then directly under the root.
    if (!rootSearched && isRegularFile(_root + fileName)) return _root + fileName;
    return "";
}

bool FileUtils::isFileExist(const std::string& fileName) const {
    return !fullPathForFilename(fileName).empty();
}

std::string FileUtils::getStringFromFile(const std::string& fileName, std::size_t maxBytes) const {
    std::string path = fullPathForFilename(fileName);
    if (path.empty()) {
        Log::error("file not found: %s", fileName.c_str());
        return "";
    }
    std::string text, error;
    if (!readWholeFile(path, maxBytes, &text, &error)) Log::error("file %s: %s", path.c_str(), error.c_str());
    // Empty after a failed file system read, so callers cannot tell that from an empty file by the
    // result alone.
    return text;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& fileName) const {
    std::string path = propertyListPath(*this, fileName);
    if (path.empty()) return ValueMap{};
    if (!isContent(path)) return PlistReader().readMapFile(path).value_or(ValueMap{});
    // Keyed by full path, so different names for one file share an entry. Resolving the path above
    // has already dropped entries from an earlier source.
    auto found = _remembered.maps.find(path);
    if (found == _remembered.maps.end())
        found = _remembered.maps.emplace(path, PlistReader().readMapFile(path).value_or(ValueMap{})).first;
    // Returns a copy, so a caller's edits do not reach the remembered map. A list that failed to
    // parse is remembered as empty and not read again.
    return found->second;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& fileName) const {
    std::string path = propertyListPath(*this, fileName);
    if (path.empty()) return ValueVector{};
    if (!isContent(path)) return PlistReader().readVectorFile(path).value_or(ValueVector{});
    // Kept apart from the maps, because the same file read as a map gives a different result.
    auto found = _remembered.vectors.find(path);
    if (found == _remembered.vectors.end())
        found = _remembered.vectors.emplace(path, PlistReader().readVectorFile(path).value_or(ValueVector{}))
                    .first;
    return found->second;
}

// A folder named relatively is taken from the working folder now, as the system's file calls
// take it; kept relative, the resource lookups would resolve it under the resource root.
void FileUtils::setWritablePath(const std::string& folder) {
    _writablePath = folder.empty() ? std::string() : absoluteFolder(folder);
}

std::string FileUtils::getWritablePath() const {
    // While no folder is set, the environment is consulted on every call. The folders are also
    // made again if they have gone, and the path is returned even when that fails.
    std::string folder = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    if (!makeFolders(folder))
        Log::error("writable folder %s cannot be made: %s", folder.c_str(), std::strerror(errno));
    return folder;
}

}  // namespace engine
