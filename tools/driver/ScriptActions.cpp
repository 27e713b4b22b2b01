/*
 * Carries out parsed script commands on the running game. `perform` queues input with the
 * director's dispatcher, drives the lifecycle or the Java side, stores a setting or prints a
 * report, and returns the frames its caller must step. With a recorder set, the input helpers
 * write down what they queue, and other changes go through `record`. Java calls are drained into
 * two lists, one emptied by each state line and one kept for the hash, so both reports collect
 * before they read.
 */
#include "tools/driver/ScriptActions.h"

#include <cmath>
#include <ostream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "platform/TolmekMediationSDK.h"
#include "tools/driver/JavaCommand.h"
#include "tools/driver/JsonWriter.h"
#include "tools/driver/JvmJavaSide.h"
#include "tools/driver/NodeReport.h"
#include "tools/driver/ScriptRecorder.h"
#include "tools/driver/StateHash.h"
#include "tools/driver/StateReport.h"

namespace driver {

namespace {

// The whole running scene as a tree line (null without a scene), or the subtree named.
std::string treeLine(std::optional<int> tag, const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    bool wholeScene = !tag && name.empty();
    engine::Node* root = nullptr;
    // A tag or name that matches no node leaves `root` null as well, so the line is then also a
    // JSON null.
    if (scene) root = wholeScene ? scene : findNode(*scene, tag, name);
    JsonWriter json;
    if (root)
        writeSubtree(json, *root);
    else
        json.null();
    return json.text();
}

}  // namespace

void ScriptActions::prepareLaunch(const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::Seed: _seed = command.seed; break;
        case CommandKind::Clock: engine::Clock::setManualTime(static_cast<double>(command.clockStart)); break;
        // Shares `setting` with the `set` command, which stores the value but records nothing for
        // a preset.
        case CommandKind::Preset: setting(command); break;
        case CommandKind::Java:
            answer(command);
            // Kept as a script line instead of going to the recorder, so that a recording can
            // place it before the launch.
            _launchAnswers.push_back(javaCommandLine(*command.javaQuery, command.javaAnswer));
            break;
        default: break;
    }
}

// The VM takes precedence when both sides are set; with neither, the answer is dropped.
void ScriptActions::answer(const ScriptCommand& command) {
    if (_jvm)
        _jvm->set(*command.javaQuery, command.javaAnswer);
    else if (_java)
        _java->answers().set(*command.javaQuery, command.javaAnswer);
}

long ScriptActions::perform(const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::Frames: return command.frames;
        // Rounds to the nearest frame, which also absorbs floating point error in the division:
        // 0.5 s gives 30 frames, and 0.51 s (30.6) gives 31.
        case CommandKind::Seconds: return std::lround(command.seconds / kFrameSeconds);
        case CommandKind::Tap:
            // Press and release are both queued before the single frame returned below is stepped.
            queueTouch(TouchPhase::Began, kTapTouchId, command.point);
            queueTouch(TouchPhase::Ended, kTapTouchId, command.point);
            return 1;
        case CommandKind::Back:
            queueKey(true, engine::KeyCode::Back);
            queueKey(false, engine::KeyCode::Back);
            return 1;
        // Leaves the switch and returns 0: unlike a tap, a lone touch steps no frame, so the
        // script has to ask for frames itself.
        case CommandKind::Touch: queueTouch(command.phase, command.touchId, command.point); break;
        case CommandKind::Key: queueKey(command.pressed, command.key); break;
        case CommandKind::Scroll: queueScroll(command.point, command.notches); break;
        case CommandKind::Background:
            record("background");
            _lifecycle.enterBackground();
            break;
        case CommandKind::Foreground:
            record("foreground");
            _lifecycle.enterForeground();
            break;
        case CommandKind::VideoFinished:
            record("video-finished");
            // With a VM the result passes through the Java double; without one the native callback
            // is called directly as a C++ function, with null for both its JNI arguments.
            if (_jvm)
                _jvm->videoFinished();
            else
                BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(nullptr, nullptr);
            break;
        case CommandKind::VideoClosed:
            record("video-closed");
            if (_jvm)
                _jvm->videoClosed();
            else
                BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(nullptr, nullptr);
            break;
        case CommandKind::Set: setting(command); break;
        case CommandKind::Java:
            record(javaCommandLine(*command.javaQuery, command.javaAnswer));
            answer(command);
            break;
        case CommandKind::State:
            collectJavaCalls();
            // The exchange hands over the calls since the last state line and leaves the list
            // empty for the next one; `_allJavaCalls` still has them.
            _out << stateLine(_analytics.take(), std::exchange(_javaCalls, {})) << '\n';
            break;
        case CommandKind::Tree: _out << treeLine(command.tag, command.name) << '\n'; break;
        case CommandKind::Hash: _out << hashReport() << '\n'; break;
        case CommandKind::Frame: resize(command.frameSize); break;
        // These kinds are named instead of falling under a default, so the compiler can warn when
        // a new kind is not handled.
        case CommandKind::Quit:
        case CommandKind::Seed:
        case CommandKind::Clock:
        case CommandKind::Preset: break;
    }
    return 0;
}

