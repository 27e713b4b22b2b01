#include "android/BrontailEngineNatives.h"

#include <memory>
#include <string>

#include "android/AndroidGlue.h"
#include "android/GlesSurfaceRenderer.h"
#include "app/NativeEntry.h"
#include "engine/base/Log.h"
#include "platform/JavaText.h"
#ifdef __ANDROID__
#include "android/AAudioOutput.h"
#include "android/ApkAssets.h"
#include "engine/services/AudioPlayer.h"
#endif

using android_glue::AndroidGlue;

namespace {

constexpr const char* kLogTag = "glue";

std::unique_ptr<AndroidGlue>& liveGlue() {
    static std::unique_ptr<AndroidGlue> glue;
    return glue;
}

// Where the content is read from; "" when it can be read, else what is wrong.
std::string useAssetManager([[maybe_unused]] JNIEnv* env, jobject assetManager) {
#ifdef __ANDROID__
    if (assetManager == nullptr) return "no asset manager";
    if (!android_glue::ApkAssets::install(env, assetManager)) return "the asset manager cannot be read";
#else
    if (assetManager != nullptr)
        engine::Log::write(engine::LogLevel::Warning, kLogTag,
                           "an asset manager is read only on Android: ignored");
#endif
    return "";
}

jstring failure(JNIEnv* env, const std::string& what) {
    engine::Log::write(engine::LogLevel::Error, kLogTag, "the engine cannot start: %s", what.c_str());
    return JavaText::toJava(env, what);
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL BRONTAIL_ENGINE_JNI(nativeCreate)(JNIEnv* env, jclass, jobject assetManager,
                                                            jstring assetRoot, jstring dataFolder,
                                                            jint widthPixels, jint heightPixels,
                                                            jfloat density) {
    if (liveGlue()) {
        if (!liveGlue()->surfaceChanged(widthPixels, heightPixels))
            return failure(env, "the screen size is not positive");
        return nullptr;
    }
    if (std::string problem = useAssetManager(env, assetManager); !problem.empty())
        return failure(env, problem);
    android_glue::EngineSettings settings;
    settings.assetRoot = JavaText::fromJava(env, assetRoot);
#ifdef __ANDROID__
    settings.assetRoot = android_glue::ApkAssets::kRoot + settings.assetRoot;  // a folder inside the APK
#endif
    settings.dataFolder = JavaText::fromJava(env, dataFolder);
    settings.widthPixels = widthPixels;
    settings.heightPixels = heightPixels;
    settings.density = density;
    android_glue::GameEntry entry{[env] { brontail_main_init(env); }, [] { brontail_main_release(); }};
#ifdef __ANDROID__
    // Sound through the engine's mixer on AAudio, before the game's first play; off the device
    // the headless backend stays, as for every host test.
    android_glue::installPhoneAudio();
#endif
    std::string error;
    liveGlue() = AndroidGlue::create(settings, std::move(entry), &error);
    if (!liveGlue()) return failure(env, error);
#ifdef __ANDROID__
    // The phone draws with GL ES; on a JVM off the device there is no GL context to draw in.
    liveGlue()->setRenderer(std::make_unique<android_glue::GlesSurfaceRenderer>());
#endif
    return nullptr;
}

JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeDrawFrame)(JNIEnv*, jclass, jlong frameTimeNanos) {
    return liveGlue() && liveGlue()->drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchDown)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y) {
    if (liveGlue()) liveGlue()->touchDown(pointerId, x, y);
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchMove)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y) {
    if (liveGlue()) liveGlue()->touchMove(pointerId, x, y);
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchUp)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                          jfloat y) {
    if (liveGlue()) liveGlue()->touchUp(pointerId, x, y);
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchCancel)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                              jfloat y) {
    if (liveGlue()) liveGlue()->touchCancel(pointerId, x, y);
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeBackPressed)(JNIEnv*, jclass) {
    if (liveGlue()) liveGlue()->backPressed();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativePause)(JNIEnv*, jclass) {
    if (liveGlue()) liveGlue()->pause();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeResume)(JNIEnv*, jclass) {
    if (liveGlue()) liveGlue()->resume();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceCreated)(JNIEnv*, jclass) {
    if (liveGlue()) liveGlue()->surfaceCreated();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceChanged)(JNIEnv*, jclass, jint widthPixels,
                                                                 jint heightPixels) {
    if (liveGlue()) liveGlue()->surfaceChanged(widthPixels, heightPixels);
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceLost)(JNIEnv*, jclass) {
    if (liveGlue()) liveGlue()->surfaceLost();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeQuit)(JNIEnv*, jclass) {
    liveGlue().reset();
#ifdef __ANDROID__
    engine::AudioPlayer::setBackend(nullptr);  // the sound stream closes with the game
#endif
}

JNIEXPORT jstring JNICALL BRONTAIL_ENGINE_JNI(nativeRunningScene)(JNIEnv* env, jclass) {
    return JavaText::toJava(env, liveGlue() ? liveGlue()->runningSceneName() : std::string());
}

JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeIsPaused)(JNIEnv*, jclass) {
    return liveGlue() && liveGlue()->isPaused() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
