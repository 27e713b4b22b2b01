/*
 * Turns the driver's command line into a DriverOptions and holds the text that explains it. The
 * parser walks the arguments once from left to right, treating each as a bare switch or as a name
 * that consumes the argument after it. Numbers go through one strict helper that accepts a text
 * only as a whole, and paths are stored as given. The first wrong argument ends the walk with a
 * message in `error`, while the fields set before it keep their values.
 */
#include "tools/driver/DriverOptions.h"

#include <charconv>
#include <string_view>

namespace driver {

namespace {

// Succeeds only when the number uses up the whole text, so "12x", " 12" and "" all fail. Base 10
// is the default, and a leading '+' is refused. The type of `number` sets the range: for uint64_t
// "-1" is refused as well, and 18446744073709551616, one above the maximum, comes back as out of
// range.
template <class Number>
bool parseWhole(std::string_view text, Number& number) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end pointer must be compared too: "12x" gives 12 with `ptr` at the 'x'.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

// The result is one string literal joined from adjacent pieces, so it lives as long as the program
// and the caller frees nothing. The parser does not read this text: an option added there has to
// be described here by hand.
const char* driverUsage() {
    return "usage: brontail-driver [--seed N] [--clock S] [--data DIR] [--assets DIR] [--script FILE|-] "
           "[--record FILE] [--verbose] [--jvm]\n"
           "\n"
           "Boots the game headless exactly as the app's launch does, then runs a script of\n"
           "commands, one a line, and prints the JSON lines that `state` and `tree` ask for.\n"
           "\n"
           "  --seed N        seed of the game's random source (default: from the clock)\n"
           "  --clock S       the game clock's start, in seconds since the epoch (default: now);\n"
           "                  with --seed, a script prints the same lines on every run\n"
           "  --data DIR      folder of the settings store, created when missing: a given\n"
           "                  installation (default: a fresh temporary folder, removed at the end)\n"
           "  --assets DIR    the content root (default: the build's assets folder next to the\n"
           "                  program, else the BRONTAIL_ASSETS environment variable)\n"
           "  --script FILE   the commands to run; '-' reads standard input (default: a short\n"
           "                  built-in demo of a run)\n"
           "  --record FILE   write the session down as a script that plays back to the same\n"
           "                  state (seed, clock, starting settings, then every input)\n"
           "  --verbose       echo the game's whole log to standard error (without it, only its\n"
           "                  warnings and errors)\n"
           "  --jvm           run against a real Java VM with the Java test doubles of java/\n"
           "                  (the JDK's libjvm; the doubles' classes from BRONTAIL_JAVA_CLASSES,\n"
           "                  else the build's java/classes): the real JNI path\n"
           "\n"
           "Commands (blank lines and everything after '#' are ignored):\n"
           "  frames N          step N frames of 1/60 s\n"
           "  seconds S         step S seconds (round(S x 60) frames)\n"
           "  tap X Y           a touch at design point X Y (began, ended, one frame)\n"
           "  back              the Back key (pressed, released, one frame)\n"
           "  background        the app goes to the background (frames then step nothing)\n"
           "  foreground        the app returns to the foreground\n"
           "  video-finished    the Java side reports a rewarded video watched\n"
           "  video-closed      the Java side reports the video screen closed\n"
           "  set KEY VALUE     store a setting (true/false or a whole number, by its type)\n"
           "  touch PHASE ID X Y  queue a touch event: began, moved, ended or cancelled (no frame)\n"
           "  key PRESS NAME    queue a key event: pressed or released; back, enter, space, left,\n"
           "                    right, up, down or other (no frame)\n"
           "  java NAME VALUE   from now on the Java side's query NAME answers VALUE\n"
           "                    (isVideoAvailable true, isConnetToNetwork true, getAdNetwork \"X\" ...)\n"
           "  state             print the game's state as one JSON line\n"
           "  tree [TAG|NAME]   print a subtree of the running scene as one JSON line\n"
           "  hash              print a digest of the whole state and tree as one JSON line\n"
           "  quit              stop\n"
           "Before any of those (the game launches before the first of them):\n"
           "  seed N            seed the random source (overrides --seed)\n"
           "  clock S           the game clock's start, whole seconds (overrides --clock)\n"
           "  preset KEY VALUE  store a setting before the launch reads it\n"
           "\n"
           "The game's clock follows the simulated time: every frame moves it 1/60 s, also in\n"
           "the background. An unknown command or a bad argument stops the driver with a\n"
           "message naming the line, and exit status 2; a recording, output or settings file that\n"
           "cannot be written is named, with exit status 1.\n";
}

// A repeated option is not an error: the last one wins, so `--seed 1 --seed 2` leaves 2. `error`
// is written only on failure, and `options` may then be partly filled.
bool parseDriverOptions(int argc, const char* const* argv, DriverOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // The walk goes on after the help switch, so `--help --bogus` still returns false
            // although `help` is set.
            options.help = true;
            continue;
        }
        if (argument == "--verbose" || argument == "--jvm") {
            (argument == "--jvm" ? options.jvm : options.verbose) = true;
            continue;
        }
        // The name is checked before its value is looked for, so an unknown last argument is
        // reported as unknown and not as lacking a value.
        bool takesValue = argument == "--seed" || argument == "--clock" || argument == "--data" ||
                          argument == "--assets" || argument == "--script" || argument == "--record";
        if (!takesValue) {
            error = "unknown argument '" + std::string(argument) + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(argument) + " needs a value";
            return false;
        }
        // Stepping `i` here keeps the loop from reading the value as an option. The value is taken
        // whatever it looks like: `--data --jvm` names a folder "--jvm" and does not switch `jvm`
        // on.
        std::string_view value = argv[++i];
        if (argument == "--seed") {
            // Parsed into a local first, so a refused value leaves the optional as it was.
            uint64_t seed = 0;
            if (!parseWhole(value, seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" +
                        std::string(value) + "'";
                return false;
            }
            options.seed = seed;
        } else if (argument == "--clock") {
            int64_t start = 0;
            // int64_t lets a minus sign and large numbers through the parse, so both bounds are
            // tested here: 2147483647 is accepted, while 2147483648 and -1 are refused.
            if (!parseWhole(value, start) || start < 0 || start > kMaxClockStart) {
                error = "--clock needs whole seconds from 0 to " + std::to_string(kMaxClockStart) +
                        ", not '" + std::string(value) + "'";
                return false;
            }
            options.clock = start;
        } else if (value.empty()) {
            // An empty path means "use the default" in DriverOptions, so `--data ""` is refused
            // rather than quietly taken as that. The two number options never get here, since
            // parseWhole already refuses an empty text.
            error = std::string(argument) + " needs a non-empty value";
            return false;
        } else if (argument == "--data") {
            options.dataFolder = value;
        } else if (argument == "--assets") {
            options.assetsFolder = value;
        } else if (argument == "--record") {
            options.recordPath = value;
        } else {
            // Only --script is left at this point. A new option that takes a value needs its own
            // branch above as well as a place in `takesValue`, or its value would land in
            // scriptPath.
            options.scriptPath = value;
        }
    }
    return true;
}

}  // namespace driver
