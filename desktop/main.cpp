// brontail-desktop: the game in a desktop window.
//
// Boots the game exactly as the device's launch does (the native entry point makes the
// application object, then the engine launches it), with the desktop backend in place of the
// phone: an SDL window as the drawing surface, mouse and keyboard as touches and the Back key,
// SDL_mixer for sound. Options: DesktopOptions.h (--help). With --frames N the run stops after
// N frames stepped at a fixed rate (and --screenshot FILE writes the last one); without a
// display such a run draws on SDL's dummy video driver, and an endless run is refused.
// The game, its Java side, --record and --replay: DesktopGame.
// With --skeleton FILE.json it is the skeleton viewer instead (SkeletonViewer.h).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/DesktopGame.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SkeletonViewer.h"
#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/services/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;
constexpr int kRunError = 1;
constexpr const char* kAssetsFolderName = "assets";
// How far up from the program's folder the build's assets folder is looked for
// (<build>/desktop/brontail-desktop -> <build>/assets).
constexpr int kAssetsSearchDepth = 3;

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The build's assets folder: the first "assets" folder in the program's folder or above it.
std::string findBuiltAssets() {
    std::error_code failed;
    fs::path folder = fs::read_symlink("/proc/self/exe", failed).parent_path();
    for (int depth = 0; !failed && depth < kAssetsSearchDepth && !folder.empty(); ++depth) {
        std::error_code absent;  // a folder without assets is no failure of the search
        if (fs::is_directory(folder / kAssetsFolderName, absent))
            return (folder / kAssetsFolderName).string();
        folder = folder.parent_path();
    }
    return {};
}

// A replay's fresh installation: a temporary folder, removed with this object.
class TemporaryDataFolder {
public:
    bool make(std::string* error) {
        std::string pattern = (fs::temp_directory_path() / "brontail-replay-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            *error = "cannot make a temporary data folder for the replay";
            return false;
        }
        _path = pattern;
        return true;
    }
    ~TemporaryDataFolder() {
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Content and data folders; false (and `*error`) when a named folder is unusable.
bool prepareFolders(const desktop::DesktopOptions& options, std::string* error) {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::error_code failed;
    if (!options.assetsFolder.empty()) {
        if (!fs::is_directory(options.assetsFolder, failed)) {
            *error = "the assets folder '" + options.assetsFolder + "' does not exist";
            return false;
        }
        files.setResourceRoot(withSlash(options.assetsFolder));
    } else if (std::string built = findBuiltAssets(); !built.empty()) {
        files.setDefaultResourceRoot(withSlash(built));  // BRONTAIL_ASSETS still wins
    }
    if (!options.dataFolder.empty()) {
        fs::create_directories(options.dataFolder, failed);
        if (!fs::is_directory(options.dataFolder, failed)) {
            *error = "the data folder '" + options.dataFolder + "' is not a folder and cannot be made";
            return false;
        }
        files.setWritablePath(withSlash(options.dataFolder));
    }
    return true;
}

// A bounded run on a machine without a display draws on SDL's dummy driver.
void chooseVideoDriver(const desktop::DesktopOptions& options) {
    bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (options.frames > 0 && !haveDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

// Runs the game in `window` until it ends; the program's exit status.
int playGame(desktop::DesktopWindow& window, const desktop::DesktopOptions& options) {
    desktop::DesktopGame game(window, options, std::cout);
    std::string error;
    if (!game.openSession(error)) {
        std::fprintf(stderr, "brontail-desktop: %s\n", error.c_str());
        return kUsageError;
    }
    if (!game.launch()) {
        std::fprintf(stderr, "brontail-desktop: the game did not finish launching\n");
        return kRunError;
    }
    int status = game.run();
    game.finish();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.flush();  // what the last frame still holds back
    if (store.unsavedChanges() > 0) {
        std::fprintf(stderr, "brontail-desktop: %d change(s) to the settings were not saved to %s\n",
                     store.unsavedChanges(), store.getFilePath().c_str());
        return kRunError;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The artists' skeleton viewer has its own options (SkeletonViewer.h).
    if (desktop::SkeletonViewer::isRequested(std::vector<std::string>(argv + 1, argv + argc)))
        return desktop::SkeletonViewer::main(std::vector<std::string>(argv + 1, argv + argc));
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::DesktopOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
        std::fprintf(stderr, "brontail-desktop: %s\n\n%s", error.c_str(), desktop::DesktopOptions::usage());
        return kUsageError;
    }
    if (options.help) {
        std::fputs(desktop::DesktopOptions::usage(), stdout);
        std::fputs("\nWith --skeleton it is the skeleton viewer instead:\n", stdout);
        std::fputs(desktop::SkeletonViewer::usage(), stdout);
        return 0;
    }
    // Quiet but for the warnings and errors, unless asked for the whole log.
    engine::Log::setEchoLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    TemporaryDataFolder replayData;
    if (!options.replayPath.empty() && options.dataFolder.empty()) {
        if (!replayData.make(&error)) {
            std::fprintf(stderr, "brontail-desktop: %s\n", error.c_str());
            return kRunError;
        }
        options.dataFolder = replayData.path();
    }
    if (!prepareFolders(options, &error)) {
        std::fprintf(stderr, "brontail-desktop: %s\n", error.c_str());
        return kUsageError;
    }
    chooseVideoDriver(options);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "brontail-desktop: SDL cannot start: %s\n", SDL_GetError());
        return kRunError;
    }

    int status = kRunError;
    {
        desktop::WindowSettings settings;
        settings.frame = options.frame;
        settings.gles = options.gles;
        std::unique_ptr<desktop::DesktopWindow> window = desktop::DesktopWindow::open(settings, &error);
        if (!window) {
            std::fprintf(stderr, "brontail-desktop: %s\n", error.c_str());
        } else if (!window->isOnScreen() && options.frames == 0 &&
                   std::getenv("SDL_VIDEODRIVER") == nullptr) {
            // SDL fell back to a window on no screen: an endless run could be neither seen nor stopped.
            std::fprintf(stderr,
                         "brontail-desktop: no display; use --frames N (with --screenshot FILE), "
                         "or the headless driver\n");
        } else {
            status = playGame(*window, options);
        }
    }
    SDL_Quit();
    return status;
}
