/*
 * Turns the player program's argument list into a DesktopOptions in one pass from left to right.
 * Flags without a value are settled first; the other options consume the argument after them, and
 * the numeric ones go through two helpers that accept nothing but plain digits. The first bad
 * argument ends the pass with a message, and fields not named on the line keep what the caller
 * passed in. The one rule that spans two options is checked after the loop, so their order on the
 * line does not matter.
 */
#include "desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

#include "desktop/DesktopWindow.h"

namespace desktop {

namespace {

// A whole decimal number in [low, high]; false for anything else (signs, blanks, overflow).
bool parseWhole(const std::string& text, uint64_t low, uint64_t high, uint64_t& value) {
    // The largest uint64_t, 18446744073709551615, has 20 digits, so longer text is refused before
    // conversion, even when it is only padded with zeros. The digit loop has to come before
    // strtoull, which by itself would skip leading blanks, take a sign and stop quietly at the
    // first other character.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail. A 20-digit text such as 99999999999999999999 is caught this way.
    errno = 0;
    unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool parseFrame(const std::string& text, engine::Size& frame) {
    // Splits at the first 'x': "432x683" gives 432 and 683, while "1x2x3" fails because "2x3" is
    // not all digits, and "x683" fails on its empty width. `frame` is written only once both sides
    // are good.
    std::size_t x = text.find('x');
    uint64_t width = 0;
    uint64_t height = 0;
    if (x == std::string::npos || !parseWhole(text.substr(0, x), 1, DesktopWindow::kMaxSide, width) ||
        !parseWhole(text.substr(x + 1), 1, DesktopWindow::kMaxSide, height)) {
        return false;
    }
    frame = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace

const char* DesktopOptions::usage() {
    return "usage: brontail-desktop [--frame WxH] [--assets DIR] [--data DIR] [--seed N]\n"
           "                        [--frames N] [--screenshot FILE] [--frame-stats] [--offline]\n"
           "                        [--deny-permissions] [--record FILE] [--replay FILE]\n"
           "                        [--renderer sdl|gles] [--verbose] [--help]\n"
           "\n"
           "  --frame WxH        window frame in pixels (default 432x683)\n"
           "  --assets DIR       content folder (default: BRONTAIL_ASSETS, else the build's assets)\n"
           "  --data DIR         folder for the settings store\n"
           "  --seed N           seed of the random source\n"
           "  --frames N         stop after N frames, stepped at a fixed rate\n"
           "  --screenshot FILE  write the last frame as a PNG (needs --frames)\n"
           "  --frame-stats      print frame intervals and times at exit\n"
           "  --offline          the phone is offline: no network, no videos\n"
           "  --deny-permissions the phone has denied the app's runtime permissions\n"
           "  --record FILE      write the session down as a driver script\n"
           "  --replay FILE      play a driver script back (on a fresh installation unless --data)\n"
           "  --renderer NAME    sdl (default), or gles: the OpenGL ES 2 renderer phones use\n"
           "  --verbose          the game's whole log on standard error (without it, only its\n"
           "                     warnings and errors)\n";
}

// Writes into `options` as it goes, so after a false return the fields read before the fault are
// already changed. An option given twice keeps its last value. --help does not stop the pass: a
// bad argument after it still fails.
bool DesktopOptions::parse(const std::vector<std::string>& arguments, DesktopOptions& options,
                           std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (name == "--frame-stats") {
            options.frameStats = true;
            continue;
        }
        if (name == "--offline" || name == "--deny-permissions") {
            (name == "--offline" ? options.offline : options.denyPermissions) = true;
            continue;
        }
        // Unknown names are turned away before a value is looked for, so a mistyped last argument
        // is reported as unknown and not as lacking a value. A new option that takes a value must
        // be added to this list as well as to the chain below.
        if (name != "--frame" && name != "--assets" && name != "--data" && name != "--seed" &&
            name != "--frames" && name != "--screenshot" && name != "--record" && name != "--replay" &&
            name != "--renderer") {
            return fail("unknown argument '" + name + "'");
        }
        if (i + 1 >= arguments.size()) return fail(name + " needs a value");
        const std::string& value = arguments[++i];
        uint64_t number = 0;
        if (name == "--frame") {
            if (!parseFrame(value, options.frame))
                return fail("--frame needs WIDTHxHEIGHT in pixels, each 1 to " +
                            std::to_string(DesktopWindow::kMaxSide) + ", not '" + value + "'");
        } else if (name == "--seed") {
            if (!parseWhole(value, 0, UINT64_MAX, number))
                return fail("--seed needs a whole number from 0 to 2^64-1, not '" + value + "'");
            options.seed = number;
        } else if (name == "--frames") {
            if (!parseWhole(value, 1, kMaxFrames, number))
                return fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                            ", not '" + value + "'");
            // The cast cannot overflow, as the number is at most kMaxFrames.
            options.frames = static_cast<int>(number);
        } else if (name == "--renderer") {
            if (value != "sdl" && value != "gles")
                return fail("--renderer needs sdl or gles, not '" + value + "'");
            options.gles = value == "gles";
        } else if (value.empty()) {
            return fail(name + " needs a non-empty value");
        } else if (name == "--assets") {
            options.assetsFolder = value;
        } else if (name == "--data") {
            options.dataFolder = value;
        } else if (name == "--record") {
            options.recordPath = value;
        } else if (name == "--replay") {
            options.replayPath = value;
        } else {
            // Only --screenshot can get here, because the list above admits no other name that the
            // chain has not handled.
            options.screenshotPath = value;
        }
    }
    // Zero frames means --frames was not given, since its smallest accepted value is 1.
    if (!options.screenshotPath.empty() && options.frames == 0) return fail("--screenshot needs --frames N");
    return true;
}

}  // namespace desktop
