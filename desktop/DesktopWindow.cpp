/*
 * Opens the SDL window and picks the renderer that draws in it, falling back from hardware with
 * vsync to hardware without it to software. Before this process starts its own video, a forked
 * child may be asked whether OpenGL runs on the CPU, and its exit status decides whether hardware
 * is tried at all. The GL ES path is separate and has no fallback. Once the video subsystem is up,
 * the window object owns it together with the handles, so a failed opening is undone by the
 * destructor.
 */
#include "desktop/DesktopWindow.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace desktop {

namespace {

bool isScreenlessDriver(const char* driver) {
    // A null name, as when no driver hint is set, counts as a driver with a screen.
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Names in an OpenGL renderer string that tell a rasteriser running on the CPU.
constexpr const char* kCpuRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without including OpenGL's headers
// The probe's exit statuses.
constexpr int kProbeGpu = 0;
constexpr int kProbeCpu = 1;
constexpr int kProbeFailed = 2;

// Whether the system's OpenGL rasterises on the CPU. Asked in a child process: loading the
// library in this one would leave its code and threads here whatever renderer is used after.
bool openGlRasterisesOnCpu() {
    // Any failure here (no fork, no video, no context, a child killed by a signal) answers false.
    // Hardware is then still tried, and `open` has its own fallback if that fails.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        int answer = kProbeFailed;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // The renderer string can only be read with a current context, and a context needs a
            // window; a hidden one of a single pixel is enough. Creating the context also makes it
            // current.
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const char* name =
                context && getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
            // A readable name counts as a GPU until one of the known rasterisers is found in it.
            // The match is by substring, since the name usually carries more text, as in "llvmpipe
            // (LLVM ...)".
            if (name) answer = kProbeGpu;
            for (const char* rasteriser : kCpuRasterisers)
                if (name && std::strstr(name, rasteriser)) answer = kProbeCpu;
        }
        _exit(answer);  // no cleanup: the parent owns everything this child inherited
    }
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay unreaped and its
    // answer would be lost. If the wait fails for another reason, `status` stays 0, which reads as
    // `kProbeGpu`.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == kProbeCpu;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowSettings& settings, std::string* error) {
    // Rounded before the check, so the limits apply to the size really requested of SDL: 431.6
    // becomes 432, and 0.4 becomes 0 and is refused.
    int width = static_cast<int>(std::lround(settings.frame.width));
    int height = static_cast<int>(std::lround(settings.frame.height));
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        if (error)
            *error =
                "a window of " + std::to_string(width) + "x" + std::to_string(height) + " is not possible";
        return nullptr;
    }
    // Asked before this process starts its own video: the child must not share its connection.
    bool hardware = !settings.gles && !settings.softwareRenderer &&
                    !isScreenlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER)) && !openGlRasterisesOnCpu();
    // A failure here returns before any window object exists, so the destructor does not quit a
    // subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video (") + SDL_GetError() + ")";
        return nullptr;
    }
    // From here on each early return destroys `result`, which releases whatever was created so
    // far. The constructor is private, so `std::make_unique` cannot be used.
    std::unique_ptr<DesktopWindow> result(new DesktopWindow());
    // Asked again now that SDL has chosen: the hint may have been unset while the driver in use
    // still has no screen.
    result->_onScreen = !isScreenlessDriver(SDL_GetCurrentVideoDriver());
    // SDL applies this hint when a texture is created, so it is set before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (settings.gles) return result->openGles(settings, error) ? std::move(result) : nullptr;
    if (!result->createWindow(settings, error)) return nullptr;  // the destructor gives the video back
    hardware = hardware && result->_onScreen;
    // Without it SDL would show the software renderer's pixels through an OpenGL texture.
    if (!hardware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Each attempt runs only if the one before left no renderer. Asking for vsync can make the
    // creation fail, so hardware is tried once more without it before software.
    if (hardware)
        result->_renderer =
            SDL_CreateRenderer(result->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!result->_renderer && hardware)
        result->_renderer = SDL_CreateRenderer(result->_window, -1, SDL_RENDERER_ACCELERATED);
    if (!result->_renderer)
        result->_renderer = SDL_CreateRenderer(result->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!result->_renderer) {
        if (error) *error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    return result;
}

bool DesktopWindow::createWindow(const WindowSettings& settings, std::string* error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(settings.frame.width)),
                               static_cast<int>(std::lround(settings.frame.height)), flags);
    if (!_window && error) *error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return _window != nullptr;
}

bool DesktopWindow::openGles(const WindowSettings& settings, std::string* error) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(settings.frame.width)),
                               static_cast<int>(std::lround(settings.frame.height)), flags);
    if (_window)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The hint is global to SDL; clearing it keeps it from steering renderers created later.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    // The driver hint is only a preference, so SDL may have created another renderer. Its name is
    // checked, and a different one counts as a failure.
    SDL_RendererInfo info{};
    if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 ||
        std::strcmp(info.name, "opengles2") != 0) {
        if (error) *error = std::string("no OpenGL ES 2 context in the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(_window, SDL_GL_GetCurrentContext());
    _gles = true;
    return true;
}

// A failed query answers false, which makes the runner pace itself by sleeping.
bool DesktopWindow::hasVsync() const {
    SDL_RendererInfo info{};
    // SDL's software renderer may claim vsync, but its present never waits for the screen.
    return SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

std::string DesktopWindow::getRendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "";
}

// The renderer belongs to the window and goes first; the subsystem is given back last. Either
// handle may be null after an opening that failed halfway.
DesktopWindow::~DesktopWindow() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Size DesktopWindow::getWindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Size DesktopWindow::getOutputSize() const {
    int width = 0;
    int height = 0;
    // When the renderer cannot tell its size, the window's is used; the two agree as long as
    // high-density scaling is off.
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return getWindowSize();
    return {static_cast<float>(width), static_cast<float>(height)};
}

unsigned DesktopWindow::getWindowId() const { return SDL_GetWindowID(_window); }

}  // namespace desktop
