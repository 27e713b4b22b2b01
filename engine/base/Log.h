// Log: the one diagnostic channel of the engine and the game.
//
// Every line goes to stderr, or to the installed sink instead (the Android glue's sends them to
// the system log), unless silenced or below the echo level, and to an in-memory recorder that
// tests read.
// Lines are diagnostics, never behaviour: nothing may branch on what was logged.
// Main thread only.
#pragma once

#include <cstdarg>
#include <deque>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where lines go instead of stderr: the line's level, its tag and its formatted text.
using LogSink = void (*)(LogLevel level, const char* tag, const char* text);

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

class Log {
public:
    // Writes one printf-style line under `tag`.
    static void write(LogLevel level, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    static void writeV(LogLevel level, const char* tag, const char* format, va_list args);

    // Shorthands for the engine's own lines (tag "engine").
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Lines recorded since the last clear (the recorder keeps at most the last 10,000).
    static const std::deque<LogLine>& lines();
    static void clear();
    // True when any recorded line contains `needle`.
    static bool contains(const std::string& needle);
    // Number of recorded lines at `level` or above.
    static std::size_t countAtLeast(LogLevel level);
    // Stops or restarts echoing to stderr or the sink (tests silence expected errors).
    static void setEchoToStderr(bool echo);
    // Sends the echo of every line to `sink` instead of stderr (null: stderr again).
    static void setSink(LogSink sink);
    // Echoes only the lines at `least` or above (Debug, the default, echoes every line); the
    // recorder keeps them all. A quiet program sets Warning.
    static void setEchoLevel(LogLevel least);
};

}  // namespace engine
