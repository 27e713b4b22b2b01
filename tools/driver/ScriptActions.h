// ScriptActions: what each script command does to the running game at once, for the
// headless driver and for the desktop's replay alike.
//
// `perform` acts as the platform would (input queued for the director, the application's
// lifecycle callbacks, the Java side's native callbacks, a setting stored, a report printed)
// and returns how many frames the command then steps; the caller steps them its own way (the
// driver at once, the desktop in real time). With a recorder, every command that changes the
// game is written down as it is performed: a tap as the touch it queues, Back as its key.
// The commands before the launch (`seed`, `clock`, `preset`, and `java` lines that come
// before every launching command) go through `prepareLaunch`; `perform` never sees the first
// three, nor `quit`. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/TouchInput.h"
#include "engine/scene/Director.h"
#include "tools/driver/ScriptCommand.h"
#include "tools/driver/ScriptedJavaSide.h"
#include "tools/driver/SentAnalytics.h"

namespace driver {

class JvmJavaSide;
class ScriptRecorder;

class ScriptActions {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kTapTouchId = 0;
    static constexpr const char* kSurfaceName = "driver";  // the surface a `frame` installs

    // `out` receives the JSON lines; `analytics` holds the events the game sent; `java` (when
    // there is one) is the Java side the `java` commands set and the state lines report. None
    // is owned.
    ScriptActions(std::ostream& out, SentAnalytics& analytics, ScriptedJavaSide* java = nullptr)
        : _out(out), _analytics(analytics), _java(java) {}

    // The Java side the `java` commands set (null: none; they are then only recorded).
    void setJavaSide(ScriptedJavaSide* java) { _java = java; }
    // With --jvm: the real VM's Java side, which then answers, records and delivers the video
    // callbacks in place of the scripted one (null: none); not owned.
    void setJvm(JvmJavaSide* jvm) { _jvm = jvm; }
    // Who writes the session down (null: nobody); not owned.
    void setRecorder(ScriptRecorder* recorder) { _recorder = recorder; }
    // A `seed`, `clock`, `preset` or `java` before the launch (the seed is kept for `launch`,
    // a `java` line's answer set at once, so the launch hears it).
    void prepareLaunch(const ScriptCommand& command);
    // The `java` lines of the answers set before the launch, in order (for a recording).
    const std::vector<std::string>& getLaunchAnswers() const { return _launchAnswers; }
    // The seed a `seed` line asked for, if any.
    const std::optional<uint64_t>& getSeed() const { return _seed; }
    // What `command` does now; the frames it then steps.
    long perform(const ScriptCommand& command);
    // Who changes the screen's size for a `frame` command (default: a new surface of that
    // size installed in the director; a window resizes itself instead).
    void setResizer(std::function<void(engine::Size)> resizer) { _resizer = std::move(resizer); }
    // The `frame` command's work, before the launch or after it.
    void resize(engine::Size frame);

    // The `hash` command's line for the game as it is now.
    std::string hashReport();

private:
    void queueTouch(TouchPhase phase, int id, engine::Vec2 point);
    void queueScroll(engine::Vec2 point, engine::Vec2 notches);
    void queueKey(bool pressed, engine::KeyCode key);
    void record(const std::string& line);
    void setting(const ScriptCommand& command);
    // The Java side's answer a `java` command sets.
    void answer(const ScriptCommand& command);
    // Moves the Java side's new calls to those the next state line and every hash report.
    void collectJavaCalls();

    std::ostream& _out;
    SentAnalytics& _analytics;
    ScriptRecorder* _recorder = nullptr;
    ScriptedJavaSide* _java;                    // non-owning, may be null
    JvmJavaSide* _jvm = nullptr;                // non-owning, may be null
    std::vector<JavaCallRecord> _javaCalls;     // since the last state line
    std::vector<JavaCallRecord> _allJavaCalls;  // since the launch
    std::optional<uint64_t> _seed;
    std::vector<std::string> _launchAnswers;
    std::function<void(engine::Size)> _resizer;
    // `background` and `foreground` go the way every platform sends them (audio paused for the
    // background, a repeated move ignored); the script's touches are its own, so none is held here.
    engine::TouchInput _lifecycleTouches{engine::Director::getInstance()->getEventDispatcher()};
    engine::AppLifecycle _lifecycle{_lifecycleTouches};
};

}  // namespace driver
