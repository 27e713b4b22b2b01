/*
 * Turns one line of script text into a ScriptCommand or an error message, without running
 * anything. parseScriptLine cuts the line into words and picks a parser by the first one; that
 * parser checks the number of words before it reads any argument, then checks the values and fills
 * the fields its kind uses. A good line comes back through success, a bad one through failure, and
 * a line without words as a default ParsedLine, whose outcome is Nothing. The wordOf functions
 * give the spelling of phases and keys that the parsers match against.
 */
#include "tools/driver/ScriptCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/base/FloatChars.h"
#include "tools/driver/DriverOptions.h"
#include "tools/driver/JavaCommand.h"

namespace driver {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kCommentStart = '#';

// The words of `line` up to a comment.
std::vector<std::string_view> splitWords(std::string_view line) {
    // A '#' cuts the line even inside a word: "tap 10 20#x" gives tap, 10 and 20. A carriage
    // return behind a comment goes with it, so the check below matters for lines without one.
    if (std::size_t comment = line.find(kCommentStart); comment != std::string_view::npos)
        line = line.substr(0, comment);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The words are views into the caller's text, not copies, and hold only as long as that text
    // does. A parser that keeps a word has to copy it, as parseTree does with a name.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // Runs of blanks never give an empty word, since each search starts at the last word's end and
    // skips to the next non-blank. After a word that ends the line, `at` equals the size, the
    // search finds nothing and the loop stops.
    while ((at = line.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        std::size_t end = line.find_first_of(kBlanks, at);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// True only when the number takes up the whole word and fits the type, so "12x", "3.5" for an
// integer, an empty word and an overflow all fail. A false result may still have changed `number`:
// "12x" stores 12 before the end is compared.
template <class Number>
bool parseWhole(std::string_view word, Number& number) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), number);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// The finite test matters to the callers' range checks: a NaN compares false with both limits, so
// "below the minimum or above the maximum" would let it through.
bool parseReal(std::string_view word, double& number) {
    auto result = engine::floatFromChars(word.data(), word.data() + word.size(), number);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(number);
}

// A design coordinate of a touch; false unless it is a number within kMaxCoordinate.
bool parseCoordinate(std::string_view word, float& coordinate) {
    double number = 0.0;
    // The limit is checked on the double, before narrowing. 100000.001 is refused here, while as a
    // float it would round to exactly 100000 and pass. `coordinate` is left alone on failure.
    if (!parseReal(word, number) || std::fabs(number) > kMaxCoordinate) return false;
    coordinate = static_cast<float>(number);
    return true;
}

std::string coordinateNeeded(const char* command, const char* axis) {
    // The cast drops the decimals that std::to_string prints for a double, so the message says
    // 100000 and not 100000.000000.
    std::string limit = std::to_string(static_cast<long>(kMaxCoordinate));
    return std::string(command) + " needs a number for " + axis + " from -" + limit + " to " + limit;
}

ParsedLine failure(std::string error) {
    ParsedLine parsed;
    parsed.outcome = ParsedLine::Outcome::Error;
    parsed.error = std::move(error);
    return parsed;
}

ParsedLine success(const ScriptCommand& command) {
    ParsedLine parsed;
    parsed.outcome = ParsedLine::Outcome::Command;
    parsed.command = command;
    return parsed;
}

ScriptCommand commandOf(CommandKind kind) {
    ScriptCommand command;
    command.kind = kind;
    return command;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

ParsedLine parseFrames(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Frames);
    // The command word counts as words[0], so one argument means two words. This check has to stay
    // ahead of the first use of words[1].
    if (words.size() != 2) return failure("frames takes one whole number of frames");
    if (!parseWhole(words[1], command.frames) || command.frames < 0 || command.frames > kMaxFrames)
        return failure("frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
                       quoted(words[1]));
    return success(command);
}

ParsedLine parseSeconds(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Seconds);
    if (words.size() != 2) return failure("seconds takes one number of seconds");
    // Both limits are allowed values: 0 and 86400 pass, -0.5 and 86400.5 do not.
    if (!parseReal(words[1], command.seconds) || command.seconds < 0.0 || command.seconds > kMaxSeconds)
        return failure("seconds needs a number from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                       ", not " + quoted(words[1]));
    return success(command);
}

ParsedLine parseTap(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Tap);
    if (words.size() != 3) return failure("tap takes two coordinates, X and Y");
    // X is checked before Y and the first fault returns, so "tap a b" reports only the a.
    if (!parseCoordinate(words[1], command.point.x))
        return failure(coordinateNeeded("tap", "X") + ", not " + quoted(words[1]));
    if (!parseCoordinate(words[2], command.point.y))
        return failure(coordinateNeeded("tap", "Y") + ", not " + quoted(words[2]));
    return success(command);
}

ParsedLine parseSet(const std::vector<std::string_view>& words, CommandKind kind) {
    ScriptCommand command = commandOf(kind);
    // The message takes its first word from the script because this parser serves both set and
    // preset.
    if (words.size() != 3) return failure(std::string(words[0]) + " takes a KEY and a VALUE");
    std::string_view key = words[1];
    std::string_view value = words[2];
    for (const settings::BoolSetting& setting : settings::kAllBoolSettings) {
        // Once a key matches, the search ends in this table: a wrong value is reported against
        // that setting's type and the int table is not tried. A key in neither table falls through
        // to the last error.
        if (key != setting.key) continue;
        // The address of the catalogue's own entry is kept, so the loop variable must stay a
        // reference; the address of a copy would dangle once the loop moves on.
        command.boolSetting = &setting;
        if (value != "true" && value != "false")
            return failure(quoted(key) + " is a bool setting: true or false, not " + quoted(value));
        command.boolValue = value == "true";
        return success(command);
    }
    for (const settings::IntSetting& setting : settings::kAllIntSettings) {
        if (key != setting.key) continue;
        command.intSetting = &setting;
        if (!parseWhole(value, command.intValue))
            return failure(quoted(key) + " is an int setting: a whole number, not " + quoted(value));
        return success(command);
    }
    return failure("no setting is called " + quoted(key));
}

ParsedLine parseTree(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Tree);
    if (words.size() > 2) return failure("tree takes at most one TAG or NAME");
    if (words.size() == 2) {
        int tag = 0;
        // A word that is not wholly an int becomes a name: "tree 12" sets the tag 12, "tree 12a"
        // the name 12a. Digits too large for an int are also taken as a name.
        if (parseWhole(words[1], tag))
            command.tag = tag;
        else
            command.name = std::string(words[1]);
    }
    return success(command);
}

