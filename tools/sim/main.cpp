// brontail-sim: seeded runs played by machine players, the pattern fairness check and the
// balance report.
//
//   brontail-sim [--runs N] [--minutes M] [--players LIST] [--seed S] [--jobs J] [--revive]
//                [--data DIR] [--assets DIR] [--csv FILE]
//   brontail-sim --fairness [PATTERN_FILE] [--replays DIR] [--jobs J]
//   brontail-sim --report DIR [--from-csv FILE] [run options]
// Runs: N runs for each player of LIST (autopilot,naive,random; default autopilot), seeds
// S, S+1, ...; one CSV row a run to FILE (default standard output), the summary on standard
// error. Fairness: exit status 0 when every screen can be survived, 1 when some cannot (each
// named with its replay), 2 for a malformed file or a bad command line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sim/BalanceReport.h"
#include "tools/sim/FairnessCheck.h"
#include "tools/sim/RunRecord.h"
#include "tools/sim/RunSummary.h"
#include "tools/sim/SimRun.h"
#include "tools/sim/WorkerPool.h"

namespace fs = std::filesystem;

namespace {

// The parsed command line. An empty string means the option was not given, and 0 jobs leaves the
// number of processes to the pool.
struct Options {
    long runs = 100;
    double minutes = 5.0;
    std::vector<sim::PlayerKind> players{sim::PlayerKind::Autopilot};
    uint64_t seed = 1;
    unsigned jobs = 0;
    bool revive = false;
    std::string data, assets, csv, replays, reportDir, fromCsv;
    bool fairness = false;
    bool help = false;
    std::string patternFile;
};

const char* kUsage =
    "usage: brontail-sim [--runs N] [--minutes M] [--players autopilot,naive,random] [--seed S] [--jobs J]\n"
    "                    [--revive] [--data DIR] [--assets DIR] [--csv FILE]\n"
    "       brontail-sim --fairness [PATTERN_FILE] [--replays DIR] [--jobs J] [--assets DIR]\n"
    "       brontail-sim --report DIR [--from-csv FILE] [run options]\n";

const char* kHelp =
    "\n"
    "Runs seeded runs of the game headless, one process per run, and prints a summary.\n"
    "  --runs N         runs per player (default 100), seeds S, S+1, ...\n"
    "  --minutes M      simulated minutes a run may last at most (default 5)\n"
    "  --players LIST   autopilot (default), naive (taps at a fixed rhythm), random\n"
    "  --seed S         the first seed (default 1)\n"
    "  --jobs J         processes at once (default: one per core)\n"
    "  --revive         revive with hearts when the run offers it\n"
    "  --data DIR       start each run from a copy of this settings folder (else a fresh install)\n"
    "  --assets DIR     the content folder (default: BRONTAIL_ASSETS, else the build's)\n"
    "  --csv FILE       one row per run\n"
    "  --fairness [F]   every pattern of F (default: the shipped file) from each wall at five\n"
    "                   speeds; exit 1 when a screen cannot be survived, 2 when F is malformed\n"
    "  --replays DIR    where --fairness writes a driver replay of each unfair screen\n"
    "  --report DIR     charts and report.md over the runs (or over --from-csv FILE)\n"
    "  --help           this text\n";

// The build's assets folder: <build>/tools/sim/brontail-sim -> <build>/assets.
std::string builtAssets() {
    // The link /proc/self/exe names the running program on Linux whatever the current folder is.
    // If it cannot be read the result is empty, which foldersExist lets through as "not given".
    std::error_code failed;
    fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : (program.parent_path().parent_path().parent_path() / "assets").string();
}

// Stops at the first bad argument with `error` set, leaving `o` partly filled, so callers must not
// use it after a false. An option given twice keeps its last value.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. Whatever follows is accepted, even text that starts with a dash.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // A finite number from `low` to `high` (a whole one when `whole`); NaN and infinities
        // fail every comparison, so they are refused by name.
        auto number = [&](double low, double high, bool whole, double& into) {
            std::string text;
            if (!value(text)) return false;
            char* end = nullptr;
            into = std::strtod(text.c_str(), &end);
            // `end` must have moved and must stand at the end of the text: "" fails the first test
            // and "12x" the second, while "1e3" passes as 1000.
            if (end == text.c_str() || *end != '\0' || !std::isfinite(into) || into < low || into > high ||
                (whole && into != std::floor(into))) {
                char range[96];
                std::snprintf(range, sizeof range, "%s from %.15g to %.15g",
                              whole ? "a whole number" : "a number", low, high);
                // "--runs 2.5" gives: --runs must be a whole number from 1 to 10000000: '2.5'.
                error = arg + " must be " + range + ": '" + text + "'";
                return false;
            }
            return true;
        };
        double n = 0;
        std::string text;
        if (arg == "--runs") {
            if (!number(1, 1e7, true, n)) return false;
            o.runs = static_cast<long>(n);
        } else if (arg == "--minutes") {
            if (!number(0.01, 600, false, o.minutes)) return false;
        } else if (arg == "--seed") {
            // The upper limit stays below 2^53, about 9.007e15, so a double holds each whole
            // number in the range exactly and the cast to uint64_t changes nothing.
            if (!number(0, 1e15, true, n)) return false;
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--jobs") {
            if (!number(0, 1024, true, n)) return false;
            o.jobs = static_cast<unsigned>(n);
        } else if (arg == "--players") {
            if (!value(text)) return false;
            // The list replaces the default autopilot, and an earlier --players too, instead of
            // adding to it.
            o.players.clear();
            std::istringstream names(text);
            std::string name;
            while (std::getline(names, name, ',')) {
                sim::PlayerKind kind;
                if (!sim::SimPlayer::kindNamed(name, kind)) {
                    error = "no player is named '" + name + "' (autopilot, naive, random)";
                    return false;
                }
                // Names keep their order and repeats: "naive,naive" plays the same seeds twice.
                o.players.push_back(kind);
            }
        } else if (arg == "--revive") {
            o.revive = true;
        } else if (arg == "--data") {
            if (!value(o.data)) return false;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return false;
        } else if (arg == "--csv") {
            if (!value(o.csv)) return false;
        } else if (arg == "--replays") {
            if (!value(o.replays)) return false;
        } else if (arg == "--report") {
            if (!value(o.reportDir)) return false;
        } else if (arg == "--from-csv") {
            if (!value(o.fromCsv)) return false;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--fairness") {
            o.fairness = true;
            // The file is optional, so the next argument is taken only when it does not start with
            // a dash: in "--fairness --jobs 4" the file stays empty and main fills in the default.
            if (i + 1 < argc && argv[i + 1][0] != '-') o.patternFile = argv[++i];
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

// The folders a run reads exist, or `error` names the one that does not.
bool foldersExist(const Options& o, std::string& error) {
    std::error_code failed;
    // The pairs hold pointers to the strings in `o`, so no path is copied. An empty path counts as
    // not given, and a folder that cannot be examined is reported like one that does not exist.
    for (const auto& [option, folder] : {std::pair{"--data", &o.data}, std::pair{"--assets", &o.assets}}) {
        if (folder->empty() || fs::is_directory(*folder, failed)) continue;
        error = std::string(option) + " '" + *folder + "' is not a folder";
        return false;
    }
    return true;
}

// The runs' records; `failed` counts the runs that could not be played (each named on
// standard error).
std::vector<sim::RunRecord> simulate(const Options& o, std::size_t& failed) {
    // One flat list of jobs lets a single index name both player and seed, in the child that plays
    // the run and again when its answer is read.
    struct Job {
        sim::PlayerKind player;
        uint64_t seed;
    };
    std::vector<Job> jobs;
    // Every player gets the same seeds, so their runs can be compared. Two players, 3 runs and
    // seed 10 make jobs 0 to 2 with seeds 10, 11, 12 for the first player and jobs 3 to 5 with the
    // same seeds for the second.
    for (sim::PlayerKind player : o.players)
        for (long i = 0; i < o.runs; ++i) jobs.push_back(Job{player, o.seed + static_cast<uint64_t>(i)});
    sim::WorkerPool pool(o.jobs);
    auto rows = pool.run(
        jobs.size(),
        [&](std::size_t index) {
            // This body runs in a forked child, so changes to captured variables would not reach
            // the parent; the returned text is the only way back.
            sim::RunConfig config;
            config.seed = jobs[index].seed;
            config.player = jobs[index].player;
            config.minutes = o.minutes;
            config.revive = o.revive;
            config.dataFolder = o.data;
            config.assetsFolder = o.assets;
            sim::RunResult result;
            std::string error;
            // A failure travels in the same string as a row would. The "error " in front is there
            // to make parseCsvRow refuse it in the parent, where the whole text is then printed.
            if (!sim::playRun(config, result, error)) return "error " + error;
            return sim::csvRow(result.record);
        },
        [](std::size_t, const std::string& why) { return "error " + why; });
    std::vector<sim::RunRecord> records;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sim::RunRecord record;
        std::string error;
        // The answers come in job order, so `i` also finds the player and seed of a failed run.
        if (!sim::parseCsvRow(rows[i], record, error)) {
            std::cerr << "brontail-sim: run " << i << " (" << sim::SimPlayer::nameOf(jobs[i].player)
                      << ", seed " << jobs[i].seed << ") failed: " << rows[i] << '\n';
            // Only ever added to, so the caller must start it at zero.
            ++failed;
            continue;
        }
        records.push_back(record);
    }
    return records;
}

void writeCsv(std::ostream& out, const std::vector<sim::RunRecord>& records) {
    out << sim::kCsvHeader << '\n';
    for (const sim::RunRecord& r : records) out << sim::csvRow(r) << '\n';
}

}  // namespace

