// ScriptRecorder: writes a session down as a driver script that plays it back.
//
// The script begins with what the launch depends on: the screen's size, the seed (when one was given; without
// it the game seeds itself from the clock, as every launch does), the clock's start, every setting of the
// catalogue the store holds then (`preset` lines), the Java side's answers that differ from a fresh offline
// phone's (`java` lines, which a player sets up before the launch) and, when the installation holds a
// pattern override, a note saying so (PatternOverrideNote: the file itself is not recorded). Then, in order,
// each input as it was queued (`touch`, `key`, `scroll`), each lifecycle or Java-side event and each setting
// the script stored, with the frames stepped between them as `frames N`. A touch's point is written with
// every digit a float has, so it plays back bit for bit. Played by brontail-driver (--script) or
// brontail-desktop
// (--replay) from a fresh installation, the script reaches the same state, frame for frame. Each line is
// written as it happens (frames when the next line comes or at `finish`), so a session that ends badly still
// leaves what came before. A write that fails (a full disk) is remembered: `failed` and `error` say it, and
// nothing more is written. Main thread only.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/driver/ScriptCommand.h"

namespace driver {

class ScriptRecorder {
public:
    ScriptRecorder() = default;
    ~ScriptRecorder() { finish(); }
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Starts the file at `path` (replacing it); false with `error` naming the fault.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return _file.is_open(); }
    // The lines before the launch, from the store as it is now; `javaLines` are the `java`
    // lines of the answers the launch hears.
    void writeStart(std::optional<uint64_t> seed, int64_t clockStart,
                    const std::vector<std::string>& javaLines);
    // One frame stepped.
    void stepped() { ++_frames; }
    void touch(TouchPhase phase, int id, engine::Vec2 designPoint);
    void key(bool pressed, engine::KeyCode key);
    void scroll(engine::Vec2 designPoint, engine::Vec2 notches);
    // The screen's size: before the launch, the surface it launches on; later, a resize.
    void frame(engine::Size pixels);
    // A command without arguments of its own ("background", "video-closed", "set KEY VALUE"),
    // or a comment line ("# ...").
    void command(const std::string& line);
    // Writes the frames still counted and closes the file.
    void finish();
    // Whether a write to the file failed; `error` then names the file and the fault.
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

private:
    void line(const std::string& text);
    // Flushes the file, remembering a failure; true while every write has succeeded.
    bool flushed();

    std::string _path;
    std::string _error;
    std::ofstream _file;
    long _frames = 0;  // stepped since the last line
};

}  // namespace driver
