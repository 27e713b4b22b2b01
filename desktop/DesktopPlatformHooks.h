// DesktopPlatformHooks: the engine's platform hooks (Platform.h) on the desktop.
//
// - Message box: SDL_ShowSimpleMessageBox over the window. Without a window that can show
//   dialogs (none open, or SDL's dummy/offscreen drivers, whose windows are not on a screen)
//   or when SDL cannot show it, the message goes to the log instead, so a headless run never
//   blocks on a dialog nobody can close.
// - Open URL: SDL_OpenURL (the desktop's browser; no shell is involved). Only a URL with a
//   scheme ("https:", "mailto:" ...) and without spaces or control characters is handed on;
//   anything else answers false and is logged.
// - Quit: ends the frame loop (Director::end()).
// `install` replaces the handlers, `uninstall` removes them (before the window goes).
#pragma once

#include <string>

struct SDL_Window;

namespace desktop {

class DesktopPlatformHooks {
public:
    // Installs the handlers; `window` is not owned (null: message boxes go to the log).
    static void install(SDL_Window* window, bool windowCanShowDialogs);
    static void uninstall();

    // True for a URL the hooks hand to the browser.
    static bool isOpenableURL(const std::string& url);
};

}  // namespace desktop
