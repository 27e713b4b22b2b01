/*
 * Formats printf-style lines, echoes them and records them in memory. The variadic entry points
 * pack their arguments and meet in writeV, which echoes first and records second. Settings and
 * recorded lines share one process-wide state, which the queries scan from oldest to newest.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kMaxRecordedLines = 10000;

struct LogState {
    std::deque<LogLine> lines;  // a ring: the oldest line goes first
    bool echo = true;
    LogSink sink = nullptr;
    LogLevel least = LogLevel::Debug;  // the lowest level echoed
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

// A text longer than 2047 characters is cut to fit the buffer, for echo and recorder alike.
void Log::writeV(LogLevel level, const char* tag, const char* format, va_list args) {
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, format, args);
    LogState& s = state();
    // Relies on LogLevel being declared from least to most severe.
    if (s.echo && level >= s.least) {
        if (s.sink != nullptr)
            s.sink(level, tag, buffer);
        else
            std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, buffer);
    }
    // Dropping the oldest line before adding keeps the count from passing the limit.
    if (s.lines.size() >= kMaxRecordedLines) s.lines.pop_front();
    s.lines.push_back({level, tag, buffer});
}

void Log::write(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeV(level, tag, format, args);
    va_end(args);
}

// A variadic function cannot pass its "..." on to write, so each shorthand builds a va_list and
// calls writeV.
#define ENGINE_LOG_SHORTHAND(name, level)      \
    void Log::name(const char* format, ...) {  \
        va_list args;                          \
        va_start(args, format);                \
        writeV(level, "engine", format, args); \
        va_end(args);                          \
    }
ENGINE_LOG_SHORTHAND(info, LogLevel::Info)
ENGINE_LOG_SHORTHAND(warning, LogLevel::Warning)
ENGINE_LOG_SHORTHAND(error, LogLevel::Error)
#undef ENGINE_LOG_SHORTHAND

const std::deque<LogLine>& Log::lines() { return state().lines; }

// Echo switch, sink and echo level stay as they were set.
void Log::clear() { state().lines.clear(); }

bool Log::contains(const std::string& needle) {
    for (const LogLine& line : state().lines)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

// Counting Warning, for example, takes in Error lines as well, including lines that were not
// echoed.
std::size_t Log::countAtLeast(LogLevel level) {
    std::size_t n = 0;
    for (const LogLine& line : state().lines)
        if (line.level >= level) ++n;
    return n;
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::setSink(LogSink sink) { state().sink = sink; }

void Log::setEchoLevel(LogLevel least) { state().least = least; }

}  // namespace engine
