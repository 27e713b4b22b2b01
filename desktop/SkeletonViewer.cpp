/*
 * Turns command-line arguments into options, then shows one skeleton in a window until the run
 * ends. Parsing fills the options from left to right, then derives the atlas path and checks
 * combinations once everything is known. The run starts SDL, opens the window, attaches the
 * runner, loads the skeleton and only then hands a scene to the shared director. Each failure
 * prints one message to stderr and comes back as a non-zero exit status.
 */
#include "desktop/SkeletonViewer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "desktop/DesktopRunner.h"
#include "desktop/DesktopWindow.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace desktop {
namespace {

// Exit status for arguments that do not parse; a viewer that parsed but could not start or load
// returns kRunError instead.
constexpr int kUsageError = 2;
constexpr int kRunError = 1;

bool parseCount(const std::string& text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol leaves `end` at the first character it did not use, so "12a" is refused. Empty text
    // needs its own test, since there `end` already points at the terminator. Zero is accepted and
    // means no frame limit.
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFrame(const std::string& text, engine::Size& out) {
    int w = 0, h = 0;
    char x = 0;
    // All three parts must be read: "540x720" gives 540, 'x' and 720, while "540" yields one part
    // and fails. Each side must lie between 1 and the window's kMaxSide.
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w <= 0 || h <= 0 ||
        w > DesktopWindow::kMaxSide || h > DesktopWindow::kMaxSide)
        return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

std::string absolute(const std::string& path) {
    std::error_code failed;
    std::filesystem::path full = std::filesystem::absolute(path, failed);
    // When the path cannot be resolved, it is passed on as given, so the load reports the problem.
    return failed ? path : full.string();
}

}  // namespace

bool SkeletonViewer::isRequested(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), kOption) != args.end();
}

// `*error` is written only on failure, and `out` may by then hold the options read before the bad
// one. Options that are not given keep the values `out` came in with.
bool SkeletonViewer::parse(const std::vector<std::string>& args, SkeletonViewerOptions& out,
                           std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // The two flags are handled before the value check because they take none, so either may
        // be the last argument.
        if (option == "--bones" || option == "--bounds") {
            (option == "--bones" ? out.scene.showBones : out.scene.showBounds) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = "'" + option + "' needs a value";
            return false;
        }
        // Advancing `i` here consumes the value: in "--frames 60 --bones", 60 is read with
        // --frames and the loop goes on at --bones.
        const std::string& value = args[++i];
        if (option == kOption) {
            out.scene.skeletonFile = absolute(value);
        } else if (option == "--atlas") {
            out.scene.atlasFile = absolute(value);
        } else if (option == "--animation") {
            out.scene.animation = value;
        } else if (option == "--screenshot") {
            out.screenshotPath = value;
        } else if (option == "--frames") {
            if (!parseCount(value, out.frames)) {
                *error = "'--frames " + value + "' is not a count of frames";
                return false;
            }
        } else if (option == "--frame") {
            if (!parseFrame(value, out.frame)) {
                *error = "'--frame " + value + "' is not WxH in pixels";
                return false;
            }
        } else {
            *error = "unknown option '" + option + "'";
            return false;
        }
    }
    if (out.scene.skeletonFile.empty()) {
        *error = "'--skeleton' needs a skeleton file";
        return false;
    }
    // Done after the loop so that --atlas may come before or after --skeleton. By default
    // "/art/hero.json" gives "/art/hero.atlas".
    if (out.scene.atlasFile.empty()) {
        std::filesystem::path atlas(out.scene.skeletonFile);
        out.scene.atlasFile = atlas.replace_extension(".atlas").string();
    }
    if (!out.screenshotPath.empty() && out.frames == 0) {
        *error = "'--screenshot' needs '--frames N'";
        return false;
    }
    return true;
}

const char* SkeletonViewer::usage() {
    return "usage: brontail-desktop --skeleton FILE.json [--atlas FILE.atlas] [--animation NAME]\n"
           "                        [--bones] [--bounds] [--frame WxH] [--frames N [--screenshot FILE]]\n"
           "keys: Left/Right animation, Space pause, Enter step a frame, Up bones, Down bounds, Escape "
           "quit\n";
}

int SkeletonViewer::run(const SkeletonViewerOptions& options) {
    bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Only a run with a frame count falls back to the dummy driver, as it ends without a key
    // press. A driver named in SDL_VIDEODRIVER is left to decide. The hint has to be set before
    // the video subsystem starts.
    if (options.frames > 0 && !haveDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "brontail-desktop: SDL cannot start: %s\n", SDL_GetError());
        return kRunError;
    }
    // Stays an error on every path below unless the runner gets to run and returns its own status.
    // The inner block makes the runner, then the window, go away before SDL_Quit.
    int status = kRunError;
    {
        WindowSettings settings;
        settings.frame = options.frame;
        settings.title = "Brontail skeleton viewer";
        std::string error;
        std::unique_ptr<DesktopWindow> window = DesktopWindow::open(settings, &error);
        if (!window) {
            std::fprintf(stderr, "brontail-desktop: %s\n", error.c_str());
        } else if (!window->isOnScreen() && options.frames == 0 &&
                   std::getenv("SDL_VIDEODRIVER") == nullptr) {
            std::fprintf(stderr, "brontail-desktop: no display; use --frames N with --screenshot FILE\n");
        } else {
            DesktopRunner runner(*window);
            runner.attach();
            // A file that does not load is named at once (the scene shows only that it did not).
            std::string fault;
            if (!engine::skeleton::SkeletonDataCache::shared().load(options.scene.skeletonFile,
                                                                    options.scene.atlasFile, &fault)) {
                std::fprintf(stderr, "brontail-desktop: %s\n", fault.c_str());
            } else {
                engine::Director* director = engine::Director::getInstance();
                director->setDesignResolutionSize(options.frame.width, options.frame.height,
                                                  engine::ResolutionPolicy::SHOW_ALL);
                director->runWithScene(SkeletonViewerScene::create(options.scene));
                RunSettings run;
                run.frames = options.frames;
                // A counted run steps at a fixed rate, so frame N shows the same moment however
                // fast the machine is; an open-ended run does not.
                run.fixedStep = options.frames > 0;
                run.screenshotPath = options.screenshotPath;
                status = runner.run(run);
                // The director is shared and outlives this block, so it is reset while the runner
                // and window still exist.
                director->reset();
            }
        }
    }
    SDL_Quit();
    return status;
}

int SkeletonViewer::main(const std::vector<std::string>& args) {
    SkeletonViewerOptions options;
    std::string error;
    if (!parse(args, options, &error)) {
        std::fprintf(stderr, "brontail-desktop: %s\n\n%s", error.c_str(), usage());
        return kUsageError;
    }
    return run(options);
}

}  // namespace desktop
