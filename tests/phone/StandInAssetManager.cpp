/*
 * Implements the NDK's asset manager C functions over a plain folder, so code written for a device
 * can read its assets on this machine. serve() ties one Java object to one native manager, and
 * AAssetManager_fromJava hands out that manager for that object alone. Opening an asset loads its
 * whole file into memory; reads, seeks and lengths then work on that copy. The manager also counts
 * opens by mode and failed lookups by name, which tests query through opened() and missingCount().
 * All of it hangs on a single process-wide state, so serve() must come first, and stopServing()
 * ends the manager and its counts.
 */
#include "tests/phone/StandInAssetManager.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// The NDK header only declares this type, so it is completed here in the global namespace. Both
// maps are keyed by the asset name as the caller gave it, not by the path on disk.
struct AAssetManager {
    std::string folder;  // ends with '/'
    std::map<std::string, standin::StandInAssetManager::Opened> opened;
    std::map<std::string, int> missing;
};

// The position stays between 0 and the size of the bytes; seekTo() and AAsset_read keep it there,
// and the remaining lengths rely on it.
struct AAsset {
    std::string path;  // on this machine, for AAsset_openFileDescriptor
    std::string bytes;
    off64_t position = 0;
};

struct AAssetDir {
    std::vector<std::string> names;  // file names only, sorted
    std::size_t next = 0;
};

