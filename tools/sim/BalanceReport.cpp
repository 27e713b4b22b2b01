#include "tools/sim/BalanceReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run/QZGameManager.h"
#include "run/QZPatternFile.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

constexpr const char* kScriptName = "balance_report.py";
// Debian's own interpreter, the one Debian's matplotlib is installed for (another python3
// earlier on the PATH may not have it).
constexpr const char* kPython = "/usr/bin/python3";
// Scores searched for the levels' beginnings.
constexpr int kHighestScoreSearched = 1 << 24;

// The place of `level` in the game's order of levels.
int rankOf(const std::string& level) {
    const auto& levels = QZPatternFile::kLevels;
    return static_cast<int>(std::find(levels.begin(), levels.end(), level) - levels.begin());
}

// The lowest score at which the game plays `level` or a later one (the levels follow each
// other as the score grows); kHighestScoreSearched when it never does.
int levelStart(const char* level) {
    const int wanted = rankOf(level);
    int low = 0;
    int high = kHighestScoreSearched;
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (rankOf(QZGameManager::patternLevelForScore(middle)) >= wanted)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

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
        std::ofstream out(csv);
        out << kCsvHeader << '\n';
        for (const RunRecord& r : records) out << csvRow(r) << '\n';
        if (!out) {
            error = "cannot write " + csv;
            return false;
        }
    }
    const std::string script = scriptPath(), limit = std::to_string(minutes);
    const std::string mediumFrom = std::to_string(levelStart(QZPatternFile::kLevels[1]));
    const std::string hardFrom = std::to_string(levelStart(QZPatternFile::kLevels[2]));
    pid_t pid = fork();
    if (pid == 0) {
        execl(kPython, kPython, script.c_str(), csv.c_str(), _folder.c_str(), _upgradePrices.c_str(),
              limit.c_str(), mediumFrom.c_str(), hardFrom.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the plotting script " + script + " failed (is python3-matplotlib installed?)";
        return false;
    }
    return true;
}

}  // namespace sim
