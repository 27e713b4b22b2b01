// JavaCall: one call from the game into the app's Java side, with every failure contained.
//
// Rules every call keeps:
// - The environment is the calling thread's, at interface version 1.6; a thread that is not
//   attached is attached (and never detached afterwards). No VM, or a failed attach: there is
//   no environment and the call does nothing.
// - The class (by its name in the app's package, see JavaPackage) and the method are looked
//   up anew on every call; nothing is cached.
// - After every JNI step that can raise a Java exception (string creation, class lookup,
//   allocation, method lookup, the call itself, reading the result) a pending exception is
//   cleared and logged, and the call gives its default: nothing, false, 0 or "". A Java
//   exception is never left pending for the caller.
// - Every local reference the call makes is released before it returns, so a native thread
//   that never returns to Java (the engine's main thread) does not fill its reference table.
// - Texts cross as real UTF-8 (see JavaText), never JNI's modified UTF-8.
// - Without a Java VM, an installed LocalJavaSide answers instead (see LocalJavaSide.h).
// Any thread may call; game code calls from the engine's main thread.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class JavaCall {
public:
    // A Java method of one of the app package's classes.
    struct Method {
        const char* className;  // simple name in the app's package, e.g. "AppActivity"
        const char* name;       // e.g. "unlockAchievement"
        const char* signature;  // JNI signature, e.g. "(I)V"
    };
    // What an instance call passes: a Java int or a UTF-8 text (becomes a new Java String).
    using Argument = std::variant<int, std::string_view>;

    static constexpr jint kJniVersion = JNI_VERSION_1_6;  // 0x10006
    static constexpr const char* kLogTag = "bridge";

    // The calling thread's environment, attaching the thread when needed; null without one.
    static JNIEnv* environment();

    // Allocates an object of the class without running a constructor and calls the void
    // instance method on it with `arguments` (texts are converted first, in order).
    static void callInstance(const Method& method, std::initializer_list<Argument> arguments = {});
    // Calls a void static method without arguments.
    static void callStatic(const Method& method);
    // Static queries without arguments. When `lookupLogName` is given, the method lookup
    // writes "not failed to find static method id of <name>" or "Failed to find static
    // method id of <name>".
    static bool queryBoolean(const Method& method, const char* lookupLogName = nullptr);
    static int queryInt(const Method& method, const char* lookupLogName = nullptr);
    static std::string queryText(const Method& method, const char* lookupLogName = nullptr);
};
