/*
 * Writes session events as script lines, holding back a count of stepped frames until the next
 * event so that each event lands after the right number of frames. A session calls open, then
 * writeStart, then the event methods, which build their text and hand it to line. Before a
 * successful open, and after a failed write has closed the file, nothing is written.
 */
#include "tools/driver/ScriptRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/QZSettingsCatalogue.h"
#include "engine/services/SettingsStore.h"
#include "tools/driver/PatternOverrideNote.h"

namespace driver {

namespace {

// A float's every significant digit, so parsing the text gives the same float back.
std::string exact(float value) {
    char text[32];
    // 0.1f becomes 0.100000001. A long case such as -1.17549435e-38 takes 15 characters, well
    // within the buffer.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

bool ScriptRecorder::open(const std::string& path, std::string& error) {
    _path = path;
    _error.clear();
    _file.open(path, std::ios::out | std::ios::trunc);
    if (!_file) error = "cannot write the recording '" + path + "'";
    return _file.is_open();
}

bool ScriptRecorder::flushed() {
    if (failed()) return false;
    // Cleared first so that an older, unrelated errno cannot end up in the message.
    errno = 0;
    _file.flush();
    // A stream's failure state sticks, so this also catches the writes made before the flush.
    if (_file) return true;
    _error = "cannot write the recording '" + _path + "'" +
             (errno ? std::string(": ") + std::strerror(errno) : "");
    // Closing makes isOpen false, which turns later writing calls into no-ops.
    _file.close();
    return false;
}

void ScriptRecorder::writeStart(std::optional<uint64_t> seed, int64_t clockStart,
                                const std::vector<std::string>& javaLines) {
    if (!isOpen()) return;
    _file << "# A recorded session: play it with brontail-driver --script FILE or brontail-desktop --replay "
             "FILE.\n";
    if (seed) _file << "seed " << *seed << '\n';
    _file << "clock " << clockStart << '\n';
    // Only what the store holds: a key never written is not the same installation as one
    // written with its default.
    engine::SettingsStore& store = engine::SettingsStore::shared();
    for (const settings::BoolSetting& setting : settings::kAllBoolSettings)
        if (store.hasKey(setting.key))
            _file << "preset " << setting.key << ' ' << (setting.get() ? "true" : "false") << '\n';
    for (const settings::IntSetting& setting : settings::kAllIntSettings)
        if (store.hasKey(setting.key)) _file << "preset " << setting.key << ' ' << setting.get() << '\n';
    for (const std::string& java : javaLines) _file << java << '\n';
    if (std::string note = PatternOverrideNote::line(); !note.empty()) _file << note << '\n';
    // The lines above go straight to the stream, so this one flush covers them all.
    flushed();
}

void ScriptRecorder::touch(TouchPhase phase, int id, engine::Vec2 designPoint) {
    line(std::string("touch ") + wordOf(phase) + ' ' + std::to_string(id) + ' ' + exact(designPoint.x) + ' ' +
         exact(designPoint.y));
}

void ScriptRecorder::scroll(engine::Vec2 designPoint, engine::Vec2 notches) {
    line("scroll " + exact(designPoint.x) + ' ' + exact(designPoint.y) + ' ' + exact(notches.x) + ' ' +
         exact(notches.y));
}

void ScriptRecorder::key(bool pressed, engine::KeyCode key) {
    line(std::string("key ") + (pressed ? "pressed " : "released ") + wordOf(key));
}

void ScriptRecorder::frame(engine::Size pixels) {
    // parseFrame accepts whole numbers only, so a width of 767.6 is written as 768.
    line("frame " + std::to_string(std::lround(pixels.width)) + ' ' +
         std::to_string(std::lround(pixels.height)));
}

void ScriptRecorder::command(const std::string& text) { line(text); }

void ScriptRecorder::line(const std::string& text) {
    if (!isOpen()) return;
    // The frames passed before this event, so they go first: three steps and then a key give
    // "frames 3" and the key line.
    if (_frames > 0) _file << "frames " << _frames << '\n';
    _frames = 0;
    _file << text << '\n';
    flushed();
}

void ScriptRecorder::finish() {
    if (!isOpen()) return;
    if (_frames > 0) _file << "frames " << _frames << '\n';
    _frames = 0;
    if (!flushed()) return;
    _file.close();
    // Closing can fail even after a good flush, so the stream is tested again.
    if (!_file) _error = "cannot write the recording '" + _path + "'";
}

}  // namespace driver
