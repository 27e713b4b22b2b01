// DriverSession: one headless run of the whole game, driven command by command.
//
// `prepare` (and `boot`, which also launches) prepares the installation (the settings folder, the content
// root, a manual clock standing at the system time's whole second). The game starts before the first command
// that needs it (or at the script's end), exactly as the device starts it: the native entry point makes the
// application object, the random source takes the given seed, and the engine launches the application; the
// commands before that (`seed`, `clock`, `preset`) set up what the launch finds. Commands then act as the
// platform would (ScriptActions): frames step the director and move the clock, taps and Back are queued input
// dispatched by one frame, background and foreground are the application's lifecycle callbacks, the video
// commands are the Java side's native callbacks, and the game's calls into Java reach the session's
// ScriptedJavaSide, whose answers `java` sets. With --record the session is written down as a
// script (ScriptRecorder) that plays back to the same state. The session stops, as the app
// does, at the end of the frame in which the game ended the director (the home's exit popup):
// the command stepping it and `run` answer false, and the rest of the script is not read. The
// session tears the game down when it goes (scene, application, a temporary settings folder),
// so nothing outlives it.
// One session per process: the engine and the registry are process-wide. Main thread only.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "tools/driver/DriverOptions.h"
#include "tools/driver/JvmJavaSide.h"
#include "tools/driver/ScriptActions.h"
#include "tools/driver/ScriptCommand.h"
#include "tools/driver/ScriptRecorder.h"
#include "tools/driver/ScriptedJavaSide.h"
#include "tools/driver/SentAnalytics.h"

namespace driver {

class DriverSession {
public:
    static constexpr double kFrameSeconds = ScriptActions::kFrameSeconds;

    // `out` receives the JSON lines.
    explicit DriverSession(std::ostream& out);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Sets up the installation without launching; false with `error` set when it cannot.
    bool prepare(const DriverOptions& options, std::string& error);
    // Sets up the installation and launches the game; false with `error` set when it cannot.
    bool boot(const DriverOptions& options, std::string& error) {
        return prepare(options, error) && launch(error);
    }
    // Launches the game if it has not been; false with `error` set when it did not finish.
    bool launch(std::string& error);
    // Runs one command, launching the game first unless the command comes before the launch;
    // false after `quit`, once the game has ended the director or the recording cannot be
    // written, or with `error` set when the command cannot run.
    bool run(const ScriptCommand& command, std::string& error);
    // The same for a caller that makes only good commands (a fault is logged).
    bool run(const ScriptCommand& command);
    // Runs the script read from `in` line by line until its end, `quit` or the game's end. Returns the exit
    // status: 0; 2 after writing to `errors` the first bad line's number, problem and text
    // (the lines before it have run); kLostWork after naming what could not be written (the
    // recording, which stops the script at once, or the JSON lines) or that the script could
    // not be read.
    int runScript(std::istream& in, std::ostream& errors);

    static constexpr int kLostWork = 1;

private:
    int playScript(std::istream& in, std::ostream& errors);
    bool prepareDataFolder(const DriverOptions& options, std::string& error);
    bool prepareAssets(const DriverOptions& options, std::string& error);
    // Steps up to `frames` frames; false when the game ended the director in one of them.
    bool stepFrames(long frames);

    std::ostream& _out;
    SentAnalytics _analytics;
    ScriptedJavaSide _java;             // installed while the session lives
    std::unique_ptr<JvmJavaSide> _jvm;  // with --jvm: the real VM, which the bridge then uses
    ScriptActions _actions{_out, _analytics, &_java};
    ScriptRecorder _recorder;
    std::optional<uint64_t> _seed;     // --seed
    std::string _temporaryDataFolder;  // made by the session, removed with it
    bool _launched = false;
};

// The built-in demo script (a short run with a few state lines).
const char* demoScript();

}  // namespace driver