// These lists decide which phases and keys a script can name; a value left out of them is never
// matched, even if wordOf has a word for it.
constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                  TouchPhase::Cancelled};
// KeyCode::None is not listed, yet wordOf writes it as "other". Such a key therefore reads back as
// KeyCode::Other, not as itself.
constexpr engine::KeyCode kKeys[] = {engine::KeyCode::Back, engine::KeyCode::Enter, engine::KeyCode::Space,
                                     engine::KeyCode::Left, engine::KeyCode::Right, engine::KeyCode::Up,
                                     engine::KeyCode::Down, engine::KeyCode::Other};

ParsedLine parseTouch(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Touch);
    if (words.size() != 5) return failure("touch takes a PHASE, an ID and two coordinates, X and Y");
    const TouchPhase* phase = std::find_if(std::begin(kPhases), std::end(kPhases),
                                           [&](TouchPhase p) { return words[1] == wordOf(p); });
    // The words in this message are written by hand, so they must be kept in step with kPhases and
    // wordOf.
    if (phase == std::end(kPhases))
        return failure("touch needs a phase (began, moved, ended or cancelled), not " + quoted(words[1]));
    command.phase = *phase;
    if (!parseWhole(words[2], command.touchId) || command.touchId < 0 || command.touchId > kMaxTouchId)
        return failure("touch needs an ID from 0 to " + std::to_string(kMaxTouchId) + ", not " +
                       quoted(words[2]));
    if (!parseCoordinate(words[3], command.point.x))
        return failure(coordinateNeeded("touch", "X") + ", not " + quoted(words[3]));
    if (!parseCoordinate(words[4], command.point.y))
        return failure(coordinateNeeded("touch", "Y") + ", not " + quoted(words[4]));
    return success(command);
}

ParsedLine parseScroll(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Scroll);
    if (words.size() != 5) return failure("scroll takes a point, X and Y, and the notches, DX and DY");
    if (!parseCoordinate(words[1], command.point.x))
        return failure(coordinateNeeded("scroll", "X") + ", not " + quoted(words[1]));
    if (!parseCoordinate(words[2], command.point.y))
        return failure(coordinateNeeded("scroll", "Y") + ", not " + quoted(words[2]));
    const std::string limit = std::to_string(static_cast<long>(kMaxScrollNotches));
    // Kept as doubles until both axes pass, so the limit is tested before the narrowing to float.
    // Axis 0 reads words[3] and axis 1 reads words[4].
    double notches[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2; ++axis) {
        std::string_view word = words[3 + axis];
        if (!parseReal(word, notches[axis]) || std::fabs(notches[axis]) > kMaxScrollNotches)
            return failure(std::string("scroll needs notches for ") + (axis == 0 ? "DX" : "DY") + " from -" +
                           limit + " to " + limit + ", not " + quoted(word));
    }
    command.notches = engine::Vec2(static_cast<float>(notches[0]), static_cast<float>(notches[1]));
    return success(command);
}

