// ReplaySession: the player program's recording (--record) and replay (--replay) of a session,
// as driver scripts (tools/driver: ScriptRecorder writes them, ScriptActions plays them).
//
// Both run the game on a manual clock that moves 1/60 s with every logic step, exactly as the
// headless driver's does, so what the game reads of the time depends on the steps alone:
// the clock starts at the replay's `clock` line, else at the system time's whole second.
// - Recording writes the seed (when one was given), the clock's start, the stored settings
//   and the answers of the window's own Java side that differ from a fresh offline phone's
//   (`java` lines, set up before the launch) before the launch, a note when the installation
//   holds a pattern override (which cannot be recorded), then every input the window queues,
//   every trip to the background and back (the window's and a video's) and the Java side's
//   video callbacks, with the steps between them. The game's calls into that Java side are
//   kept as the driver keeps them (`keepCallsOf`), so the last line, a comment, names the hash
//   the session ended at: what a replay of the script followed by `hash` prints.
// - Both start with the screen's size; a replay's `frame` lines resize the window.
// - A replay answers the game's calls into Java as the driver does (ScriptedJavaSide, set by
//   the script's `java` lines), so it reaches the driver's state. A script's pattern-override
//   note is warned about on standard error unless this installation holds the same file.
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
#include <utility>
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
    // The recording's last line: this, then the `hash` line of the game as the session ended.
    static constexpr const char* kEndedAt = "# the session ended at ";

    // `out` receives the replay's report lines; `runner` is told when the window's input is
    // live. Neither is owned.
    ReplaySession(std::ostream& out, DesktopRunner& runner);

    // Starts writing the session to `path`; false with `error` naming the fault.
    bool record(const std::string& path, std::string& error);
    // Reads the script at `path` to play; false with `error` naming the file, line and fault.
    bool load(const std::string& path, std::string& error);
    // While recording without a replay: the window's own Java side, whose calls are kept for
    // the end's hash and whose answers at the launch are written down (before prepareLaunch).
    // `side` is not owned and must outlive `finish`.
    void keepCallsOf(
        LocalJavaSide& side,
        const std::vector<std::pair<const LocalJavaAnswers::Query*, LocalJavaAnswers::Answer>>& answers);
    bool isRecording() const { return _recorder.isOpen(); }
    bool isReplaying() const { return _replaying; }

    // Before the game is made: the manual clock, the replay's presets and the recording's
    // first lines. Returns the seed to give the random source (the replay's, else `seed`).
    std::optional<uint64_t> prepareLaunch(std::optional<uint64_t> seed);
    // After the launch: starts hearing the runner.
    void attach();
    // Writes what is still counted and the hash the session ended at, and lets the Java side
    // kept go.
    void finish();

    void touchQueued(TouchPhase phase, int id, engine::Vec2 designPoint) override;
    void keyQueued(engine::KeyCode key, bool pressed) override;
    void scrollQueued(engine::Vec2 designPoint, engine::Vec2 notches) override;
    void wentToBackground() override { _recorder.command("background"); }
    void cameToForeground() override { _recorder.command("foreground"); }
    void videoFinished() override { _recorder.command("video-finished"); }
    void videoClosed() override { _recorder.command("video-closed"); }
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
    // A replay's (answers as its `java` lines say), or the one keeping the window's side's calls.
    std::optional<driver::ScriptedJavaSide> _java;
    std::vector<std::string> _launchAnswers;  // `java` lines of the window's side
    std::vector<driver::ScriptCommand> _script;
    std::size_t _next = 0;  // the next command of `_script` to perform
    long _framesOwed = 0;   // frames the last command performed still steps
    bool _replaying = false;
};

}  // namespace desktop
