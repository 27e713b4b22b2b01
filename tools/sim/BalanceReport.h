// BalanceReport: the designers' report of a set of runs: a Markdown page with PNG charts.
//
// `write` puts the runs' CSV ("runs.csv") into the report folder and has the plotting script
// (balance_report.py, matplotlib from Debian) draw the charts and write "report.md" from that
// CSV and the shop's upgrade prices: the score distribution per player kind, deaths by cause
// and by pattern level, hearts earned a minute against the upgrade prices (runs to buy each
// level), the share of runs reaching Medium and Hard, power-up frequency, and the revive
// economy. The charts are never drawn here: the script is the one place that knows them.
#pragma once

#include <string>
#include <vector>

#include "tools/sim/RunRecord.h"

namespace sim {

class BalanceReport {
public:
    BalanceReport(std::string folder, std::string upgradePrices);

    // False with `error` set when the folder, the CSV or the script fails.
    bool write(const std::vector<RunRecord>& records, double minutes, std::string& error) const;
    std::string markdownPath() const { return _folder + "/report.md"; }
    // The plotting script: BRONTAIL_REPORT_SCRIPT, else next to the program.
    static std::string scriptPath();

private:
    std::string _folder;
    std::string _upgradePrices;
};

}  // namespace sim