ParsedLine parseKey(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Key);
    if (words.size() != 3) return failure("key takes pressed or released, and a NAME");
    // With every other word refused here, the comparison below can take "not pressed" to mean
    // released.
    if (words[1] != "pressed" && words[1] != "released")
        return failure("key needs pressed or released, not " + quoted(words[1]));
    command.pressed = words[1] == "pressed";
    const engine::KeyCode* key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                              [&](engine::KeyCode k) { return words[2] == wordOf(k); });
    if (key == std::end(kKeys))
        return failure("key needs a name (back, enter, space, left, right, up, down or other), not " +
                       quoted(words[2]));
    command.key = *key;
    return success(command);
}

ParsedLine parseSeed(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Seed);
    // The field is unsigned and 64 bits wide, so parseWhole itself refuses "-1" and
    // 18446744073709551616, one past the limit in the message.
    if (words.size() != 2 || !parseWhole(words[1], command.seed))
        return failure("seed takes one whole number from 0 to 18446744073709551615");
    return success(command);
}

ParsedLine parseClock(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Clock);
    // The order of the tests matters: words[1] is read only after the count is known to be two.
    if (words.size() != 2 || !parseWhole(words[1], command.clockStart) || command.clockStart < 0 ||
        command.clockStart > kMaxClockStart)
        return failure("clock takes one whole number of seconds from 0 to " + std::to_string(kMaxClockStart));
    return success(command);
}

ParsedLine parseFrame(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Frame);
    // Parsed as ints so that "800.5" is refused. Every value up to kMaxFrameSide is exact in the
    // float that Size is given.
    int width = 0;
    int height = 0;
    if (words.size() != 3 || !parseWhole(words[1], width) || !parseWhole(words[2], height) || width < 1 ||
        height < 1 || width > kMaxFrameSide || height > kMaxFrameSide)
        return failure("frame takes a width and a height, whole pixels from 1 to " +
                       std::to_string(kMaxFrameSide));
    command.frameSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return success(command);
}

// A command of one word.
struct PlainCommand {
    std::string_view word;
    CommandKind kind;
};
// A row here is all the parsing a new command without arguments needs; parseScriptLine walks this
// table after the commands that take arguments.
constexpr PlainCommand kPlainCommands[] = {
    {"back", CommandKind::Back},
    {"background", CommandKind::Background},
    {"foreground", CommandKind::Foreground},
    {"video-finished", CommandKind::VideoFinished},
    {"video-closed", CommandKind::VideoClosed},
    {"state", CommandKind::State},
    {"hash", CommandKind::Hash},
    {"quit", CommandKind::Quit},
};

}  // namespace

bool isBeforeLaunch(CommandKind kind) {
    return kind == CommandKind::Seed || kind == CommandKind::Clock || kind == CommandKind::Preset;
}

bool setsUpALaunchToCome(CommandKind kind) { return kind == CommandKind::Frame || kind == CommandKind::Java; }

const char* wordOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can still warn when a new phase has no case.
    return "began";
}

const char* wordOf(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Back: return "back";
        case engine::KeyCode::Enter: return "enter";
        case engine::KeyCode::Space: return "space";
        case engine::KeyCode::Left: return "left";
        case engine::KeyCode::Right: return "right";
        case engine::KeyCode::Up: return "up";
        case engine::KeyCode::Down: return "down";
        default: return "other";
    }
}

ParsedLine parseScriptLine(std::string_view line) {
    std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return {};
    std::string_view word = words[0];
    // The raw line is passed on, since splitting at blanks would break up a quoted value. The
    // words serve here only to recognise the command.
    if (word == "java") return parseJavaCommand(line);
    if (word == "frames") return parseFrames(words);
    if (word == "seconds") return parseSeconds(words);
    if (word == "tap") return parseTap(words);
    if (word == "set") return parseSet(words, CommandKind::Set);
    if (word == "preset") return parseSet(words, CommandKind::Preset);
    if (word == "touch") return parseTouch(words);
    if (word == "key") return parseKey(words);
    if (word == "scroll") return parseScroll(words);
    if (word == "seed") return parseSeed(words);
    if (word == "clock") return parseClock(words);
    if (word == "frame") return parseFrame(words);
    if (word == "tree") return parseTree(words);
    for (const PlainCommand& plain : kPlainCommands) {
        // The whole word must match, case included, so "Back" ends as an unknown command. A match
        // with anything after it, as in "quit now", is an error.
        if (word != plain.word) continue;
        if (words.size() != 1) return failure(std::string(word) + " takes no arguments");
        return success(commandOf(plain.kind));
    }
    return failure("unknown command " + quoted(word));
}

}  // namespace driver
