// DriverSession: one headless run of the whole game, driven command by command.
//
// `boot` prepares the installation (the settings folder, the content root, a manual clock
// standing at the system time) and then starts the game exactly as the device does: the
// native entry point makes the application object, the random source takes the given seed,
// and the engine launches the application. Commands then act as the platform would: frames
// step the director and move the clock, taps and Back are queued input dispatched by one
// frame, background and foreground are the application's lifecycle callbacks, the video
// commands are the Java side's native callbacks, and the game's calls into Java reach the
// session's ScriptedJavaSide, whose answers `java` sets. The session stops, as the app does,
// at the end of the frame in which the game ended the director (the home's exit popup): the
// command stepping it and `run` answer false, and the rest of the script is not read. The
// session tears the game down when it goes
// (scene, application, a temporary settings folder), so nothing outlives it.
// One session per process: the engine and the registry are process-wide. Main thread only.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "tools/driver/DriverOptions.h"
#include "tools/driver/JvmJavaSide.h"
#include "tools/driver/ScriptCommand.h"
#include "tools/driver/ScriptedJavaSide.h"
#include "tools/driver/SentAnalytics.h"

namespace driver {

class DriverSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `out` receives the JSON lines.
    explicit DriverSession(std::ostream& out);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Sets up and launches the game; false with `error` set when it cannot.
    bool boot(const DriverOptions& options, std::string& error);
    // Runs one command; false after `quit` or once the game has ended the director.
    bool run(const ScriptCommand& command);
    // Runs the script read from `in` line by line until its end, `quit` or the game's end. Returns the exit
    // status: 0, or 2 after writing to `errors` the first bad line's number, problem and text
    // (the lines before it have run).
    int runScript(std::istream& in, std::ostream& errors);

private:
    bool prepareDataFolder(const DriverOptions& options, std::string& error);
    bool prepareAssets(const DriverOptions& options, std::string& error);
    // Steps up to `frames` frames; false when the game ended the director in one of them.
    bool stepFrames(long frames);
    void setting(const ScriptCommand& command);
    void printTree(const ScriptCommand& command);

    std::ostream& _out;
    SentAnalytics _analytics;
    ScriptedJavaSide _java;             // installed while the session lives
    std::unique_ptr<JvmJavaSide> _jvm;  // with --jvm: the real VM, which the bridge then uses
    std::string _temporaryDataFolder;   // made by the session, removed with it
    bool _launched = false;
};

// The built-in demo script (a short run with a few state lines).
const char* demoScript();

}  // namespace driver
