// BalanceReport: the designers' report of a set of runs: a Markdown page with PNG charts.
//
// `write` puts the runs' CSV ("runs.csv") into the report folder and has the plotting script
// (balance_report.py, matplotlib from Debian) draw the charts and write "report.md" from that
// CSV and the shop's upgrade prices: the score distribution per player kind, deaths by cause
// and by pattern level, hearts earned a minute against the upgrade prices (runs to buy each
// level), how far runs get against the scores where Medium and Hard begin (found from the
// game's own rule and handed to the script), power-up frequency, and the revive economy (on a
// scale that shows a few hearts spent beside many earned), each answered in a line of the
// page. The charts are never drawn here: the script is the one place that knows them.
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
