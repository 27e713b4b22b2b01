// DriverOptions: the driver's command line.
//
//   brontail-driver [--seed N] [--clock S] [--data DIR] [--assets DIR] [--script FILE|-] [--record FILE]
//   [--verbose] [--jvm] [--help]
// Every option takes its value as the next argument. An unknown argument, a missing value or
// a seed that is not a whole number from 0 to 2^64 - 1, or a clock start that is not a
// whole number of seconds from 0 to kMaxClockStart, is an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace driver {

struct DriverOptions {
    std::optional<uint64_t> seed;  // the random source's seed; none: from the clock
    std::optional<int64_t> clock;  // the clock's start, seconds since the epoch; none: now
    std::string dataFolder;        // the settings store's folder; empty: a fresh temporary one
    std::string assetsFolder;      // the resource root; empty: found next to the program
    std::string scriptPath;        // a script file, "-" for standard input; empty: the demo
    std::string recordPath;        // where the session is written down as a script; empty: nowhere
    bool verbose = false;          // echo the game's log to standard error
    bool jvm = false;              // a real Java VM with the Java test doubles (JvmJavaSide.h)
    bool help = false;
};

inline constexpr int64_t kMaxClockStart = 2147483647;  // the game keeps times as 32-bit seconds

// Reads argv into `options`; false with `error` set when the command line is wrong.
bool parseDriverOptions(int argc, const char* const* argv, DriverOptions& options, std::string& error);

// The --help text.
const char* driverUsage();

}  // namespace driver
