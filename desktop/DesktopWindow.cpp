#include "desktop/DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace desktop {

namespace {

bool isScreenlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowSettings& settings, std::string* error) {
    int width = static_cast<int>(std::lround(settings.frame.width));
    int height = static_cast<int>(std::lround(settings.frame.height));
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        if (error)
            *error =
                "a window of " + std::to_string(width) + "x" + std::to_string(height) + " is not possible";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> result(new DesktopWindow());
    result->_onScreen = !isScreenlessDriver(SDL_GetCurrentVideoDriver());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    result->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags);
    if (!result->_window) {
        if (error) *error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;  // the destructor gives the video subsystem back
    }
    if (!settings.softwareRenderer) result->_renderer = SDL_CreateRenderer(result->_window, -1, 0);
    if (!result->_renderer)
        result->_renderer = SDL_CreateRenderer(result->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!result->_renderer) {
        if (error) *error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    return result;
}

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
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return getWindowSize();
    return {static_cast<float>(width), static_cast<float>(height)};
}

unsigned DesktopWindow::getWindowId() const { return SDL_GetWindowID(_window); }

}  // namespace desktop
