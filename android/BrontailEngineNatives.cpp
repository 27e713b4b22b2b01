#include "android/BrontailEngineNatives.h"

#include <memory>
#include <string>

#include "android/AndroidGlue.h"
#include "android/DevicePaths.h"
#include "android/GlesSurfaceRenderer.h"
#include "app/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/platform/GameThread.h"
#include "platform/JavaText.h"
#if BRONTAIL_DEVICE_PATHS
#include "android/ApkAssets.h"
#endif
#ifdef __ANDROID__
#include "android/AAudioOutput.h"
#include "engine/services/AudioPlayer.h"
#endif

using android_glue::AndroidGlue;
using engine::GameThread;

namespace {

constexpr const char* kLogTag = "glue";

// Returned by reference so that callers can test, replace or reset the one holder. The static
// starts out empty on the first call.
std::unique_ptr<AndroidGlue>& liveGlue() {
    static std::unique_ptr<AndroidGlue> glue;
    return glue;
}

// Where the content is read from; "" when it can be read, else what is wrong.
std::string useAssetManager([[maybe_unused]] JNIEnv* env, jobject assetManager) {
#if BRONTAIL_DEVICE_PATHS
    if (assetManager == nullptr) return "no asset manager";
    if (!android_glue::ApkAssets::install(env, assetManager)) return "the asset manager cannot be read";
#else
    if (assetManager != nullptr)
        engine::Log::write(engine::LogLevel::Warning, kLogTag,
                           "an asset manager is read only on Android: ignored");
#endif
    return "";
}

// Runs `call` on the live glue on the game's thread: now when this is it, else queued there.
template <typename Call>
void onGlue(const char* what, Call call) {
    GameThread::run(what, [call] {
        if (liveGlue()) call(*liveGlue());
    });
}

// Logs the reason and returns the same text, so a non-null result of `nativeCreate` means that no
// engine was started or, for a live one, that the new size was refused.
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
        // The activity made again in the same process: its new GL surface view has a GL thread
        // of its own (the old view's ended with it), which takes the game over, queued calls
        // included.
        if (!GameThread::isCurrent()) {
            GameThread::claim();
            engine::Log::write(engine::LogLevel::Info, kLogTag, "a new GL thread took the engine over");
        }
        GameThread::runQueued();
        if (!liveGlue()->surfaceChanged(widthPixels, heightPixels))
            return failure(env, "the screen size is not positive");
        return nullptr;
    }
    if (std::string problem = useAssetManager(env, assetManager); !problem.empty())
        return failure(env, problem);
    android_glue::EngineSettings settings;
    settings.assetRoot = JavaText::fromJava(env, assetRoot);
#if BRONTAIL_DEVICE_PATHS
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
#if BRONTAIL_DEVICE_PATHS
    // The phone draws with GL ES; on a JVM off the device there is no GL context to draw in.
    liveGlue()->setRenderer(std::make_unique<android_glue::GlesSurfaceRenderer>());
#endif
    return nullptr;
}

JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeDrawFrame)(JNIEnv*, jclass, jlong frameTimeNanos) {
    // Off the GL thread no context is current to draw in: refused, and the game goes on.
    if (GameThread::refuse("BrontailEngine.drawFrame")) return JNI_TRUE;
    return liveGlue() && liveGlue()->drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchDown)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y) {
    onGlue("BrontailEngine.touchDown", [=](AndroidGlue& glue) { glue.touchDown(pointerId, x, y); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchMove)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y) {
    onGlue("BrontailEngine.touchMove", [=](AndroidGlue& glue) { glue.touchMove(pointerId, x, y); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchUp)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                          jfloat y) {
    onGlue("BrontailEngine.touchUp", [=](AndroidGlue& glue) { glue.touchUp(pointerId, x, y); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchCancel)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                              jfloat y) {
    onGlue("BrontailEngine.touchCancel", [=](AndroidGlue& glue) { glue.touchCancel(pointerId, x, y); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeBackPressed)(JNIEnv*, jclass) {
    onGlue("BrontailEngine.backPressed", [](AndroidGlue& glue) { glue.backPressed(); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativePause)(JNIEnv*, jclass) {
    onGlue("BrontailEngine.pause", [](AndroidGlue& glue) { glue.pause(); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeResume)(JNIEnv*, jclass) {
    onGlue("BrontailEngine.resume", [](AndroidGlue& glue) { glue.resume(); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceCreated)(JNIEnv*, jclass) {
    // A new context is current on the calling thread only: refused anywhere else.
    if (GameThread::refuse("BrontailEngine.surfaceCreated")) return;
    GameThread::runQueued();
    if (liveGlue()) liveGlue()->surfaceCreated();
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceChanged)(JNIEnv*, jclass, jint widthPixels,
                                                                 jint heightPixels) {
    onGlue("BrontailEngine.surfaceChanged",
           [=](AndroidGlue& glue) { glue.surfaceChanged(widthPixels, heightPixels); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceLost)(JNIEnv*, jclass) {
    onGlue("BrontailEngine.surfaceLost", [](AndroidGlue& glue) { glue.surfaceLost(); });
}

JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeQuit)(JNIEnv*, jclass) {
    GameThread::run("BrontailEngine.quit", [] {
        liveGlue().reset();
#ifdef __ANDROID__
        engine::AudioPlayer::setBackend(nullptr);  // the sound stream closes with the game
#endif
    });
}

JNIEXPORT jstring JNICALL BRONTAIL_ENGINE_JNI(nativeRunningScene)(JNIEnv* env, jclass) {
    if (GameThread::refuse("BrontailEngine.runningScene")) return JavaText::toJava(env, std::string());
    GameThread::runQueued();
    return JavaText::toJava(env, liveGlue() ? liveGlue()->runningSceneName() : std::string());
}

JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeIsPaused)(JNIEnv*, jclass) {
    if (GameThread::refuse("BrontailEngine.isPaused")) return JNI_FALSE;
    GameThread::runQueued();
    return liveGlue() && liveGlue()->isPaused() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
