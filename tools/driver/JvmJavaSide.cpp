/*
 * Builds a Java VM from a fixed option list, publishes it through the engine's VM holder and talks
 * to two Java classes by name over JNI. The methods fetch the VM back from the holder through
 * `environment`, so `set`, `take` and the video calls do nothing without a VM there. Answers go in
 * as static calls chosen by the answer's type; recorded calls come out as nested byte arrays,
 * which `take` decodes and filters. Java exceptions met on the way are described on standard error
 * and turn into null, false or an empty list.
 */
#include "tools/driver/JvmJavaSide.h"

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/services/JavaVMHolder.h"
#include "platform/JavaPackage.h"

namespace driver {

namespace {

constexpr const char* kRecorder = "BridgeRecorder";
constexpr const char* kMediation = "TolmekMediationSDK";
constexpr const char* kClassesVariable = "BRONTAIL_JAVA_CLASSES";
// The suffix by which `take` recognises a constructor call.
constexpr std::string_view kConstructor = ".<init>";
// The first byte of an encoded argument tells its kind: after this one come decimal digits, and
// after another one plain text.
constexpr char kIntKind = 'i';

JNIEnv* environment() {
    JavaVM* vm = engine::jni::getJavaVM();
    JNIEnv* env = nullptr;
    // GetEnv only succeeds on a thread attached to the VM. The thread that creates the VM is
    // attached by that; on an unattached one this gives null and the callers do nothing.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// What the VM prints (its -Xcheck:jni warnings among it) must not mix with the JSON lines.
jint JNICALL toStandardError(FILE*, const char* format, va_list args) {
    return std::vfprintf(stderr, format, args);
}

// True, after describing it on standard error, when the last JNI step threw.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // ExceptionDescribe also clears the pending exception, so further JNI calls are allowed after
    // this returns true.
    env->ExceptionDescribe();
    return true;
}

// Sizes the string from the array and copies the bytes into it, so there is no array buffer to
// release and zero bytes survive.
std::string readBytes(JNIEnv* env, jbyteArray array) {
    std::string bytes(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

// Returns a local reference that the caller has to delete, or null once the class loading error
// has been printed and cleared.
jclass findClass(JNIEnv* env, const char* simpleName) {
    jclass found = env->FindClass(JavaPackage::className(simpleName).c_str());
    return threw(env) ? nullptr : found;
}

// The fresh-phone answer of `query` as LocalJavaAnswers gives it.
LocalJavaAnswers::Answer freshAnswer(const LocalJavaAnswers& answers, const LocalJavaAnswers::Query& query) {
    JavaCall::Method method{query.javaClass, query.javaMethod, ""};
    switch (query.kind) {
        case LocalJavaAnswers::Kind::Boolean: return answers.boolean(method);
        case LocalJavaAnswers::Kind::Int: return answers.integer(method);
        case LocalJavaAnswers::Kind::Text: break;
    }
    return answers.text(method);
}

// A build without the JDK's libjvm (the arm64 cross build) has no VM to start.
jint createJavaVM(JavaVM** vm, JNIEnv** env, JavaVMInitArgs* args) {
#ifdef BRONTAIL_NO_JVM
    (void)vm, (void)env, (void)args;
    return JNI_ERR;
#else
    return JNI_CreateJavaVM(vm, reinterpret_cast<void**>(env), args);
#endif
}

// Ends the VM: it runs its shutdown and stops its own threads before this returns.
void destroyJavaVM(JavaVM* vm) {
#ifdef BRONTAIL_NO_JVM
    (void)vm;
#else
    if (vm->DestroyJavaVM() != JNI_OK) std::fputs("brontail-driver: the Java VM did not shut down\n", stderr);
#endif
}

}  // namespace

JvmJavaSide::~JvmJavaSide() {
    JavaVM* vm = engine::jni::getJavaVM();
    // Only an object whose `start` created a VM ends one; otherwise whatever the holder has is
    // left alone.
    if (!_started || !vm) return;
    engine::jni::setJavaVM(nullptr);
    destroyJavaVM(vm);
}

std::string JvmJavaSide::defaultClassFolder() {
    const char* named = std::getenv(kClassesVariable);
    // A variable that is set but empty counts as unset, so the build's folder is used.
    return named && *named ? named : BRONTAIL_JAVA_DOUBLES_DIR;
}

bool JvmJavaSide::start(std::string& error) {
    std::string classPath = "-Djava.class.path=" + defaultClassFolder();
    // -Xrs reduces the VM's use of operating system signals, leaving an interrupt to the process;
    // -Xcheck:jni makes the VM check the arguments of JNI calls.
    std::string options[] = {classPath, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC", "-Xcheck:jni"};
    std::vector<JavaVMOption> vmOptions;
    // Each JavaVMOption borrows its string's buffer, so the loop must take references and
    // `options` must outlive the creation of the VM.
    for (std::string& option : options) vmOptions.push_back({option.data(), nullptr});
    // The VM takes its print hook as a function pointer in the option's second field; the cast is
    // there because the option string is a non-const pointer.
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&toStandardError)});
    // Zeroing leaves `ignoreUnrecognized` false, so an option the VM does not know makes the start
    // fail.
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (createJavaVM(&vm, &env, &args) != JNI_OK) {
        error = "cannot start a Java VM (--jvm)";
        return false;
    }
    engine::jni::setJavaVM(vm);
    // Set before the class checks, so that the destructor also ends a VM whose doubles could not
    // be loaded.
    _started = true;
    // Loading the mediation class loads the game's natives into the VM.
    jclass mediation = findClass(env, kMediation);
    if (!mediation || !findClass(env, kRecorder)) {
        error =
            "the Java test doubles are not in " + defaultClassFolder() + " (set " + kClassesVariable + ")";
        return false;
    }
    LocalJavaAnswers fresh;
    // Gives the recorder an answer for each known query before the game can ask; `set` finds the
    // VM through the holder, so this must follow `setJavaVM`.
    for (const LocalJavaAnswers::Query& query : LocalJavaAnswers::queries())
        set(query, freshAnswer(fresh, query));
    return true;
}

// The type held by `answer`, not the query's kind, picks the Java method: `true` for class Foo and
// method bar becomes answerBoolean("Foo.bar", true).
void JvmJavaSide::set(const LocalJavaAnswers::Query& query, const LocalJavaAnswers::Answer& answer) {
    JNIEnv* env = environment();
    jclass recorder = env ? findClass(env, kRecorder) : nullptr;
    if (!recorder) return;
    std::string name = std::string(query.javaClass) + "." + query.javaMethod;
    jstring javaName = env->NewStringUTF(name.c_str());  // ASCII: modified UTF-8 is plain here
    if (const bool* flag = std::get_if<bool>(&answer)) {
        jmethodID id = env->GetStaticMethodID(recorder, "answerBoolean", "(Ljava/lang/String;Z)V");
        env->CallStaticVoidMethod(recorder, id, javaName, static_cast<jboolean>(*flag));
    } else if (const int* number = std::get_if<int>(&answer)) {
        jmethodID id = env->GetStaticMethodID(recorder, "answerInt", "(Ljava/lang/String;I)V");
        env->CallStaticVoidMethod(recorder, id, javaName, static_cast<jint>(*number));
    } else {
        const std::string& text = std::get<std::string>(answer);
        // Text travels as raw bytes because NewStringUTF expects modified UTF-8, which encodes
        // zero bytes and characters beyond the basic plane differently from plain UTF-8.
        jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<const jbyte*>(text.data()));
        jmethodID id = env->GetStaticMethodID(recorder, "answerText", "(Ljava/lang/String;[B)V");
        env->CallStaticVoidMethod(recorder, id, javaName, bytes);
        env->DeleteLocalRef(bytes);
    }
    threw(env);
    // This thread does not return into Java after each command, so local references would pile up
    // if they were not deleted by hand.
    env->DeleteLocalRef(javaName);
    env->DeleteLocalRef(recorder);
}

