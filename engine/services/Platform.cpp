/*
 * Notes each platform request in a bounded list, then passes it to the handler installed for it,
 * if there is one. With no handler the request is still recorded, so calls can be checked without
 * a real platform behind them. Handlers and list share one static state; clearing the list leaves
 * the handlers in place.
 */
#include "engine/services/Platform.h"

namespace engine {

namespace {

constexpr std::size_t kMaxRecordedCalls = 1000;

struct PlatformState {
    std::vector<PlatformCall> calls;
    Platform::MessageBoxHandler messageBox;
    Platform::OpenURLHandler openURL;
    Platform::QuitHandler quit;
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

void record(const char* name, const std::string& first = "", const std::string& second = "") {
    std::vector<PlatformCall>& calls = state().calls;
    // Drops the oldest call first, so after 1001 calls the list holds numbers 2 to 1001.
    if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin());
    calls.push_back({name, first, second});
}

}  // namespace

void Platform::messageBox(const std::string& message, const std::string& title) {
    record("messageBox", message, title);
    if (state().messageBox) state().messageBox(message, title);
}

bool Platform::openURL(const std::string& url) {
    record("openURL", url);
    // False also covers having no handler installed.
    return state().openURL ? state().openURL(url) : false;
}

void Platform::quit() {
    record("quit");
    // A copy: the handler may install another one while it runs.
    QuitHandler handler = state().quit;
    if (handler) handler();
}

void Platform::setMessageBoxHandler(MessageBoxHandler handler) { state().messageBox = std::move(handler); }
void Platform::setOpenURLHandler(OpenURLHandler handler) { state().openURL = std::move(handler); }
void Platform::setQuitHandler(QuitHandler handler) { state().quit = std::move(handler); }

const std::vector<PlatformCall>& Platform::calls() { return state().calls; }
void Platform::clearCalls() { state().calls.clear(); }

}  // namespace engine