void ScriptActions::resize(engine::Size frame) {
    // The recorded size is in whole numbers, 1080.4 becoming 1080, while the resizer or the new
    // surface gets the size as given.
    if (_recorder)
        _recorder->command("frame " + std::to_string(std::lround(frame.width)) + ' ' +
                           std::to_string(std::lround(frame.height)));
    if (_resizer) {
        // A resizer replaces the default entirely: no new surface is installed in the director.
        _resizer(frame);
        return;
    }
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize(kSurfaceName, frame));
}

void ScriptActions::queueTouch(TouchPhase phase, int id, engine::Vec2 point) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    switch (phase) {
        case TouchPhase::Began: input->queueTouchBegan(id, point); break;
        case TouchPhase::Moved: input->queueTouchMoved(id, point); break;
        case TouchPhase::Ended: input->queueTouchEnded(id, point); break;
        case TouchPhase::Cancelled: input->queueTouchCancelled(id, point); break;
    }
    if (_recorder) _recorder->touch(phase, id, point);
}

void ScriptActions::queueKey(bool pressed, engine::KeyCode key) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    if (pressed)
        input->queueKeyPressed(key);
    else
        input->queueKeyReleased(key);
    if (_recorder) _recorder->key(pressed, key);
}

void ScriptActions::queueScroll(engine::Vec2 point, engine::Vec2 notches) {
    engine::Director::getInstance()->getEventDispatcher()->queueScroll(point, notches);
    if (_recorder) _recorder->scroll(point, notches);
}

void ScriptActions::record(const std::string& line) {
    if (_recorder) _recorder->command(line);
}

void ScriptActions::setting(const ScriptCommand& command) {
    if (command.boolSetting) command.boolSetting->set(command.boolValue);
    if (command.intSetting) command.intSetting->set(command.intValue);
    // Only a `set` command gets past here. An int setting with key k and value 3 is then recorded
    // as "set k 3".
    if (command.kind != CommandKind::Set) return;
    if (command.boolSetting)
        record(std::string("set ") + command.boolSetting->key + (command.boolValue ? " true" : " false"));
    if (command.intSetting)
        record(std::string("set ") + command.intSetting->key + ' ' + std::to_string(command.intValue));
}

// Hashes the state line built from the whole history together with the full scene tree. The Java
// calls come from `_allJavaCalls`, so earlier `state` commands do not change that part, and calls
// drained here still appear in the next state line.
std::string ScriptActions::hashReport() {
    _analytics.collect();
    collectJavaCalls();
    return hashLine(stateLine(_analytics.allSinceLaunch(), _allJavaCalls), treeLine({}, {}));
}

void ScriptActions::collectJavaCalls() {
    // The loop below uses `_java` whenever there is no VM, so having neither must end here.
    if (!_jvm && !_java) return;
    for (JavaCallRecord& call : _jvm ? _jvm->take() : _java->take()) {
        // The copy has to come before the move, which may leave `call` empty.
        _allJavaCalls.push_back(call);
        _javaCalls.push_back(std::move(call));
    }
}

}  // namespace driver
