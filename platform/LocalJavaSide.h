// LocalJavaSide: the app's Java side played inside the process, for programs without a Java VM.
//
// The headless driver and the desktop program have no VM, so every JavaCall would take its
// no-environment path and the rewarded videos, shares, games services and permissions could
// never be reached. While no Java VM is remembered (engine::jni::getJavaVM() is null) and a
// local side is installed, JavaCall hands each call to it instead: void calls with their
// arguments, queries for their answer. With a VM the real JNI path always wins, and with
// neither a VM nor a local side the calls keep their defaults (nothing, false, 0, "").
// A local side that plays a video later calls the native video callbacks itself, on the
// engine's main thread, exactly as the Java side does. The installed side is not owned: its
// owner uninstalls it (install(nullptr)) before it goes. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/JavaCall.h"

class LocalJavaSide {
public:
    virtual ~LocalJavaSide() = default;

    // A void method (instance or static) with the arguments the bridge passes, in order.
    virtual void call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) = 0;
    // The answers of the static queries.
    virtual bool answerBoolean(const JavaCall::Method& method) = 0;
    virtual int answerInt(const JavaCall::Method& method) = 0;
    virtual std::string answerText(const JavaCall::Method& method) = 0;

    // Installs `side` (not owned; null removes it).
    static void install(LocalJavaSide* side);
    // The side calls go to: the installed one while no Java VM is remembered, else null.
    static LocalJavaSide* active();
};
