/*
 * Carries one call across JNI: it gets the thread's environment, finds the class and method,
 * converts the arguments, makes the call and turns a Java exception into a log line and a default.
 * An active LocalJavaSide takes the call over before any of this. The static calls share
 * findStatic, while callInstance does its own lookup on a newly allocated object. LocalRef
 * releases references on every return path. threw has to follow each step that can raise, because
 * most JNI functions must not be called while an exception is pending.
 */
#include "platform/JavaCall.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/JavaVMHolder.h"
#include "platform/JavaPackage.h"
#include "platform/JavaText.h"
#include "platform/LocalJavaSide.h"

using engine::Log;
using engine::LogLevel;

namespace {

// Owns one local reference and deletes it when the scope ends.
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, jobject ref) : _env(env), _ref(ref) {}
    // The source is left null, so just one of the two objects deletes the reference.
    LocalRef(LocalRef&& other) noexcept : _env(other._env), _ref(std::exchange(other._ref, nullptr)) {}
    // Swapping hands the old reference to the source, whose destructor deletes it. In findStatic
    // the temporary from findClass takes the empty reference and the target keeps the class.
    LocalRef& operator=(LocalRef&& other) noexcept {
        std::swap(_env, other._env);
        std::swap(_ref, other._ref);
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() {
        if (_ref) _env->DeleteLocalRef(_ref);
    }

    jobject get() const { return _ref; }

private:
    JNIEnv* _env = nullptr;
    jobject _ref = nullptr;
};

// Needs a state with no exception pending, since it makes JNI calls itself. If toString fails too,
// that second exception is cleared and a fixed text is used; calling threw here instead could
// recurse without end.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    LocalRef thrownClass(env, env->GetObjectClass(thrown));
    jmethodID toString =
        env->GetMethodID(static_cast<jclass>(thrownClass.get()), "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck() || !toString) {
        env->ExceptionClear();
        return "(no description)";
    }
    LocalRef text(env, env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    return JavaText::fromJava(env, static_cast<jstring>(text.get()));
}

// True, after clearing and logging it, when the last JNI step left a Java exception pending.
bool threw(JNIEnv* env, const JavaCall::Method& method, const char* step) {
    if (!env->ExceptionCheck()) return false;
    // The throwable must be fetched before the clear, which discards it, and the clear must come
    // before the description, which calls back into Java.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string description = describeThrowable(env, static_cast<jthrowable>(thrown.get()));
    Log::write(LogLevel::Warning, JavaCall::kLogTag, "Java exception while %s %s.%s %s: %s", step,
               method.className, method.name, method.signature, description.c_str());
    return true;
}

// A new Java string holding `utf8`, or null (exception cleared and logged) when it could not
// be made.
jstring newJavaString(JNIEnv* env, const JavaCall::Method& method, std::string_view utf8) {
    jstring text = JavaText::toJava(env, utf8);
    if (threw(env, method, "converting a text argument of")) return nullptr;
    return text;
}

// An empty LocalRef means the class was not found and the exception has already been logged and
// cleared, so callers need only test get().
LocalRef findClass(JNIEnv* env, const JavaCall::Method& method) {
    std::string name = JavaPackage::className(method.className);
    jclass found = env->FindClass(name.c_str());
    if (threw(env, method, "finding the class of")) return {};
    return LocalRef(env, found);
}

// The class and static method of one call, looked up anew; empty when either is missing.
struct StaticTarget {
    JNIEnv* env = nullptr;
    LocalRef javaClass;
    jmethodID id = nullptr;

    // The id is set only after the environment and the class were found, so testing it alone
    // covers all three. The class reference stays in the struct because the static call needs it
    // as well as the id.
    explicit operator bool() const { return id != nullptr; }
    jclass classRef() const { return static_cast<jclass>(javaClass.get()); }
};

// Without an environment this returns before the lookup line is written. With a missing class the
// line is still written, in its "Failed" form.
StaticTarget findStatic(const JavaCall::Method& method, const char* lookupLogName) {
    StaticTarget target;
    target.env = JavaCall::environment();
    if (!target.env) return target;
    target.javaClass = findClass(target.env, method);
    if (target.javaClass.get()) {
        target.id = target.env->GetStaticMethodID(target.classRef(), method.name, method.signature);
        if (threw(target.env, method, "looking up")) target.id = nullptr;
    }
    if (lookupLogName) {
        Log::write(
            LogLevel::Debug, JavaCall::kLogTag,
            target.id ? "not failed to find static method id of %s" : "Failed to find static method id of %s",
            lookupLogName);
    }
    return target;
}

}  // namespace

