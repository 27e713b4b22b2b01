// DesktopOptions: the player program's command line.
//
//   brontail-desktop [--frame WxH] [--assets DIR] [--data DIR] [--seed N]
//                    [--frames N] [--screenshot FILE] [--frame-stats] [--offline]
//                    [--deny-permissions] [--record FILE] [--replay FILE] [--renderer sdl|gles]
//                    [--verbose] [--help]
//
// --frame: the window's frame in pixels (default 432x683), each side 1..8192.
// --assets: the content folder (else BRONTAIL_ASSETS, else the build's assets folder).
// --data: the folder of the settings store and other writable files.
// --seed: seeds the shared random source before the game launches (0..2^64−1).
// --frames: stop after N frames (1..1,000,000); each frame then steps by the animation
//   interval without waiting, so such a run repeats exactly.
// --screenshot: write the last frame as a PNG; needs --frames.
// --frame-stats: print the frame intervals and times at exit (FrameStats).
// --offline, --deny-permissions: what the local Java side (DesktopJavaSide) answers for the
//   network state (and so the videos) and the runtime permissions; both take no value.
// --record: write the session down as a driver script (ReplaySession).
// --replay: play a driver script back in the window; without --data it plays on a fresh
//   installation in a temporary folder, so the player's own data is neither read nor touched.
// --renderer: "sdl" (default) draws with SDL's renderer; "gles" with the phone's OpenGL ES 2
//   renderer in an OpenGL ES 2 context of the window.
// --verbose: the whole log on standard error; without it only the warnings and errors.
// `parse` never exits: it reports a bad line in `error`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopWindow.h"
#include "engine/base/Geometry.h"

namespace desktop {

struct DesktopOptions {
    static constexpr int kMaxFrames = 1000000;

    engine::Size frame = WindowSettings::kDefaultFrame;
    std::string assetsFolder;
    std::string dataFolder;
    std::optional<uint64_t> seed;
    int frames = 0;
    std::string screenshotPath;
    bool frameStats = false;
    bool offline = false;
    bool denyPermissions = false;
    std::string recordPath;
    std::string replayPath;
    bool gles = false;  // --renderer gles
    bool verbose = false;
    bool help = false;

    // Reads `arguments` (without the program name); false with `*error` naming the fault.
    static bool parse(const std::vector<std::string>& arguments, DesktopOptions& options, std::string* error);
    static const char* usage();
};

}  // namespace desktop
