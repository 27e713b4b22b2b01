// JvmJavaSide: the driver's --jvm Java side, a real Java VM running the Java test doubles.
//
// `start` creates a VM in the process (class path: the doubles compiled from java/, found in
// BRONTAIL_JAVA_CLASSES or else the build's folder), loads the game's natives into it
// (System.loadLibrary("brontail") finds the ones linked into the driver, through
// JNI_OnLoad_brontail) and hands the VM to the bridge, so every call the game makes goes the
// real JNI way. The doubles (com.brontail.game.BridgeRecorder) then answer what `java` set,
// each query starting from the same fresh-offline-phone answers as the scripted side (the
// date and time as at the start); `take` reads the calls they recorded, queries and
// constructors left out, as the scripted side lists them. The video commands call the
// doubles' simulateVideoPlayed and simulateVideoClosed, so the results come back through the
// native methods as they do on a phone. What the VM prints goes to standard error. One VM per
// process: it goes with this object, which destroys it (the bridge forgets it first), so the
// process never exits with the VM's own threads still running (its JNI checker would read the
// signal handlers that the library's static destructors free at exit). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/LocalJavaAnswers.h"
#include "tools/driver/ScriptedJavaSide.h"

namespace driver {

class JvmJavaSide {
public:
    JvmJavaSide() = default;
    ~JvmJavaSide();
    JvmJavaSide(const JvmJavaSide&) = delete;
    JvmJavaSide& operator=(const JvmJavaSide&) = delete;

    // The folder of the compiled doubles when BRONTAIL_JAVA_CLASSES does not name one.
    static std::string defaultClassFolder();

    // Starts the VM; false with `error` set when it cannot.
    bool start(std::string& error);
    void set(const LocalJavaAnswers::Query& query, const LocalJavaAnswers::Answer& answer);
    std::vector<JavaCallRecord> take();
    void videoFinished();
    void videoClosed();

private:
    bool callStatic(const char* className, const char* method);

    bool _started = false;  // a VM was created (it may have failed to load the doubles)
};

}  // namespace driver
