/*
 * Starts the process's Java VM on demand and scripts the Java test doubles through plain JNI. Each
 * JavaDoubles call goes through TestJavaVM::env(), so the first one starts the VM if none runs; a
 * test that must do without a VM asks existing() first. The recorder's setters share callRecorder,
 * which finds the class, looks up the method and calls it, checking for a Java exception after
 * each step. The helpers do not return into Java, which would free their local references, so they
 * delete them by hand. What the VM prints gathers under a mutex until takeOutput empties it.
 */
#include "tests/platform/TestJavaVM.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

constexpr const char* kRecorderClass = "com/brontail/game/BridgeRecorder";
constexpr const char* kMediationClass = "com/brontail/game/TolmekMediationSDK";

// Set by shared() and read by existing(), which can thus look without starting anything.
JavaVM* startedVM = nullptr;

std::mutex outputMutex;  // the VM prints from its own threads too
std::string vmOutput;

// Receives what the VM would print. A line too long for the buffer keeps its first 1023 bytes,
// while the returned length is that of the whole line. Formatting is done before the lock is
// taken, so threads wait only for the append.
jint JNICALL keepVMOutput(FILE*, const char* format, va_list args) {
    char line[1024];
    int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    vmOutput += line;
    return length;
}

JavaVM* startVM() {
    std::string classPath = std::string("-Djava.class.path=") + BRONTAIL_JAVA_DOUBLES_DIR;
    std::string options[] = {
        classPath,
        "-Xrs",              // leave the process's signals (but SIGSEGV) to the test program
        "-Xmx64m",           // a small heap: several test processes share the machine
        "-XX:+UseSerialGC",  // fewer VM threads
        "-Xcheck:jni",       // the VM checks every JNI call the bridge makes
    };
    // The entries point into the strings of the array above, which must stay alive and unchanged
    // until the VM has been created.
    std::vector<JavaVMOption> vmOptions;
    for (std::string& option : options) vmOptions.push_back({option.data(), nullptr});
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepVMOutput)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    // Taken after the last push_back, since growing the vector can move its entries.
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being skipped, so a mistyped
    // -Xcheck:jni cannot quietly turn the checks off.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Also attaches the calling thread, which is why env() works there without a separate attach.
    jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        ADD_FAILURE() << "JNI_CreateJavaVM failed with " << status;
        return nullptr;
    }
    return vm;
}

// Fails the test (and clears the exception) when the last step threw.
bool failedInJava(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // prints and clears
    ADD_FAILURE() << "Java exception in the test helper " << what;
    return true;
}

// Gives null after a failed lookup, with the test failure already recorded, so callers just
// return. Called from plain native code, FindClass uses the system class loader and thus the class
// path set in startVM.
jclass findClass(JNIEnv* env, const char* name) {
    jclass found = env->FindClass(name);
    failedInJava(env, name);
    return found;
}

