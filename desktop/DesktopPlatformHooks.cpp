/*
 * Connects the engine's message box, URL and quit requests to SDL and the director. install sets
 * three handlers that stay in Platform until uninstall puts empty ones in their place. The message
 * box handler keeps the raw window pointer, so uninstall has to come before the window is
 * destroyed.
 */
#include "desktop/DesktopPlatformHooks.h"

#include <SDL.h>

#include <cctype>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Platform.h"

namespace desktop {

using engine::LogLevel;
using engine::Platform;

namespace {

constexpr const char* kLogTag = "platform";
constexpr std::size_t kMaxURLLength = 4096;

void logMessage(const std::string& message, const std::string& title) {
    engine::Log::write(LogLevel::Info, kLogTag, "message box \"%s\": %s", title.c_str(), message.c_str());
}

}  // namespace

void DesktopPlatformHooks::install(SDL_Window* window, bool windowCanShowDialogs) {
    SDL_Window* owner = windowCanShowDialogs ? window : nullptr;  // non-owning
    Platform::setMessageBoxHandler([owner](const std::string& message, const std::string& title) {
        // A null owner short-circuits the test, so SDL is not asked for a dialog at all; a failed
        // dialog ends in the same log line.
        if (!owner ||
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), owner) != 0)
            logMessage(message, title);
    });
    Platform::setOpenURLHandler([](const std::string& url) {
        if (!isOpenableURL(url)) {
            engine::Log::write(LogLevel::Error, kLogTag, "not opening \"%s\": not a URL", url.c_str());
            return false;
        }
        if (SDL_OpenURL(url.c_str()) != 0) {
            engine::Log::write(LogLevel::Error, kLogTag, "cannot open \"%s\": %s", url.c_str(),
                               SDL_GetError());
            return false;
        }
        return true;
    });
    Platform::setQuitHandler([] { engine::Director::getInstance()->end(); });
}

void DesktopPlatformHooks::uninstall() {
    Platform::setMessageBoxHandler({});
    Platform::setOpenURLHandler({});
    Platform::setQuitHandler({});
}

bool DesktopPlatformHooks::isOpenableURL(const std::string& url) {
    if (url.empty() || url.size() > kMaxURLLength) return false;
    std::size_t colon = url.find(':');
    // Needs text on both sides of the first colon: ":80" and "https:" are both refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
    // The cast matters because isalpha is undefined for negative values, which a plain char may
    // hold.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // Covers the whole URL, not just the scheme. Comparing as unsigned lets bytes from 0x80 up, as
    // in UTF-8 text, pass; as signed chars they would be negative and count as control characters.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

}  // namespace desktop
