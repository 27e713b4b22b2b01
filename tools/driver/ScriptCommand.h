// ScriptCommand: one line of a driver script, parsed and checked before it runs.
//
// A script has one command a line; blank lines and everything from a '#' on are ignored.
// Words are separated by blanks or tabs; a trailing carriage return (a CRLF file) is dropped.
//   frames N         step N frames of 1/60 s (0 <= N <= kMaxFrames)
//   seconds S        step round(S × 60) frames (0 <= S <= kMaxSeconds, decimals allowed)
//   tap X Y          a touch at design point (X, Y): began, then ended, then one frame
//                    (each coordinate from -kMaxCoordinate to kMaxCoordinate)
//   back             the Back key pressed and released, then one frame
//   background       the app goes to the background
//   foreground       the app returns to the foreground
//   video-finished   the Java side's rewarded-video callbacks: reward earned
//   video-closed     ... and the video screen closed
//   set KEY VALUE    stores a setting of the catalogue: true/false for a bool key, a whole
//                    number for an int key
//   touch PHASE ID X Y  one touch event queued (no frame): PHASE began, moved, ended or
//                    cancelled; ID 0..kMaxTouchId; X Y a design point
//   scroll X Y DX DY one mouse-wheel turn queued (no frame): DX DY notches (y up, each within
//                    kMaxScrollNotches) with the pointer at design point X Y
//   key PRESS NAME   one key event queued (no frame): PRESS pressed or released; NAME back,
//                    enter, space, left, right, up, down or other
//   frame W H        the screen becomes W x H pixels (1..kMaxFrameSide): a new drawing surface
//                    of that size, as a resized window installs; before the launch, the
//                    surface the game launches on
//   java NAME VALUE  from now on the Java side's query NAME (the bridge's name or the Java
//                    method's) answers VALUE: true/false, a whole number, or a text (one word,
//                    or "quoted" with \" and \\ inside); see JavaCommand.h
//   state            prints the game's state as one JSON line
//   tree [TAG|NAME]  prints a subtree of the running scene (a whole number is a tag)
//   hash             prints one JSON line {"hash": H}: a digest of the whole state and tree
//   quit             stops reading
// Before the game launches (the driver launches it before the first other command):
//   seed N           seeds the random source after the application object is made
//   clock S          the game clock's start, whole seconds since the epoch
//   preset KEY VALUE stores a setting before the launch reads it (values as for set)
//   (and `frame` and `java` lines that come before every other command set up the launch)
// A recorded session (ScriptRecorder) is written in these commands.
// Anything else, a missing or extra word or a value out of range is an error; its message
// names what was wrong (the caller adds the line number and the line).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "platform/LocalJavaAnswers.h"

namespace driver {

enum class CommandKind {
    Frames,
    Seconds,
    Tap,
    Back,
    Background,
    Foreground,
    VideoFinished,
    VideoClosed,
    Set,
    Java,
    State,
    Tree,
    Quit,
    Touch,
    Key,
    Hash,
    Seed,
    Clock,
    Preset,
    Frame,
    Scroll,
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Whether `kind` may only come before the game launches.
bool isBeforeLaunch(CommandKind kind);
// Whether `kind` sets up the launch when it comes before every command that launches the game
// (`frame`: the surface it launches on; `java`: an answer the launch already hears) and acts
// on the running game after it.
bool setsUpALaunchToCome(CommandKind kind);

struct ScriptCommand {
    CommandKind kind = CommandKind::State;
    long frames = 0;       // Frames
    double seconds = 0.0;  // Seconds
    engine::Vec2 point;    // Tap, Touch, Scroll: in design points
    engine::Vec2 notches;  // Scroll: the wheel's turn
    // Set: the catalogue entry (one of the two) and the value of its type.
    const settings::BoolSetting* boolSetting = nullptr;
    const settings::IntSetting* intSetting = nullptr;
    bool boolValue = false;
    int intValue = 0;
    std::optional<int> tag;                              // Tree: a tag ...
    std::string name;                                    // ... or a name (neither: the whole running scene)
    TouchPhase phase = TouchPhase::Began;                // Touch
    int touchId = 0;                                     // Touch
    bool pressed = true;                                 // Key
    engine::KeyCode key = engine::KeyCode::None;         // Key
    uint64_t seed = 0;                                   // Seed
    int64_t clockStart = 0;                              // Clock
    engine::Size frameSize;                              // Frame, in pixels
    const LocalJavaAnswers::Query* javaQuery = nullptr;  // Java: the query ...
    LocalJavaAnswers::Answer javaAnswer;                 // ... and its answer from now on
};

// The words of the phases and keys, as scripts write them.
const char* wordOf(TouchPhase phase);
// The key's word ("other" for any key the script language has no word for).
const char* wordOf(engine::KeyCode key);

struct ParsedLine {
    enum class Outcome { Command, Nothing, Error };
    Outcome outcome = Outcome::Nothing;
    ScriptCommand command;
    std::string error;  // what was wrong, when Outcome::Error
};

inline constexpr long kMaxFrames = 1000000;
inline constexpr double kMaxSeconds = 86400.0;
inline constexpr int kMaxTouchId = 10;
inline constexpr int kMaxFrameSide = 8192;
// A touch's design coordinates lie within this distance of the origin: far past any screen
// (the design is 768 x 1212), and exact in the float a touch holds.
inline constexpr double kMaxCoordinate = 100000.0;
// A wheel turn's notches on each axis lie within this (a fast wheel gives a few a frame).
inline constexpr double kMaxScrollNotches = 100.0;

// Parses one line of a script.
ParsedLine parseScriptLine(std::string_view line);

}  // namespace driver