// Carries standard UTF-8 unchanged. NewStringUTF expects the modified form, in which a character
// such as an emoji takes six bytes instead of four. The caller deletes the returned reference.
jbyteArray newBytes(JNIEnv* env, const std::string& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// The string gets its full length first, because GetByteArrayRegion copies into existing storage;
// nothing has to be released afterwards.
std::string readBytes(JNIEnv* env, jbyteArray array) {
    std::string bytes(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// Calls a static void method of the recorder: `signature` and `arguments` as JNI wants them.
template <typename... Arguments>
void callRecorder(const char* method, const char* signature, Arguments... arguments) {
    JNIEnv* env = TestJavaVM::env();
    jclass recorder = findClass(env, kRecorderClass);
    if (!recorder) return;
    jmethodID id = env->GetStaticMethodID(recorder, method, signature);
    if (!failedInJava(env, method)) {
        // The values pass through C varargs unchecked, so their types must fit the signature;
        // answerBoolean and answerInt cast to the JNI types for this call.
        env->CallStaticVoidMethod(recorder, id, arguments...);
        failedInJava(env, method);
    }
    env->DeleteLocalRef(recorder);
}

// Calls a recorder setter taking the method's name and one more argument.
template <typename Answer>
void script(const char* setter, const char* signature, const std::string& method, Answer answer) {
    JNIEnv* env = TestJavaVM::env();
    jstring name = env->NewStringUTF(method.c_str());  // ASCII names: modified UTF-8 is plain here
    callRecorder(setter, signature, name, answer);
    env->DeleteLocalRef(name);
}

}  // namespace

JavaVM* TestJavaVM::shared() {
    // Runs once, even when the start fails: the null is kept and no second start is tried.
    static JavaVM* vm = startedVM = startVM();
    return vm;
}

JavaVM* TestJavaVM::existing() { return startedVM; }

JNIEnv* TestJavaVM::env() {
    JNIEnv* env = nullptr;
    if (!shared() || shared()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        ADD_FAILURE() << "this thread has no Java environment";
        return nullptr;
    }
    return env;
}

std::string TestJavaVM::takeOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    // Reading and emptying happen under one lock, so a line printed meanwhile lands in this batch
    // or in the next.
    return std::exchange(vmOutput, {});
}

void JavaDoubles::reset() { callRecorder("reset", "()V"); }

std::vector<std::string> JavaDoubles::takeCalls() {
    std::vector<std::string> calls;
    JNIEnv* env = TestJavaVM::env();
    jclass recorder = findClass(env, kRecorderClass);
    if (!recorder) return calls;
    jmethodID take = env->GetStaticMethodID(recorder, "takeCalls", "()[[B");
    auto taken = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, take));
    if (!failedInJava(env, "takeCalls")) {
        for (jsize i = 0; i < env->GetArrayLength(taken); ++i) {
            auto call = static_cast<jbyteArray>(env->GetObjectArrayElement(taken, i));
            calls.push_back(readBytes(env, call));
            // Each element is a new local reference; released in every turn, they do not pile up
            // however many calls were recorded.
            env->DeleteLocalRef(call);
        }
        env->DeleteLocalRef(taken);
    }
    env->DeleteLocalRef(recorder);
    return calls;
}

void JavaDoubles::answerText(const std::string& method, const std::string& utf8) {
    jbyteArray bytes = newBytes(TestJavaVM::env(), utf8);
    script("answerText", "(Ljava/lang/String;[B)V", method, bytes);
    TestJavaVM::env()->DeleteLocalRef(bytes);
}

void JavaDoubles::answerNullText(const std::string& method) {
    // A null array stands for a null answer, unlike the empty array answerText passes for "". The
    // cast makes the template deduce a JNI type rather than std::nullptr_t.
    script("answerText", "(Ljava/lang/String;[B)V", method, static_cast<jbyteArray>(nullptr));
}

void JavaDoubles::answerBoolean(const std::string& method, bool answer) {
    script("answerBoolean", "(Ljava/lang/String;Z)V", method, static_cast<jboolean>(answer));
}

void JavaDoubles::answerInt(const std::string& method, int answer) {
    script("answerInt", "(Ljava/lang/String;I)V", method, static_cast<jint>(answer));
}

void JavaDoubles::fail(const std::string& method) {
    JNIEnv* env = TestJavaVM::env();
    jstring name = env->NewStringUTF(method.c_str());
    callRecorder("fail", "(Ljava/lang/String;)V", name);
    env->DeleteLocalRef(name);
}

void JavaDoubles::simulate(const char* moment) {
    JNIEnv* env = TestJavaVM::env();
    jclass mediation = findClass(env, kMediationClass);
    if (!mediation) return;
    // The name is resolved at run time: a misspelt moment throws NoSuchMethodError, which is
    // reported as a test failure and skips the call.
    jmethodID id = env->GetStaticMethodID(mediation, moment, "()V");
    if (!failedInJava(env, moment)) {
        env->CallStaticVoidMethod(mediation, id);
        failedInJava(env, moment);
    }
    env->DeleteLocalRef(mediation);
}
