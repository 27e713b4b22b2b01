// SkeletonViewer: `brontail-desktop --skeleton FILE.json [...]`, one skeleton in a window.
//
//   --skeleton FILE.json   the skeleton file (required; a path as the shell gives it)
//   --atlas FILE.atlas     its atlas (default: the skeleton's path with ".atlas")
//   --animation NAME       the animation to start with (default: the first by name)
//   --bones, --bounds      start with the bones / the bounds shown
//   --frame WxH            window pixels (default kDefaultFrame)
//   --frames N             stop after N frames stepped at a fixed rate ...
//   --screenshot FILE      ... and write the last one as a PNG (SDL's dummy driver without
//                          a display)
// The design resolution is the window's frame (SHOW_ALL). Keys: SkeletonViewerScene.h.
// The player program hands its arguments here when they name --skeleton.
#pragma once

#include <string>
#include <vector>

#include "desktop/SkeletonViewerScene.h"
#include "engine/base/Geometry.h"

namespace desktop {

struct SkeletonViewerOptions {
    SkeletonViewerSettings scene;
    engine::Size frame{540.0f, 720.0f};
    int frames = 0;
    std::string screenshotPath;
};

class SkeletonViewer {
public:
    static constexpr const char* kOption = "--skeleton";

    // True when the arguments ask for the viewer.
    static bool isRequested(const std::vector<std::string>& args);
    // False with `*error` for an unknown option, a missing value or a bad number.
    static bool parse(const std::vector<std::string>& args, SkeletonViewerOptions& out, std::string* error);
    static const char* usage();
    // Opens the window and plays; the process exit status.
    static int run(const SkeletonViewerOptions& options);
    // The player program's hook: parses, runs, reports.
    static int main(const std::vector<std::string>& args);
};

}  // namespace desktop
