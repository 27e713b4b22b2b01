/*
 * Saves run records as a CSV and has a Python script turn them into the report, in a child process
 * that write waits for. The steps build on each other (folder, CSV, script), and the first that
 * fails sets the error text and ends the call with false.
 */
#include "tools/sim/BalanceReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace sim {

namespace {

constexpr const char* kScriptName = "balance_report.py";
// Debian's own interpreter, the one Debian's matplotlib is installed for (another python3
// earlier on the PATH may not have it).
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

BalanceReport::BalanceReport(std::string folder, std::string upgradePrices)
    : _folder(std::move(folder)), _upgradePrices(std::move(upgradePrices)) {}

std::string BalanceReport::scriptPath() {
    if (const char* given = std::getenv("BRONTAIL_REPORT_SCRIPT")) return given;
    std::error_code failed;
    // On Linux this link names the running program's file; if it cannot be read, the bare script
    // name is left, relative to the working directory.
    fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(kScriptName) : (program.parent_path() / kScriptName).string();
}

bool BalanceReport::write(const std::vector<RunRecord>& records, double minutes, std::string& error) const {
    std::error_code failed;
    fs::create_directories(_folder, failed);
    if (failed) {
        error = "cannot make the folder " + _folder + ": " + failed.message();
        return false;
    }
    const std::string csv = _folder + "/runs.csv";
    {
        // The stream ends with this block, so rows still in its buffer are flushed before the
        // script starts.
        std::ofstream out(csv);
        out << kCsvHeader << '\n';
        for (const RunRecord& r : records) out << csvRow(r) << '\n';
        if (!out) {
            error = "cannot write " + csv;
            return false;
        }
    }
    const std::string script = scriptPath(), limit = std::to_string(minutes);
    pid_t pid = fork();
    if (pid == 0) {
        execl(kPython, kPython, script.c_str(), csv.c_str(), _folder.c_str(), _upgradePrices.c_str(),
              limit.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails: _exit skips flushing the buffers copied from the parent,
        // and 127 fails the check below.
        _exit(127);
    }
    int status = 0;
    // A failed fork is tested first, because waitpid would take its -1 to mean any child.
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the plotting script " + script + " failed (is python3-matplotlib installed?)";
        return false;
    }
    return true;
}

}  // namespace sim
