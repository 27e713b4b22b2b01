// The driver's script parser on any bytes, a line at a time as the driver feeds it: it never
// crashes, every line is a command, nothing or an error with a message, and the numbers of a
// command it accepts are within the limits it promises.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/driver/ScriptCommand.h"

namespace {

void check(bool holds, const char* what, std::string_view line) {
    if (holds) return;
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

void checkLine(std::string_view line) {
    using driver::CommandKind;
    using Outcome = driver::ParsedLine::Outcome;
    driver::ParsedLine parsed = driver::parseScriptLine(line);
    if (parsed.outcome == Outcome::Error) check(!parsed.error.empty(), "an error without a message", line);
    if (parsed.outcome != Outcome::Command) return;
    const driver::ScriptCommand& command = parsed.command;
    if (command.kind == CommandKind::Frames)
        check(command.frames >= 0 && command.frames <= driver::kMaxFrames, "frames out of range", line);
    if (command.kind == CommandKind::Seconds)
        check(command.seconds >= 0 && command.seconds <= driver::kMaxSeconds, "seconds out of range", line);
    if (command.kind == CommandKind::Tap)
        check(std::isfinite(command.point.x) && std::isfinite(command.point.y), "a tap off every point",
              line);
    if (command.kind == CommandKind::Set)
        check((command.boolSetting != nullptr) != (command.intSetting != nullptr), "set without one setting",
              line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        checkLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return 0;
}