namespace {

// The most one AAsset_read hands back: the header allows fewer bytes than asked (a compressed
// asset is inflated a piece at a time), so a reader must loop.
constexpr std::size_t kMostBytesARead = 4096;

struct Serving {
    std::unique_ptr<AAssetManager> manager;
    jobject javaObject = nullptr;  // a global reference
};

Serving& serving() {
    static Serving state;
    return state;
}

// The file of asset `name` on this machine, or "" when the name cannot be an asset's (empty,
// absolute: the asset manager's names are relative to assets/).
std::string fileOf(const AAssetManager* manager, const char* name) {
    // The null checks come before the first character is looked at.
    if (manager == nullptr || name == nullptr || *name == '\0' || *name == '/') return "";
    return manager->folder + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Moves only to a place from 0 to the length, both included. In a 10-byte asset, -3 from SEEK_END
// gives 7 and 0 gives 10, where the next read returns 0 bytes. A target of 11 or -1 returns -1 and
// leaves the position as it was.
off64_t seekTo(AAsset* asset, off64_t offset, int whence) {
    if (asset == nullptr) return -1;
    const auto length = static_cast<off64_t>(asset->bytes.size());
    off64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? asset->position
                   : whence == SEEK_END ? length
                                        : -1;
    // Only an unknown whence gives a negative base.
    if (base < 0) return -1;
    off64_t target = base + offset;
    if (target < 0 || target > length) return -1;
    asset->position = target;
    return target;
}

}  // namespace

namespace standin {

void StandInAssetManager::serve(JNIEnv* env, jobject javaObject, const std::string& folder) {
    // An earlier manager is dropped first, so the counts start afresh; a null object then leaves
    // nothing served.
    stopServing(env);
    if (javaObject == nullptr) return;
    Serving& state = serving();
    state.manager = std::make_unique<AAssetManager>();
    state.manager->folder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // A global reference keeps the object known after the caller's local reference is gone.
    state.javaObject = env->NewGlobalRef(javaObject);
}

// May be called when nothing is served. Pointers from AAssetManager_fromJava and the map returned
// by opened() die with the manager, so their users must finish or copy first.
void StandInAssetManager::stopServing(JNIEnv* env) {
    Serving& state = serving();
    if (state.javaObject) env->DeleteGlobalRef(state.javaObject);
    state.javaObject = nullptr;
    state.manager.reset();
}

const std::map<std::string, StandInAssetManager::Opened>& StandInAssetManager::opened() {
    // A lasting empty map gives the returned reference something to refer to when nothing is
    // served.
    static const std::map<std::string, Opened> none;
    return serving().manager ? serving().manager->opened : none;
}

int StandInAssetManager::missingCount(const std::string& name) {
    if (!serving().manager) return 0;
    // find() is used so that asking about a name does not add it to the map.
    auto found = serving().manager->missing.find(name);
    return found == serving().manager->missing.end() ? 0 : found->second;
}

}  // namespace standin

extern "C" {

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    Serving& state = serving();
    if (env == nullptr || assetManager == nullptr || state.javaObject == nullptr) return nullptr;
    // IsSameObject compares the objects, not the reference values, so a local reference matches
    // the stored global one. The manager stays owned by the serving state.
    return env->IsSameObject(assetManager, state.javaObject) ? state.manager.get() : nullptr;
}

AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName) {
    if (mgr == nullptr || dirName == nullptr || *dirName == '/') return nullptr;
    auto dir = std::make_unique<AAssetDir>();
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(mgr->folder + dirName, failed))
        if (entry.is_regular_file(failed)) dir->names.push_back(entry.path().filename().string());
    // A folder that is not there lists nothing, as on a device.
    std::sort(dir->names.begin(), dir->names.end());
    // The caller now owns the listing and gives it back through AAssetDir_close.
    return dir.release();
}

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int mode) {
    std::string path = fileOf(mgr, filename);
    if (path.empty()) return nullptr;
    if (!isRegularFile(path)) {
        // Folders count as missing too, since only regular files pass. Null, empty and absolute
        // names returned earlier and are not counted.
        ++mgr->missing[filename];
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto asset = std::make_unique<AAsset>();
    asset->path = path;
    asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    standin::StandInAssetManager::Opened& count = mgr->opened[filename];
    // The count follows the mode asked for, not the bytes read later: a buffer-mode open is a
    // whole read even if nothing is read from it.
    if (mode == AASSET_MODE_BUFFER)
        ++count.whole;
    else if (mode == AASSET_MODE_STREAMING || mode == AASSET_MODE_RANDOM)
        ++count.streamed;
    else
        ++count.unknown;
    return asset.release();
}

const char* AAssetDir_getNextFileName(AAssetDir* assetDir) {
    if (assetDir == nullptr || assetDir->next >= assetDir->names.size()) return nullptr;
    // The text belongs to the listing and is valid until the listing is closed.
    return assetDir->names[assetDir->next++].c_str();
}

void AAssetDir_rewind(AAssetDir* assetDir) {
    if (assetDir) assetDir->next = 0;
}

void AAssetDir_close(AAssetDir* assetDir) { delete assetDir; }

// Reading a 10000-byte asset with a large enough count gives 4096, 4096, 1808 and then 0 at the
// end. Only a null asset, or a null buffer with a count above 0, gives -1.
int AAsset_read(AAsset* asset, void* buf, size_t count) {
    if (asset == nullptr || (buf == nullptr && count > 0)) return -1;
    const auto left = static_cast<std::size_t>(static_cast<off64_t>(asset->bytes.size()) - asset->position);
    const std::size_t copied = std::min({count, left, kMostBytesARead});
    if (copied > 0) std::memcpy(buf, asset->bytes.data() + asset->position, copied);
    asset->position += static_cast<off64_t>(copied);
    return static_cast<int>(copied);
}

off_t AAsset_seek(AAsset* asset, off_t offset, int whence) { return seekTo(asset, offset, whence); }

off64_t AAsset_seek64(AAsset* asset, off64_t offset, int whence) { return seekTo(asset, offset, whence); }

void AAsset_close(AAsset* asset) { delete asset; }

// Points at the first byte whatever the read position is, and holds until AAsset_close.
const void* AAsset_getBuffer(AAsset* asset) { return asset ? asset->bytes.data() : nullptr; }

off_t AAsset_getLength(AAsset* asset) { return asset ? static_cast<off_t>(asset->bytes.size()) : -1; }

off64_t AAsset_getLength64(AAsset* asset) { return asset ? static_cast<off64_t>(asset->bytes.size()) : -1; }

off_t AAsset_getRemainingLength(AAsset* asset) {
    // After one full read of 4096 from 10000 bytes, 5904 remain.
    return asset ? static_cast<off_t>(asset->bytes.size()) - asset->position : -1;
}

off64_t AAsset_getRemainingLength64(AAsset* asset) {
    return asset ? static_cast<off64_t>(asset->bytes.size()) - asset->position : -1;
}

// The asset's own file, from its start: an APK stores an uncompressed asset as a stretch of
// the package file; here the stretch is the whole file.
int AAsset_openFileDescriptor(AAsset* asset, off_t* outStart, off_t* outLength) {
    // The 64-bit locals allow for an off_t of another width; the caller's values are written only
    // on success.
    off64_t start = 0, length = 0;
    int fd = AAsset_openFileDescriptor64(asset, &start, &length);
    if (fd >= 0) {
        *outStart = static_cast<off_t>(start);
        *outLength = static_cast<off_t>(length);
    }
    return fd;
}

int AAsset_openFileDescriptor64(AAsset* asset, off64_t* outStart, off64_t* outLength) {
    if (asset == nullptr || outStart == nullptr || outLength == nullptr) return -1;
    // The descriptor is opened anew and belongs to the caller, who must close it; closing the
    // asset does not affect it.
    int fd = ::open(asset->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    *outStart = 0;
    *outLength = static_cast<off64_t>(asset->bytes.size());
    return fd;
}

// The bytes were loaded into memory at opening, so an existing asset answers 1.
int AAsset_isAllocated(AAsset* asset) { return asset ? 1 : 0; }

}  // extern "C"
