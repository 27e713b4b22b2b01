// TestJavaVM: the one Java VM of a test process, and the controls of the Java test doubles.
//
// A process can create one VM only, and never again after destroying it, so the VM is started
// on first use and shared by every test of the process (ctest runs each test in a process of
// its own, so a test that never asks for it runs without one). The VM runs the doubles
// compiled from java/ and checks JNI use (-Xcheck:jni); what the VM itself prints (its JNI
// warnings: a call made with an exception pending, a local-reference table overflowing) is
// kept for the tests to read instead of going to stdout.
//
// JavaDoubles drives the doubles' recorder (com.brontail.game.BridgeRecorder) with plain JNI
// written here, independent of the bridge under test: texts cross as byte arrays that Java's
// own UTF-8 charset decodes and encodes. Methods are named "Class.method", e.g.
// "TolmekAnalytics.getCurrentDate". A helper that meets a Java exception fails the test.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

class TestJavaVM {
public:
    // The process's VM, started on the first call (null, with a test failure, if it cannot be).
    static JavaVM* shared();
    // The VM if one was started, else null; never starts one.
    static JavaVM* existing();
    // The calling thread's environment (the thread must be attached).
    static JNIEnv* env();
    // What the VM printed since the last call (empty when it had nothing to say).
    static std::string takeOutput();
};

class JavaDoubles {
public:
    // Forgets recorded calls, scripted answers and scripted failures.
    static void reset();
    // The calls recorded since the last take, as "Class.method(arg, arg)" in UTF-8.
    static std::vector<std::string> takeCalls();
    static void answerText(const std::string& method, const std::string& utf8);
    static void answerNullText(const std::string& method);
    static void answerBoolean(const std::string& method, bool answer);
    static void answerInt(const std::string& method, int answer);
    // The next calls of `method` throw an IllegalStateException.
    static void fail(const std::string& method);
    // Runs a static method of the TolmekMediationSDK double, e.g. "simulateVideoWatched".
    static void simulate(const char* moment);
};
