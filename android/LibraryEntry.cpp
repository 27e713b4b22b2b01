// JNI_OnLoad of libbrontail.so: the VM loading the library hands it over for the bridge to
// the app's Java side. Only the shared library has it; a program that links the game
// statically and starts its own VM (the tests) uses JNI_OnLoad_brontail instead.
#include <jni.h>

#include "engine/services/JavaVMHolder.h"
#ifdef __ANDROID__
#include "android/AndroidLog.h"
#endif

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
#ifdef __ANDROID__
    android_glue::installAndroidLog();  // from the first line on, the log goes to logcat
#endif
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;  // the newest version Android's VM accepts
}
