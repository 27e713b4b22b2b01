/*
 * Receives the Java side's callbacks about videos and Google sign-in and brings them into the
 * game. Each callback hands its work to GameThread::run instead of doing it directly in the native
 * method. There, video results become notifications for whoever registered through observeVideos,
 * while sign-in steps become analytics events that stored flags limit to one per installation. The
 * load hook remembers the Java VM, which the calls in the other direction depend on.
 */
#include "platform/TolmekMediationSDK.h"

#include <utility>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Log.h"
#include "engine/platform/GameThread.h"
#include "engine/services/JavaVMHolder.h"
#include "engine/services/NotificationCenter.h"
#include "platform/QZAnalyticsEvents.h"

using engine::GameThread;
using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kLogTag = "TolmekMediationSDK";
constexpr const char* kPopUpShownAction = "PopUPShown";
constexpr const char* kPopUpClosedAction = "PopUPClosed";
constexpr const char* kSignInCompletedAction = "Signincompleted";

// True the first time it is asked for `flag` in this installation: the flag is stored false.
bool takeFirstTime(const settings::BoolSetting& flag) {
    // A stored true means the event is still due. The flag is cleared before the caller sends, so
    // an event that fails to go out is not repeated.
    if (!flag.get()) return false;
    flag.set(false);
    return true;
}

}  // namespace

void TolmekMediationSDK::observeVideos(const void* observer, engine::NotificationCenter::Callback onFinish,
                                       engine::NotificationCenter::Callback onClose) {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.addObserver(observer, std::move(onFinish), kVideoFinishNotification);
    centre.addObserver(observer, std::move(onClose), kVideoCloseNotification);
}

// Needs the same observer pointer that observeVideos was given, and leaves that observer's other
// notifications registered.
void TolmekMediationSDK::stopObservingVideos(const void* observer) {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    centre.removeObserver(observer, kVideoFinishNotification);
    centre.removeObserver(observer, kVideoCloseNotification);
}

extern "C" {

// Java finds this function by its exported name, by default
// Java_com_brontail_game_TolmekMediationSDK_onVideoPlayed, so the class and method names here must
// match the Java declaration exactly.
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onVideoPlayed", [] {
        engine::NotificationCenter::shared().postNotification(TolmekMediationSDK::kVideoFinishNotification);
        Log::write(LogLevel::Debug, kLogTag, "onVideoPlayed");
    });
}

JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onVideoClosed", [] {
        engine::NotificationCenter::shared().postNotification(TolmekMediationSDK::kVideoCloseNotification);
        Log::write(LogLevel::Debug, kLogTag, "onVideoClosed");
    });
}

JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onDeactivateState)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onDeactivateState", [] {
        Log::write(LogLevel::Debug, kLogTag, "onDeactivateState");
        Log::write(LogLevel::Debug, kLogTag, "onDeactivateState: nothing to do");
    });
}

JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpOpen)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onGooglePopUpOpen", [] {
        if (takeFirstTime(settings::onGooglePopUpShownFirstTime))
            QZAnalyticsEvents::sendFirstGooglePlayServices(kPopUpShownAction);
    });
}

// One flag gates both events, so they go out together or not at all. It is separate from the flag
// for opening, so each step is reported once on its own.
JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGooglePopUpClosed)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onGooglePopUpClosed", [] {
        if (!takeFirstTime(settings::onGooglePopUpClosedFirstTime)) return;
        QZAnalyticsEvents::sendFirstGooglePopUpClosed();
        QZAnalyticsEvents::sendFirstGooglePlayServices(kPopUpClosedAction);
    });
}

JNIEXPORT void JNICALL BRONTAIL_JNI_NAME(TolmekMediationSDK, onGoogleSignInComplete)(JNIEnv*, jclass) {
    GameThread::run("TolmekMediationSDK.onGoogleSignInComplete", [] {
        // Logged for every completed sign-in, unlike the event below.
        Log::write(LogLevel::Debug, kLogTag, "onGoogleSignInComplete");
        if (takeFirstTime(settings::onGoogleSignInFirstTime))
            QZAnalyticsEvents::sendFirstGooglePlayServices(kSignInCompletedAction);
    });
}

// Once the VM is remembered, JavaCall takes the real JNI path and an installed LocalJavaSide no
// longer answers. JNI reserves a load hook with a library suffix for statically linked libraries
// and expects version 1.8 or later from it.
JNIEXPORT jint JNICALL JNI_OnLoad_brontail(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_8;
}

}  // extern "C"
