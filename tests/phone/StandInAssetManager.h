// StandInAssetManager: the NDK's asset manager (android/asset_manager.h, asset_manager_jni.h)
// on this machine, over a folder of baked content, as an APK's assets/ folder holds it.
//
// Every function of the two headers is defined here with the headers' own signatures, so the
// glue's APK reader (android/ApkAssets.cpp) compiles against the real headers and links against
// this file exactly as it would against libandroid. The rules follow the device's: a name is
// relative to assets/ (no leading slash), a folder is no asset (AAssetManager_open answers
// null for it; AAssetManager_openDir lists the files of a folder, not its sub-folders, sorted),
// `AAsset_read` answers the bytes copied (never more than 4 KiB a call: the header allows fewer
// than asked, as a compressed asset inflated piece by piece gives), 0 at the end and -1 on a
// bad call. Each asset holds its whole file in memory, as a compressed asset does on a device.
//
// `serve` makes one Java object (any object: the test's stand-in for
// android.content.res.AssetManager) answer `AAssetManager_fromJava` with a manager over
// `folder`; any other object answers null, as a wrong argument would. The manager counts what
// is opened, by name and mode, so a test can tell content read from the APK from content read
// by path. Main thread only, like the glue.
#pragma once

#include <jni.h>

#include <map>
#include <string>

namespace standin {

class StandInAssetManager {
public:
    struct Opened {
        int whole = 0;     // opened with AASSET_MODE_BUFFER (read whole)
        int streamed = 0;  // opened with AASSET_MODE_STREAMING or AASSET_MODE_RANDOM
        int unknown = 0;   // opened with AASSET_MODE_UNKNOWN (an existence check)
    };

    // The manager `javaObject` stands for, over `folder` (null `javaObject` stops serving).
    static void serve(JNIEnv* env, jobject javaObject, const std::string& folder);
    static void stopServing(JNIEnv* env);
    // What was opened since `serve`, by asset name; names opened but missing are counted too.
    static const std::map<std::string, Opened>& opened();
    // Assets that were asked for but not found, by name.
    static int missingCount(const std::string& name);
};

}  // namespace standin
