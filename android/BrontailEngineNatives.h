// The native methods of the Java class com.brontail.engine.BrontailEngine (java/).
//
// The activity and its GL surface view call them through that class on the GL thread, the
// engine's main thread (the one that created the engine). Each forwards to the one live
// AndroidGlue; before `nativeCreate` and after `nativeQuit` there is none and they do nothing
// (a draw answers false). Positions are surface pixels, y down from the top-left; pointer ids
// are MotionEvent's.
// Called on another thread (engine::GameThread), the input, lifecycle, `surfaceChanged`,
// `surfaceLost` and `quit` are queued to the game's thread and run there before its next
// call or frame; what answers at once or needs the GL context current (`drawFrame`,
// `surfaceCreated`, `runningScene`, `isPaused`) is refused with a log line: a refused
// `drawFrame` answers true, the queries "" and false. `create` of a live engine on another
// thread is a new activity's GL thread (the old view's thread ended with it): that thread
// becomes the game's, and what waited runs there.
// This file is the library's assembly point: it enters the game through app/NativeEntry.h, as
// the desktop's main program does; AndroidGlue itself knows no game.
#pragma once

#include <jni.h>

// The engine's Java package is fixed (the app's own package is JavaPackage.h's).
#define BRONTAIL_ENGINE_JNI(method) Java_com_brontail_engine_BrontailEngine_##method

extern "C" {

// Creates and launches the engine; null when it runs, else what was wrong (also logged). A
// second call while the engine lives keeps it and only installs the new surface size.
// `assetManager` is the APK's AssetManager on a device; elsewhere it must be null and the
// content is read from the folder `assetRoot`.
JNIEXPORT jstring JNICALL BRONTAIL_ENGINE_JNI(nativeCreate)(JNIEnv* env, jclass, jobject assetManager,
                                                            jstring assetRoot, jstring dataFolder,
                                                            jint widthPixels, jint heightPixels,
                                                            jfloat density);
// One frame at `frameTimeNanos`; false once the game ended (the activity finishes).
JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeDrawFrame)(JNIEnv*, jclass, jlong frameTimeNanos);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchDown)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchMove)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                            jfloat y);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchUp)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                          jfloat y);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeTouchCancel)(JNIEnv*, jclass, jint pointerId, jfloat x,
                                                              jfloat y);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeBackPressed)(JNIEnv*, jclass);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativePause)(JNIEnv*, jclass);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeResume)(JNIEnv*, jclass);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceCreated)(JNIEnv*, jclass);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceChanged)(JNIEnv*, jclass, jint widthPixels,
                                                                 jint heightPixels);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeSurfaceLost)(JNIEnv*, jclass);
JNIEXPORT void JNICALL BRONTAIL_ENGINE_JNI(nativeQuit)(JNIEnv*, jclass);
// The running scene's class name ("" when none), for the activity's logs.
JNIEXPORT jstring JNICALL BRONTAIL_ENGINE_JNI(nativeRunningScene)(JNIEnv* env, jclass);
// Whether the engine is in the background (paused) now.
JNIEXPORT jboolean JNICALL BRONTAIL_ENGINE_JNI(nativeIsPaused)(JNIEnv*, jclass);

}  // extern "C"
