// SystemOpener: hands an address or a file to the desktop's own opener (xdg-open), or prints it.
//
// `open` starts xdg-open on `target` as a child process (no shell: the target is one argument,
// whatever it holds) and does not wait for it; ended openers are reaped at the next open. When no
// xdg-open is on PATH, or it cannot be started, the target is printed on standard output as
// "brontail-desktop: <what>: <target>" so the player still sees it. Main thread only.
#pragma once

#include <string>

namespace desktop {

class SystemOpener {
public:
    static constexpr const char* kOpener = "xdg-open";

    // True when the opener was started, false when the target was printed instead.
    static bool open(const std::string& what, const std::string& target);
    // Whether an opener is on PATH.
    static bool available();
};

}  // namespace desktop