// Parses, checks the folders, then takes one of two ways: the fairness check, which returns its
// own status, or a set of records, played or read from a file, that is summarized and ends as a
// report or as CSV.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << "brontail-sim: " << error << '\n' << kUsage;
        return 2;
    }
    // Looked at after parsing, so a bad argument elsewhere on the line still gives status 2, but
    // before the folder check, so help needs no assets.
    if (o.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    // A folder from --assets wins over both others. The build's folder is filled in before the
    // check below, so a missing one is reported there, under the name --assets.
    if (o.assets.empty() && std::getenv("BRONTAIL_ASSETS") == nullptr) o.assets = builtAssets();
    if (!foldersExist(o, error)) {
        std::cerr << "brontail-sim: " << error << '\n';
        return 2;
    }
    // Comes first, so with --fairness the options for runs, reports and CSV have no effect apart
    // from the seed, jobs and assets passed on here.
    if (o.fairness) {
        sim::FairnessOptions f;
        f.patternFile = o.patternFile.empty() ? o.assets + "/Plist/PatternDetails.plist" : o.patternFile;
        f.replayFolder = o.replays.empty()
                             ? (fs::temp_directory_path() / "brontail-fairness-replays").string()
                             : o.replays;
        f.assetsFolder = o.assets;
        f.workers = o.jobs;
        f.seed = o.seed;
        sim::FairnessReport report = sim::checkFairness(f);
        std::cout << sim::describe(report);
        // Faults in the file outrank unfair screens: with both, the status is 2.
        if (!report.faults.empty()) return 2;
        return report.unfair.empty() ? 0 : 1;
    }
    std::vector<sim::RunRecord> records;
    std::size_t failedRuns = 0;
    if (!o.fromCsv.empty()) {
        std::ifstream in(o.fromCsv);
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened leaves `in` false, which also picks the message;
        // otherwise the parser's own error is shown.
        if (!in || !sim::parseCsv(text.str(), records, error)) {
            std::cerr << "brontail-sim: " << o.fromCsv << ": " << (in ? error : "cannot be read") << '\n';
            return 2;
        }
    } else {
        // The only place that can raise `failedRuns`; records read from a file leave it at 0.
        records = simulate(o, failedRuns);
    }
    // The summary goes to standard error so that standard output carries nothing but the rows.
    std::cerr << sim::summarize(records);
    // `records` holds just the runs that worked, so the total is the sum: 3 failed and 97 kept
    // print "3 of 100".
    if (failedRuns > 0)
        std::cerr << "brontail-sim: " << failedRuns << " of " << failedRuns + records.size()
                  << " runs failed (named above)\n";
    // Failed runs do not stop the output: the report or the rows are still written from the
    // others, and the status of 1 tells a script that some are absent.
    const int status = failedRuns > 0 ? 1 : 0;
    if (!o.reportDir.empty()) {
        sim::BalanceReport report(o.reportDir, o.assets + "/Plist/PowerupUpgradeDetails.plist");
        // The minutes are those of the command line, also when the records come from a file.
        if (!report.write(records, o.minutes, error)) {
            std::cerr << "brontail-sim: the report: " << error << '\n';
            return 1;
        }
        std::cerr << "brontail-sim: report written to " << report.markdownPath() << '\n';
        // Returns here, so a report takes the place of the CSV output.
        return status;
    }
    if (o.csv.empty()) {
        writeCsv(std::cout, records);
        // Rows may still sit in the buffer, so the flush brings out a write error, such as a
        // closed pipe or a full disk, while the status can still show it.
        if (!std::cout.flush()) {
            std::cerr << "brontail-sim: cannot write the rows to standard output\n";
            return 1;
        }
    } else {
        std::ofstream out(o.csv);
        writeCsv(out, records);
        if (!out) {
            std::cerr << "brontail-sim: cannot write " << o.csv << '\n';
            return 1;
        }
    }
    return status;
}
