/*
 * Starts the opener as a child process, or prints the target when that cannot be done. Child ids
 * stay in one list for the whole process, swept at the start of each open.
 */
#include "desktop/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace desktop {

namespace {

// Openers started and not yet reaped; each open reaps the ones that have ended.
std::vector<pid_t>& children() {
    static std::vector<pid_t> started;
    return started;
}

void reapEnded() {
    std::vector<pid_t>& started = children();
    // With WNOHANG, waitpid returns 0 only while the child still runs; an ended child or an error
    // both drop the entry.
    std::erase_if(started, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool SystemOpener::available() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        std::string candidate = folder + "/" + kOpener;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool SystemOpener::open(const std::string& what, const std::string& target) {
    reapEnded();
    // Checked first because posix_spawnp may report success even when the child then fails to find
    // the program.
    if (available()) {
        // The argument array takes non-const pointers, hence the writable copies.
        std::string opener = kOpener;
        std::string argument = target;
        char* arguments[] = {opener.data(), argument.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ) == 0) {
            children().push_back(child);
            return true;
        }
    }
    std::printf("brontail-desktop: %s: %s\n", what.c_str(), target.c_str());
    std::fflush(stdout);
    return false;
}

}  // namespace desktop
