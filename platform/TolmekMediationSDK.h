// The native methods of the Java class TolmekMediationSDK, called by the app's Java side.
//
// They are exported under the JNI names of the app's package (JavaPackage.h), so the VM finds
// them by name: Java_com_brontail_game_TolmekMediationSDK_onVideoPlayed and so on. Each posts
// its notification or sends its first-time events on the engine's main thread: at once when
// called there (the Java side should post them there), else queued to it (engine::GameThread:
// an ad SDK's callback on its own thread runs before the game's next frame). The video
// notifications carry no object.
//
// The library may also be linked statically into a program that starts the VM itself (the
// tests do): JNI_OnLoad_brontail then makes System.loadLibrary("brontail") treat it as a
// built-in library and remembers the VM for the bridge.
#pragma once

#include <jni.h>

#include "engine/services/NotificationCenter.h"
#include "platform/JavaPackage.h"

// The notifications the video callbacks post, and the one way scenes watch them.
class TolmekMediationSDK {
public:
    // Registers `observer`'s handlers of the two video notifications (removed together by
    // `stopObservingVideos`, or with the rest of the observer's registrations).
    static void observeVideos(const void* observer, engine::NotificationCenter::Callback onFinish,
                              engine::NotificationCenter::Callback onClose);
    static void stopObservingVideos(const void* observer);

    // The player watched a rewarded video far enough to earn the reward.
    static constexpr const char* kVideoFinishNotification = "onVideoFinishCallBack";
    // The video screen went away (after the finish notification, or alone when abandoned).
    static constexpr const char* kVideoCloseNotification = "onVideoCloseCallBack";
};

extern "C" {

JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(JNIEnv* env, jclass javaClass);
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(JNIEnv* env, jclass javaClass);
// Writes two diagnostic lines; changes nothing.
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onDeactivateState)(JNIEnv* env,
                                                                                jclass javaClass);
// The sign-in callbacks each send their "First_google_play_services" event once per
// installation, gated by their stored first-time flag.
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpOpen)(JNIEnv* env,
                                                                                jclass javaClass);
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpClosed)(JNIEnv* env,
                                                                                  jclass javaClass);
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGoogleSignInComplete)(JNIEnv* env,
                                                                                     jclass javaClass);

// The built-in library hook of a statically linked program (JNI 1.8).
JNIEXPORT jint JNICALL JNI_OnLoad_brontail(JavaVM* vm, void* reserved);

}  // extern "C"
