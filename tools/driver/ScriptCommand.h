// ScriptCommand: one line of a driver script, parsed and checked before it runs.
//
// A script has one command a line; blank lines and everything from a '#' on are ignored.
// Words are separated by blanks or tabs; a trailing carriage return (a CRLF file) is dropped.
//   frames N         step N frames of 1/60 s (0 <= N <= kMaxFrames)
//   seconds S        step round(S × 60) frames (0 <= S <= kMaxSeconds, decimals allowed)
//   tap X Y          a touch at design point (X, Y): began, then ended, then one frame
//   back             the Back key pressed and released, then one frame
//   background       the app goes to the background
//   foreground       the app returns to the foreground
//   video-finished   the Java side's rewarded-video callbacks: reward earned
//   video-closed     ... and the video screen closed
//   set KEY VALUE    stores a setting of the catalogue: true/false for a bool key, a whole
//                    number for an int key
//   java NAME VALUE  from now on the Java side's query NAME (the bridge's name or the Java
//                    method's) answers VALUE: true/false, a whole number, or a text (one word,
//                    or "quoted" with \" and \\ inside); see JavaCommand.h
//   state            prints the game's state as one JSON line
//   tree [TAG|NAME]  prints a subtree of the running scene (a whole number is a tag)
//   quit             stops reading
// Anything else, a missing or extra word or a value out of range is an error; its message
// names what was wrong (the caller adds the line number and the line).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Geometry.h"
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
};

struct ScriptCommand {
    CommandKind kind = CommandKind::State;
    long frames = 0;       // Frames
    double seconds = 0.0;  // Seconds
    engine::Vec2 point;    // Tap, in design points
    // Set: the catalogue entry (one of the two) and the value of its type.
    const settings::BoolSetting* boolSetting = nullptr;
    const settings::IntSetting* intSetting = nullptr;
    bool boolValue = false;
    int intValue = 0;
    const LocalJavaAnswers::Query* javaQuery = nullptr;  // Java: the query ...
    LocalJavaAnswers::Answer javaAnswer;                 // ... and its answer from now on
    std::optional<int> tag;                              // Tree: a tag ...
    std::string name;                                    // ... or a name (neither: the whole running scene)
};

struct ParsedLine {
    enum class Outcome { Command, Nothing, Error };
    Outcome outcome = Outcome::Nothing;
    ScriptCommand command;
    std::string error;  // what was wrong, when Outcome::Error
};

inline constexpr long kMaxFrames = 1000000;
inline constexpr double kMaxSeconds = 86400.0;

// Parses one line of a script.
ParsedLine parseScriptLine(std::string_view line);

}  // namespace driver
