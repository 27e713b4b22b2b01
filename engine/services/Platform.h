// Platform: the hooks the game asks of the device — a native message box, opening a URL, quitting.
//
// Every call is recorded (tests and the headless driver read the record), then handed to the
// handler the platform installed: the desktop shows the message box and opens the browser;
// quitting ends the program's loop. Without a handler a message box is only recorded, a URL is
// not opened (openURL answers false) and quit does nothing more than being recorded.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One platform call: `name` is the method, `first` and `second` its arguments.
struct PlatformCall {
    std::string name;
    std::string first;
    std::string second;
};

class Platform {
public:
    using MessageBoxHandler = std::function<void(const std::string& message, const std::string& title)>;
    using OpenURLHandler = std::function<bool(const std::string& url)>;
    using QuitHandler = std::function<void()>;

    static void messageBox(const std::string& message, const std::string& title);
    // True when the URL was handed to something that opens it.
    static bool openURL(const std::string& url);
    static void quit();

    // Installs (or, with an empty function, removes) the platform's handlers.
    static void setMessageBoxHandler(MessageBoxHandler handler);
    static void setOpenURLHandler(OpenURLHandler handler);
    static void setQuitHandler(QuitHandler handler);

    // The recorded calls, oldest first (at most the last 1,000).
    static const std::vector<PlatformCall>& calls();
    static void clearCalls();
};

}  // namespace engine