JNIEnv* JavaCall::environment() {
    JavaVM* vm = engine::jni::getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // A thread attached by an earlier call gets JNI_OK here, so attaching happens only while the
    // thread is detached.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    // Attaching can only help a detached thread; any other status, such as an unsupported
    // interface version, gives null.
    if (status != JNI_EDETACHED) {
        Log::write(LogLevel::Warning, kLogTag, "No Java environment for this thread (GetEnv gave %d)",
                   status);
        return nullptr;
    }
    status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    if (status != JNI_OK || !env) {
        Log::write(LogLevel::Warning, kLogTag, "Could not attach this thread to the Java VM (%d)", status);
        return nullptr;
    }
    return env;
}

void JavaCall::callInstance(const Method& method, std::initializer_list<Argument> arguments) {
    if (LocalJavaSide* local = LocalJavaSide::active()) return local->call(method, arguments);
    JNIEnv* env = environment();
    if (!env) return;
    // texts owns the string references while values holds plain copies of them, so texts must live
    // until the call has run. For logEvent that makes three strings, plus the class and the
    // object: five local references, all released on return.
    std::vector<LocalRef> texts;
    std::vector<jvalue> values;
    for (const Argument& argument : arguments) {
        jvalue value{};
        if (const int* number = std::get_if<int>(&argument)) {
            value.i = *number;
        } else {
            value.l = newJavaString(env, method, std::get<std::string_view>(argument));
            // One text that cannot be converted cancels the whole call; the strings made before it
            // are released by texts.
            if (!value.l) return;
            texts.emplace_back(env, value.l);
        }
        values.push_back(value);
    }
    LocalRef javaClass = findClass(env, method);
    if (!javaClass.get()) return;
    LocalRef object(env, env->AllocObject(static_cast<jclass>(javaClass.get())));
    if (threw(env, method, "allocating an object for")) return;
    // A missing method raises a Java exception, so the threw check below also keeps a null id from
    // reaching the call.
    jmethodID id = env->GetMethodID(static_cast<jclass>(javaClass.get()), method.name, method.signature);
    if (threw(env, method, "looking up")) return;
    // The A form takes its arguments as an array, which lets one code path serve any number of
    // them.
    env->CallVoidMethodA(object.get(), id, values.data());
    threw(env, method, "calling");
}

void JavaCall::callStatic(const Method& method) {
    if (LocalJavaSide* local = LocalJavaSide::active()) return local->call(method, {});
    StaticTarget target = findStatic(method, nullptr);
    if (!target) return;
    target.env->CallStaticVoidMethod(target.classRef(), target.id);
    threw(target.env, method, "calling");
}

bool JavaCall::queryBoolean(const Method& method, const char* lookupLogName) {
    if (LocalJavaSide* local = LocalJavaSide::active()) return local->answerBoolean(method);
    StaticTarget target = findStatic(method, lookupLogName);
    if (!target) return false;
    jboolean result = target.env->CallStaticBooleanMethod(target.classRef(), target.id);
    // The result has no meaning after an exception, so the check must come before it is read.
    if (threw(target.env, method, "calling")) return false;
    return result != JNI_FALSE;
}

int JavaCall::queryInt(const Method& method, const char* lookupLogName) {
    if (LocalJavaSide* local = LocalJavaSide::active()) return local->answerInt(method);
    StaticTarget target = findStatic(method, lookupLogName);
    if (!target) return 0;
    jint result = target.env->CallStaticIntMethod(target.classRef(), target.id);
    if (threw(target.env, method, "calling")) return 0;
    return result;
}

std::string JavaCall::queryText(const Method& method, const char* lookupLogName) {
    if (LocalJavaSide* local = LocalJavaSide::active()) return local->answerText(method);
    StaticTarget target = findStatic(method, lookupLogName);
    if (!target) return {};
    // Wrapping the result before the exception check is fine, because after an exception it is
    // null and LocalRef deletes nothing. A null String from Java becomes "", the same as a failed
    // call.
    LocalRef result(target.env, target.env->CallStaticObjectMethod(target.classRef(), target.id));
    if (threw(target.env, method, "calling")) return {};
    return JavaText::fromJava(target.env, static_cast<jstring>(result.get()));
}
