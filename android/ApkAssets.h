// ApkAssets: the content read straight from the APK through Android's asset manager.
//
// The device's reader: libbrontail.so has it only in an NDK build. On this machine the phone-path
// test (tests/phone) compiles it against the NDK's own asset_manager.h and runs it over the
// baked content through a stand-in asset manager, drawing the game with it.
// Installed by the glue's nativeCreate, it answers every full path under kRoot: the path's
// remainder is the asset's name inside the APK's assets/ folder ("/android_asset/IPAD/x.png" is
// "IPAD/x.png"). Paths elsewhere (the files folder: the settings store, an override placed on
// the device's storage) stay on the file system. Assets are read whole, within the caller's
// bound, or just their head; a folder is never a file. The Java AssetManager is held by a
// global reference for as long as the source is installed, as the NDK requires.
// Main thread (the GL thread) only.
#pragma once

#include <android/asset_manager.h>
#include <jni.h>

#include <string>

#include "engine/content/ContentSource.h"

namespace android_glue {

class ApkAssets : public engine::ContentSource {
public:
    static constexpr const char* kRoot = "/android_asset/";

    // Installs the assets of `assetManager` (android.content.res.AssetManager) as the
    // engine's content source; false when it is no asset manager.
    static bool install(JNIEnv* env, jobject assetManager);
    ~ApkAssets() override;

    const std::string& root() const override { return _root; }
    bool isFile(const std::string& fullPath) const override;
    bool read(const std::string& fullPath, std::size_t maxBytes, std::string* out,
              std::string* error) const override;
    bool readHead(const std::string& fullPath, std::size_t count, std::string* out,
                  std::string* error) const override;

private:
    ApkAssets(AAssetManager* manager, jobject heldManager) : _manager(manager), _heldManager(heldManager) {}
    // The asset of `fullPath` opened in `mode`, or null.
    AAsset* open(const std::string& fullPath, int mode) const;

    const std::string _root = kRoot;
    AAssetManager* _manager;  // non-owning: valid while _heldManager is
    jobject _heldManager;     // a global reference to the Java AssetManager
};

}  // namespace android_glue
