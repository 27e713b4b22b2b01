/*
 * Records a session as a script, plays one back, or does both, driven by the runner's callbacks.
 * `load` parses the whole script, `prepareLaunch` consumes its leading setup commands, and
 * `beforeStep` carries on from the same index, `_next`, while `afterStep` moves the manual clock.
 * Input and lifecycle callbacks go straight to the recorder. The expected order is `record` or
 * `load`, then `keepCallsOf`, `prepareLaunch`, `attach`, the steps, and `finish`.
 */
#include "desktop/ReplaySession.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "tools/driver/JavaCommand.h"
#include "tools/driver/PatternOverrideNote.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "replay";

driver::TouchPhase scriptPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return driver::TouchPhase::Began;
        case TouchPhase::Moved: return driver::TouchPhase::Moved;
        case TouchPhase::Ended: return driver::TouchPhase::Ended;
        case TouchPhase::Cancelled: return driver::TouchPhase::Cancelled;
    }
    // Reached only for a value outside the enumerators; it gives every path a return value.
    return driver::TouchPhase::Began;
}

}  // namespace

ReplaySession::ReplaySession(std::ostream& out, DesktopRunner& runner) : _out(out), _runner(runner) {
    _actions.setResizer([this](engine::Size pixels) { _runner.resizeTo(pixels); });
}

bool ReplaySession::record(const std::string& path, std::string& error) {
    return _recorder.open(path, error);
}

bool ReplaySession::load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the replay '" + path + "'";
        return false;
    }
    bool launched = false;
    std::string line;
    for (long number = 1; std::getline(file, line); ++number) {
        driver::ParsedLine parsed = driver::parseScriptLine(line);
        if (std::string warning = driver::PatternOverrideNote::warningFor(line); !warning.empty())
            std::cerr << "brontail-desktop: " << path << ": line " << number << ": warning: " << warning
                      << '\n';
        if (parsed.outcome == driver::ParsedLine::Outcome::Nothing) continue;
        std::string fault = parsed.error;
        if (parsed.outcome == driver::ParsedLine::Outcome::Command) {
            driver::CommandKind kind = parsed.command.kind;
            // A setup command that `setsUpALaunchToCome` accepts leaves `launched` unset, so a
            // seed may still follow it. Any other command sets it, and a later seed line is then a
            // fault.
            bool early = driver::isBeforeLaunch(kind);
            if (early && launched) fault = "seed, clock and preset come before any other command";
            launched = launched || (!early && !driver::setsUpALaunchToCome(kind));
        }
        if (!fault.empty()) {
            error = path + ": line " + std::to_string(number) + ": " + fault + ": " + line;
            return false;
        }
        _script.push_back(parsed.command);
    }
    _replaying = true;
    // `_actions` gets a pointer into this optional, so the pointer must be cleared before the
    // optional is reset, as `finish` does.
    _java.emplace();
    _actions.setJavaSide(&*_java);
    return true;
}

std::optional<uint64_t> ReplaySession::prepareLaunch(std::optional<uint64_t> seed) {
    // Flooring makes the start exact in the recording: a system time of 1000.7 starts the clock at
    // 1000, and `llround` below writes 1000 unless the script set another time.
    engine::Clock::setManualTime(std::floor(engine::Clock::systemNow()));
    // Stops at the first command that needs a running game and leaves `_next` on it for
    // `beforeStep`. Without a replay the script is empty and nothing happens here.
    for (; _next < _script.size(); ++_next) {
        const driver::ScriptCommand& command = _script[_next];
        if (command.kind == driver::CommandKind::Frame)
            _actions.resize(command.frameSize);
        else if (driver::isBeforeLaunch(command.kind) || command.kind == driver::CommandKind::Java)
            _actions.prepareLaunch(command);
        else
            break;
    }
    if (_actions.getSeed()) seed = _actions.getSeed();
    std::vector<std::string> answers = _launchAnswers;
    answers.insert(answers.end(), _actions.getLaunchAnswers().begin(), _actions.getLaunchAnswers().end());
    _recorder.writeStart(seed, std::llround(engine::Clock::now()), answers);
    _recorder.frame(engine::Director::getInstance()->getFrameSize());
    // Connected only after the start lines are written, so the setup commands performed above do
    // not reach the recorder through `_actions`.
    _actions.setRecorder(&_recorder);
    return seed;
}

void ReplaySession::keepCallsOf(
    LocalJavaSide& side,
    const std::vector<std::pair<const LocalJavaAnswers::Query*, LocalJavaAnswers::Answer>>& answers) {
    // A replay keeps the scripted side that `load` installed, and without a recording there is no
    // closing hash to keep the calls for.
    if (_replaying || !isRecording()) return;
    _java.emplace(&side);
    _actions.setJavaSide(&*_java);
    for (const auto& [query, answer] : answers)
        _launchAnswers.push_back(driver::javaCommandLine(*query, answer));
}

void ReplaySession::finish() {
    // The hash is taken while the Java side is still connected and the recorder still open; both
    // are let go below.
    if (isRecording()) _recorder.command(std::string(kEndedAt) + _actions.hashReport());
    _recorder.finish();
    _actions.setJavaSide(nullptr);
    _java.reset();
}

void ReplaySession::attach() {
    _analytics.collect();  // the launch's events: a `hash` counts them as the driver's does
    _runner.setObserver(this);
    _runner.setLiveInput(!_replaying);
}

void ReplaySession::touchQueued(TouchPhase phase, int id, engine::Vec2 designPoint) {
    _recorder.touch(scriptPhase(phase), id, designPoint);
}

void ReplaySession::keyQueued(engine::KeyCode key, bool pressed) { _recorder.key(pressed, key); }

void ReplaySession::scrollQueued(engine::Vec2 designPoint, engine::Vec2 notches) {
    _recorder.scroll(designPoint, notches);
}

void ReplaySession::beforeStep() {
    // Commands that owe no frames run back to back within one step, until one owes some. If
    // `perform` returns 3, this call leaves 2 owed, the next two calls leave 1 and 0 without
    // reading the script, and the fourth fetches the next command.
    while (_replaying && _framesOwed == 0) {
        if (_next == _script.size()) {
            endReplay();
            break;
        }
        const driver::ScriptCommand& command = _script[_next++];
        if (command.kind == driver::CommandKind::Quit) {
            engine::Director::getInstance()->end();
            endReplay();
            break;
        }
        // Gathers the events sent so far, so a command that reports on the state counts them.
        _analytics.collect();
        _framesOwed = _actions.perform(command);
        _out.flush();
    }
    if (_framesOwed > 0) --_framesOwed;
}

void ReplaySession::afterStep() {
    // Advancing after the step means the first step still reads the clock's starting time. This
    // runs for recordings and replays alike, which keeps their times equal.
    engine::Clock::advance(driver::ScriptActions::kFrameSeconds);
    _recorder.stepped();
    _analytics.collect();
}

void ReplaySession::endReplay() {
    if (!_replaying) return;
    _replaying = false;
    _runner.setLiveInput(true);
    engine::Log::write(engine::LogLevel::Info, kLogTag, "the replay has ended: the game is the player's");
}

}  // namespace desktop
