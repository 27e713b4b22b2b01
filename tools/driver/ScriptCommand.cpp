#include "tools/driver/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "tools/driver/JavaCommand.h"

namespace driver {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr char kCommentStart = '#';

// The words of `line` up to a comment.
std::vector<std::string_view> splitWords(std::string_view line) {
    if (std::size_t comment = line.find(kCommentStart); comment != std::string_view::npos)
        line = line.substr(0, comment);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        std::size_t end = line.find_first_of(kBlanks, at);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

template <class Number>
bool parseWhole(std::string_view word, Number& number) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), number);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool parseReal(std::string_view word, double& number) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), number);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(number);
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
    if (words.size() != 2) return failure("frames takes one whole number of frames");
    if (!parseWhole(words[1], command.frames) || command.frames < 0 || command.frames > kMaxFrames)
        return failure("frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
                       quoted(words[1]));
    return success(command);
}

ParsedLine parseSeconds(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Seconds);
    if (words.size() != 2) return failure("seconds takes one number of seconds");
    if (!parseReal(words[1], command.seconds) || command.seconds < 0.0 || command.seconds > kMaxSeconds)
        return failure("seconds needs a number from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                       ", not " + quoted(words[1]));
    return success(command);
}

ParsedLine parseTap(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Tap);
    if (words.size() != 3) return failure("tap takes two coordinates, X and Y");
    double x = 0.0;
    double y = 0.0;
    if (!parseReal(words[1], x)) return failure("tap needs a number for X, not " + quoted(words[1]));
    if (!parseReal(words[2], y)) return failure("tap needs a number for Y, not " + quoted(words[2]));
    command.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return success(command);
}

ParsedLine parseSet(const std::vector<std::string_view>& words) {
    ScriptCommand command = commandOf(CommandKind::Set);
    if (words.size() != 3) return failure("set takes a KEY and a VALUE");
    std::string_view key = words[1];
    std::string_view value = words[2];
    for (const settings::BoolSetting& setting : settings::kAllBoolSettings) {
        if (key != setting.key) continue;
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
        if (parseWhole(words[1], tag))
            command.tag = tag;
        else
            command.name = std::string(words[1]);
    }
    return success(command);
}

// A command of one word.
struct PlainCommand {
    std::string_view word;
    CommandKind kind;
};
constexpr PlainCommand kPlainCommands[] = {
    {"back", CommandKind::Back},
    {"background", CommandKind::Background},
    {"foreground", CommandKind::Foreground},
    {"video-finished", CommandKind::VideoFinished},
    {"video-closed", CommandKind::VideoClosed},
    {"state", CommandKind::State},
    {"quit", CommandKind::Quit},
};

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return {};
    std::string_view word = words[0];
    if (word == "java") return parseJavaCommand(line);
    if (word == "frames") return parseFrames(words);
    if (word == "seconds") return parseSeconds(words);
    if (word == "tap") return parseTap(words);
    if (word == "set") return parseSet(words);
    if (word == "tree") return parseTree(words);
    for (const PlainCommand& plain : kPlainCommands) {
        if (word != plain.word) continue;
        if (words.size() != 1) return failure(std::string(word) + " takes no arguments");
        return success(commandOf(plain.kind));
    }
    return failure("unknown command " + quoted(word));
}

}  // namespace driver
