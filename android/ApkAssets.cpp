/*
 * Serves content files out of the APK as read-only assets. Installing wraps the native asset
 * manager in an object handed to the engine's content source; after that, lookups go through
 * `open`, which turns a full path into an asset name. Each opened asset lives in a handle that
 * closes it on every return path. The readers fill a local buffer and move it to `*out` only on
 * success, so a failure sets `*error` alone.
 */
#include "android/ApkAssets.h"

#include <android/asset_manager_jni.h>  // AAssetManager_fromJava

#include <memory>

#include "engine/services/JavaVMHolder.h"

namespace android_glue {

namespace {

struct AssetCloser {
    void operator()(AAsset* asset) const { AAsset_close(asset); }
};
using AssetHandle = std::unique_ptr<AAsset, AssetCloser>;

}  // namespace

bool ApkAssets::install(JNIEnv* env, jobject assetManager) {
    AAssetManager* manager = AAssetManager_fromJava(env, assetManager);
    if (manager == nullptr) return false;
    // The caller's local reference ends with its native call, so a global one keeps the manager
    // valid.
    jobject held = env->NewGlobalRef(assetManager);
    // Plain `new`, since `make_unique` cannot reach the private constructor.
    engine::ContentSource::install(std::unique_ptr<ApkAssets>(new ApkAssets(manager, held)));
    return true;
}

ApkAssets::~ApkAssets() {
    JavaVM* vm = engine::jni::getJavaVM();
    JNIEnv* env = nullptr;
    if (vm != nullptr && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(_heldManager);
}

// `fullPath` must begin with the root: its 15 characters are skipped unchecked.
AAsset* ApkAssets::open(const std::string& fullPath, int mode) const {
    return AAssetManager_open(_manager, fullPath.c_str() + _root.size(), mode);
}

bool ApkAssets::isFile(const std::string& fullPath) const {
    return AssetHandle(open(fullPath, AASSET_MODE_UNKNOWN)) != nullptr;
}

bool ApkAssets::read(const std::string& fullPath, std::size_t maxBytes, std::string* out,
                     std::string* error) const {
    AssetHandle asset(open(fullPath, AASSET_MODE_BUFFER));
    if (!asset) {
        *error = "no such asset in the APK";
        return false;
    }
    off64_t length = AAsset_getLength64(asset.get());
    // The sign is tested first, as a negative length would turn huge in the cast.
    if (length < 0 || static_cast<std::size_t>(length) > maxBytes) {
        *error = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        int got = AAsset_read(asset.get(), bytes.data() + done, bytes.size() - done);
        // Zero here means the asset ended before its stated length, which would leave padding
        // zeros in the result.
        if (got <= 0) {
            *error = "cannot be read from the APK";
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    *out = std::move(bytes);
    return true;
}

bool ApkAssets::readHead(const std::string& fullPath, std::size_t count, std::string* out,
                         std::string* error) const {
    AssetHandle asset(open(fullPath, AASSET_MODE_STREAMING));
    if (!asset) {
        *error = "no such asset in the APK";
        return false;
    }
    // One read may hand back fewer bytes than asked (a compressed asset is inflated piece by
    // piece): read on until the head is whole or the asset ends.
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        int got = AAsset_read(asset.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            *error = "cannot be read from the APK";
            return false;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // Asking 24 bytes of a 10-byte asset succeeds with 10.
    bytes.resize(done);
    *out = std::move(bytes);
    return true;
}

}  // namespace android_glue
