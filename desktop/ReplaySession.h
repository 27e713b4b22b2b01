// ReplaySession: the player program's recording (--record) and replay (--replay) of a session,
// as driver scripts (tools/driver: ScriptRecorder writes them, ScriptActions plays them).
//
// Both run the game on a manual clock that moves 1/60 s with every logic step, exactly as the
// headless driver's does, so what the game reads of the time depends on the steps alone:
// the clock starts at the replay's `clock` line, else at the system time's whole second.
// - Recording writes the seed (when one was given), the clock's start and the stored
//   settings before the launch, then every input the window queues and every trip to the
//   background and back, with the steps between them.
// - Both start with the screen's size; a replay's `frame` lines resize the window.
// - A replay answers the game's calls into Java as the driver does (ScriptedJavaSide, set by
//   the script's `java` lines), so it reaches the driver's state; a recording does not write
//   down what the window's own Java side answered.
// - A replay reads the whole script first (a bad line is an error before anything runs), sets
//   up the launch from its `seed`, `clock` and `preset` lines, and then, step by step, performs
//   each command when its frame comes; its `state`, `tree` and `hash` lines go to `out`. While
//   it plays, the window's own input does not reach the game; when the script ends (or at
//   `quit`, which ends the program) the game is the player's again.
// A replay and a recording may run together: the replayed input is recorded as it is queued.
// This file belongs to the player program, not to the backend library: it speaks the game's
// script language. Main thread only.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopRunner.h"
#include "desktop/SessionObserver.h"
#include "tools/driver/ScriptActions.h"
#include "tools/driver/ScriptCommand.h"
#include "tools/driver/ScriptRecorder.h"
#include "tools/driver/ScriptedJavaSide.h"
#include "tools/driver/SentAnalytics.h"

namespace desktop {

class ReplaySession : public SessionObserver {
public:
    // `out` receives the replay's report lines; `runner` is told when the window's input is
    // live. Neither is owned.
    ReplaySession(std::ostream& out, DesktopRunner& runner);

    // Starts writing the session to `path`; false with `error` naming the fault.
    bool record(const std::string& path, std::string& error);
    // Reads the script at `path` to play; false with `error` naming the file, line and fault.
    bool load(const std::string& path, std::string& error);
    bool isRecording() const { return _recorder.isOpen(); }
    bool isReplaying() const { return _replaying; }

    // Before the game is made: the manual clock, the replay's presets and the recording's
    // first lines. Returns the seed to give the random source (the replay's, else `seed`).
    std::optional<uint64_t> prepareLaunch(std::optional<uint64_t> seed);
    // After the launch: starts hearing the runner.
    void attach();
    // Writes what is still counted.
    void finish() { _recorder.finish(); }

    void touchQueued(TouchPhase phase, int id, engine::Vec2 designPoint) override;
    void keyQueued(engine::KeyCode key, bool pressed) override;
    void wentToBackground() override { _recorder.command("background"); }
    void cameToForeground() override { _recorder.command("foreground"); }
    void frameChanged(engine::Size pixels) override { _recorder.frame(pixels); }
    void beforeStep() override;
    void afterStep() override;

private:
    void endReplay();

    std::ostream& _out;
    DesktopRunner& _runner;
    driver::SentAnalytics _analytics;
    driver::ScriptActions _actions{_out, _analytics};
    driver::ScriptRecorder _recorder;
    std::optional<driver::ScriptedJavaSide> _java;  // a replay's: answers as its `java` lines say
    std::vector<driver::ScriptCommand> _script;
    std::size_t _next = 0;  // the next command of `_script` to perform
    long _framesOwed = 0;   // frames the last command performed still steps
    bool _replaying = false;
};

}  // namespace desktop