std::vector<JavaCallRecord> JvmJavaSide::take() {
    std::vector<JavaCallRecord> calls;
    JNIEnv* env = environment();
    jclass recorder = env ? findClass(env, kRecorder) : nullptr;
    if (!recorder) return calls;
    // The result is an array of calls; each call is an array of byte arrays, with the method name
    // first and its arguments after it.
    jmethodID id = env->GetStaticMethodID(recorder, "takeCallRecords", "()[[[B");
    auto taken = static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, id));
    if (!threw(env) && taken) {
        for (jsize i = 0; i < env->GetArrayLength(taken); ++i) {
            auto entry = static_cast<jobjectArray>(env->GetObjectArrayElement(taken, i));
            JavaCallRecord record;
            for (jsize a = 0; a < env->GetArrayLength(entry); ++a) {
                auto part = static_cast<jbyteArray>(env->GetObjectArrayElement(entry, a));
                std::string bytes = readBytes(env, part);
                env->DeleteLocalRef(part);
                if (a == 0) {
                    record.method = bytes;
                } else if (!bytes.empty() && bytes.front() == kIntKind) {
                    // Skips the kind byte and parses the rest: "i42" gives the int 42.
                    record.arguments.emplace_back(std::atoi(bytes.c_str() + 1));
                } else {
                    // Drops the kind byte. An empty part has none and stays empty; `substr(1)` on
                    // it would throw.
                    record.arguments.emplace_back(bytes.substr(bytes.empty() ? 0 : 1));
                }
            }
            env->DeleteLocalRef(entry);
            std::string_view method = record.method;
            // The size test comes first because the unsigned subtraction would wrap for a name
            // shorter than the suffix.
            bool constructor = method.size() >= kConstructor.size() &&
                               method.substr(method.size() - kConstructor.size()) == kConstructor;
            // Keeps what follows the first dot, "Foo.bar" giving "bar". Without a dot, npos + 1
            // wraps to 0 and the whole name stays.
            std::string_view javaName = method.substr(method.find('.') + 1);
            // `method` and `javaName` are views into `record.method`, so the record may be moved
            // away only after their last use.
            if (!constructor && !LocalJavaAnswers::find(javaName)) calls.push_back(std::move(record));
        }
        env->DeleteLocalRef(taken);
    }
    env->DeleteLocalRef(recorder);
    return calls;
}

bool JvmJavaSide::callStatic(const char* className, const char* method) {
    JNIEnv* env = environment();
    jclass found = env ? findClass(env, className) : nullptr;
    if (!found) return false;
    jmethodID id = env->GetStaticMethodID(found, method, "()V");
    // `threw` has to run first: a missing method leaves an exception pending as well as a null id,
    // and it must be cleared before the next JNI call.
    bool called = !threw(env) && id;
    if (called) {
        env->CallStaticVoidMethod(found, id);
        called = !threw(env);
    }
    env->DeleteLocalRef(found);
    return called;
}

void JvmJavaSide::videoFinished() { callStatic(kMediation, "simulateVideoPlayed"); }

void JvmJavaSide::videoClosed() { callStatic(kMediation, "simulateVideoClosed"); }

}  // namespace driver
