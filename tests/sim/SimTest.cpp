// The simulator: its CSV rows, the determinism of a seeded run, the fairness check on a
// deliberately unfair file, on malformed files and on the shipped file, and the balance
// report on a small run set. Runs play in child processes (WorkerPool): this process never
// starts the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/sim/BalanceReport.h"
#include "tools/sim/FairnessCheck.h"
#include "tools/sim/RunRecord.h"
#include "tools/sim/RunSummary.h"
#include "tools/sim/SimRun.h"
#include "tools/sim/WorkerPool.h"

namespace {

namespace fs = std::filesystem;

// Joined by the compiler from two string literals, so the macro has to expand to a quoted path.
// In-process runs get this folder through their options and the driver gets it as --assets.
const std::string kAssets = BRONTAIL_BINARY_DIR "/assets";

sim::RunRecord sampleRecord(const std::string& player, int score, const std::string& cause,
                            const std::string& level) {
    sim::RunRecord r;
    r.seed = 42;
    r.player = player;
    r.score = score;
    r.screens = score / 25;
    r.hearts = score / 40;
    r.shields = 1;
    r.superBlasts = 1;
    r.revives = cause == sim::kSurvived ? 1 : 0;
    r.heartsSpent = r.revives * 50;
    r.cause = cause;
    r.deathLevel = level;
    r.deathPattern = level.empty() ? -1 : 3;
    r.deathScreen = level.empty() ? -1 : 1;
    r.seconds = score / 10.0;
    r.reachedLevel = level.empty() ? "Hard" : level;
    return r;
}

// A file that cannot be opened yields an empty string instead of an error, so a missing file shows
// up in the caller as text that was not found.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramResult {
    // Callers compare this with exact exit codes, so a program that could not be started can never
    // pass for one that succeeded.
    int status = -1;  // the exit status, -1 when the program did not exit
    std::string out;  // standard output and error together
};

// Runs `command` (a shell command line) and takes its output and exit status.
ProgramResult runCommand(const std::string& command) {
    ProgramResult result;
    // The redirection is appended to the end of the line, so in a pipeline it applies to the last
    // command only; the error output of earlier commands is not collected.
    FILE* program = popen((command + " 2>&1").c_str(), "r");
    if (program == nullptr) return result;
    // A line longer than the buffer arrives in several pieces, which are joined again as they are
    // appended.
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, program) != nullptr) result.out += buffer;
    const int status = pclose(program);
    // pclose gives a wait status, not an exit code. When it does not describe a normal exit,
    // including the -1 of a failed pclose, the result keeps its -1.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// The arguments are pasted unquoted into a shell line, so the shell splits them at spaces and a
// path passed this way must not contain any.
ProgramResult runSim(const std::string& arguments) {
    return runCommand(std::string(BRONTAIL_BINARY_DIR) + "/tools/sim/brontail-sim " + arguments);
}

// The program's command line: --help describes every option and succeeds; a wrong argument
// is named, with the usage, and fails without running anything.
TEST(SimProgramTest, HelpListsEveryOptionAndAWrongArgumentIsNamed) {
    struct Case {
        const char* arguments;
        int status;
        std::vector<std::string> mentions;
    };
    // Status 2 stands for a command line that was refused, unlike the 1 that the next test expects
    // when runs themselves fail. The nan and inf rows matter because C's number parsing accepts
    // those words: NaN compares false with both bounds, so a plain "below the minimum or above the
    // maximum" check would let it through. 2.5 lies in the range but is not whole.
    const Case cases[] = {
        {"--help",
         0,
         {"--runs", "--minutes", "--players", "--seed", "--jobs", "--revive", "--data", "--assets", "--csv",
          "--fairness", "--replays", "--report", "--from-csv"}},
        {"--runs 0", 2, {"--runs must be a whole number from 1 to 10000000: '0'", "usage:"}},
        {"--runs nan", 2, {"--runs must be a whole number from 1 to 10000000: 'nan'"}},
        {"--runs 2.5", 2, {"--runs must be a whole number"}},
        {"--minutes nan", 2, {"--minutes must be a number from 0.01 to 600: 'nan'"}},
        {"--minutes inf", 2, {"--minutes must be a number from 0.01 to 600: 'inf'"}},
        {"--seed -nan", 2, {"--seed must be a whole number from 0 to 1e+15: '-nan'"}},
        {"--data /no/such/installation --runs 1", 2, {"--data '/no/such/installation' is not a folder"}},
        {"--assets /no/such/content --runs 1", 2, {"--assets '/no/such/content' is not a folder"}},
        {"--colour", 2, {"unknown argument '--colour'", "usage:"}},
        {"--players autopilot,robot", 2, {"no player is named 'robot'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProgramResult result = runSim(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.out;
        // Each mention is searched for on its own, so the order and layout of the message may
        // change without breaking the test.
        for (const std::string& mention : c.mentions)
            EXPECT_NE(result.out.find(mention), std::string::npos) << mention << " in " << result.out;
    }
}

// Runs from an installation whose player has been through the home before (no permission
// popup this time, so no Back that would open the exit popup) are played; runs that cannot be
// played are each named, and the program fails.
TEST(SimProgramTest, RunsFromAPlayersInstallationArePlayedAndFailedRunsFailTheProgram) {
    testsupport::TempDir folder;
    const std::string player = folder.file("player");
    // The doubled backslashes leave \n for the shell's printf, which turns it into line ends and
    // feeds four script lines to the driver's standard input. The exit status of a pipeline is
    // that of its last command, so the status checked next is the driver's.
    ProgramResult home =
        runCommand(std::string("printf 'seconds 2.1\\nback\\nseconds 1\\nstate\\n' | ") +
                   BRONTAIL_BINARY_DIR "/tools/driver/brontail-driver --script - --data " + player);
    // These are assertions because the runs below are only meaningful if the first visit really
    // reached the home scene and left its data in the player folder.
    ASSERT_EQ(home.status, 0) << home.out;
    ASSERT_NE(home.out.find("\"scene\":\"QZHomeScene\""), std::string::npos) << home.out;

    // 0.2 minutes is 12 simulated seconds for each run, enough to show that play started from this
    // data folder.
    ProgramResult played = runSim("--runs 2 --minutes 0.2 --jobs 2 --data " + player);
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_EQ(played.out.find("failed"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("autopilot: 2 runs"), std::string::npos) << played.out;

    // The folder exists but is empty, so it gets past the "is not a folder" check of the command
    // line, and the failure has to come from the runs: status 1, not 2.
    fs::create_directories(folder.file("no-content"));
    ProgramResult failed = runSim("--runs 2 --minutes 0.2 --jobs 2 --assets " + folder.file("no-content"));
    EXPECT_EQ(failed.status, 1) << failed.out;
    EXPECT_NE(failed.out.find("run 1 (autopilot, seed 2) failed: error the run did not start"),
              std::string::npos)
        << failed.out;
    // Both runs are counted, so the failure of one does not keep the other from being tried and
    // reported.
    EXPECT_NE(failed.out.find("2 of 2 runs failed"), std::string::npos) << failed.out;
}

// The round trip is compared as CSV text, which covers every column csvRow writes without needing
// an equality operator on the record. The two direct checks then show that values landed in their
// own fields.
TEST(RunRecordTest, RowsReadBackAndBadRowsNameTheField) {
    const sim::RunRecord written = sampleRecord("autopilot", 2510, "Laser light", "Hard");
    sim::RunRecord read;
    std::string error;
    ASSERT_TRUE(sim::parseCsvRow(sim::csvRow(written), read, error)) << error;
    EXPECT_EQ(sim::csvRow(read), sim::csvRow(written));
    EXPECT_EQ(read.cause, "Laser light");
    EXPECT_EQ(read.deathScreen, 1);

    struct Bad {
        std::string row;
        std::string named;
    };
    // The first row fails on its field count. The others have all 18 fields and a single one that
    // is not a number, so they get past the count and the error has to name that field.
    const Bad bad[] = {
        {"1,autopilot,12", "expected 18 fields, found 3"},
        {"x,autopilot,1,1,1,0,0,0,0,0,0,survived,,-1,-1,1.00,Easy,0", "seed"},
        {"1,autopilot,lots,1,1,0,0,0,0,0,0,survived,,-1,-1,1.00,Easy,0", "score"},
        {"1,autopilot,1,1,1,0,0,0,0,0,0,survived,,-1,-1,soon,Easy,0", "seconds"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.row);
        EXPECT_FALSE(sim::parseCsvRow(b.row, read, error));
        EXPECT_NE(error.find(b.named), std::string::npos) << error;
    }
    std::vector<sim::RunRecord> records;
    EXPECT_FALSE(sim::parseCsv(std::string(sim::kCsvHeader) + "\n" + sim::csvRow(written) + "\n1,2\n",
                               records, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(SimRunTest, TheSameSeedGivesTheSameRowAndTheRunIsPlayed) {
    sim::WorkerPool pool(2);
    // Jobs 0 and 1 share seed 5 and must give identical rows; job 2 has another seed, and its row
    // is the one read field by field.
    const uint64_t seeds[] = {5, 5, 6};
    auto rows = pool.run(
        3,
        [&](std::size_t i) {
            sim::RunConfig config;
            config.seed = seeds[i];
            config.minutes = 0.5;
            config.assetsFolder = kAssets;
            sim::RunResult result;
            std::string error;
            // A job can only hand back a string, so the record travels as its CSV row and a
            // failure as text starting with "error".
            return sim::playRun(config, result, error) ? sim::csvRow(result.record) : "error " + error;
        },
        [](std::size_t, const std::string& why) { return "error " + why; });
    EXPECT_EQ(rows[0], rows[1]);
    sim::RunRecord record;
    std::string error;
    // Error text in place of a row does not parse, so a run that failed stops the test here with
    // its message.
    ASSERT_TRUE(sim::parseCsvRow(rows[2], record, error)) << rows[2];
    EXPECT_EQ(record.seed, 6u);
    EXPECT_GT(record.screens, 10);  // half a minute of running
    // Half a minute is 30 simulated seconds, so this holds only if the run with seed 6 lasted
    // until its time limit.
    EXPECT_NEAR(record.seconds, 30.0, 0.1);
}

// Answers are found by job number whatever order the jobs finish in, and the place of a crashed
// job is filled by the second function, which receives the reason.
TEST(WorkerPoolTest, ACrashedJobIsNamedAndTheOthersGoOn) {
    sim::WorkerPool pool(2);
    auto answers = pool.run(
        3,
        [](std::size_t i) {
            // abort ends the process by SIGABRT, hence the "killed by signal" in the reason. It
            // takes down the worker's child process and not the test itself.
            if (i == 1) std::abort();
            return "job " + std::to_string(i);
        },
        [](std::size_t i, const std::string& why) { return "job " + std::to_string(i) + " failed: " + why; });
    EXPECT_EQ(answers[0], "job 0");
    EXPECT_NE(answers[1].find("job 1 failed: killed by signal"), std::string::npos) << answers[1];
    EXPECT_EQ(answers[2], "job 2");
}

// Replays go below the test's temporary folder. A test that runs two checks in one folder has to
// change replayFolder for one of them to keep their replays apart.
sim::FairnessOptions fairnessOn(const std::string& file, const testsupport::TempDir& folder) {
    sim::FairnessOptions options;
    options.patternFile = file;
    options.replayFolder = folder.file("replays");
    options.assetsFolder = kAssets;
    return options;
}

// Builds a pattern file in which only one screen varies. Easy has one pattern of two screens, the
// first empty and the second described by the argument, which is why faults are expected at "Easy
// pattern 0 screen 1". Medium and Hard each get one pattern with one empty screen, so that no
// level is missing or empty.
std::string screenFile(const std::string& easyScreen) {
    auto screen = [](const std::string& slots) {
        std::string dict = "<dict>";
        // Every slot gets an entry, since a missing one counts as a fault; a slot that is not
        // mentioned holds NULL.
        for (const char* slot : sim::kSlotNames) {
            std::string code = "NULL";
            auto at = slots.find(std::string(slot) + "=");
            // The code is the five characters after the equals sign. For "BottomLeft=OS_AB" the
            // name is 10 long, so the code starts at 11 and reads OS_AB. A code of another length
            // would be cut short or run into the next pair.
            if (at != std::string::npos) code = slots.substr(at + std::string(slot).size() + 1, 5);
            dict += std::string("<key>") + slot + "</key><string>" + code + "</string>";
        }
        return dict + "</dict>";
    };
    return "<plist version=\"1.0\"><dict><key>PatternDetails</key><dict>"
           "<key>Easy</key><array><array>" +
           screen("") + screen(easyScreen) +
           "</array></array>"
           "<key>Medium</key><array><array>" +
           screen("") + "</array></array><key>Hard</key><array><array>" + screen("") +
           "</array></array></dict></dict></plist>";
}

TEST(FairnessCheckTest, FindsTheClosedShaftAndItsReplayShowsTheDeath) {
    testsupport::TempDir folder;
    // Both bottom slots are filled at the same height, which leaves the hero no free side.
    const std::string file = folder.write("unfair.plist", screenFile("BottomLeft=OS_AB BottomRight=OS_AB"));
    sim::FairnessReport report = sim::checkFairness(fairnessOn(file, folder));
    ASSERT_TRUE(report.faults.empty()) << report.faults.front();
    ASSERT_FALSE(report.unfair.empty()) << sim::describe(report);
    // One screen can be listed more than once, as trials differ in starting wall and speed, so
    // every entry has to point at the same place.
    for (const sim::UnfairScreen& unfair : report.unfair) {
        EXPECT_EQ(unfair.level, "Easy");
        EXPECT_EQ(unfair.pattern, 0);
        EXPECT_EQ(unfair.screen, 1);
        EXPECT_TRUE(unfair.modelFoundNoPlan);
    }
    EXPECT_NE(sim::describe(report).find("Easy pattern 0 screen 1"), std::string::npos);

    // The replay, played by the driver, ends with the hero dead.
    const sim::UnfairScreen& first = report.unfair.front();
    const std::string data = folder.file("replay-data");
    // The replay folder holds the data the run started from as well as replay.txt. The driver gets
    // a copy as its data folder, while the script is read from the original.
    fs::copy(first.replayFolder, data, fs::copy_options::recursive);
    // The clock is the simulator's own step: with another one the recorded input would meet the
    // game at different moments and the death might not happen again.
    const std::string command = std::string(BRONTAIL_BINARY_DIR) +
                                "/tools/driver/brontail-driver --seed 1 --clock " +
                                std::to_string(sim::kSimClock) + " --assets " + kAssets + " --data " + data +
                                " --script " + first.replayFolder + "/replay.txt";
    FILE* driver = popen(command.c_str(), "r");
    ASSERT_NE(driver, nullptr);
    std::string out, last;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, driver) != nullptr) out += buffer;
    // The raw wait status is 0 only for a normal exit with code 0, so this also catches a driver
    // killed by a signal.
    ASSERT_EQ(pclose(driver), 0) << out;
    std::istringstream lines(out);
    // Keeps the last line printed, the state at the end of the replay; an earlier state could
    // still show the hero alive.
    for (std::string line; std::getline(lines, line);) last = line;
    EXPECT_NE(last.find("\"isCharacterDead\":true"), std::string::npos) << last;
}

TEST(FairnessCheckTest, MalformedFilesAreNamedByLevelPatternAndScreen) {
    testsupport::TempDir folder;
    struct Case {
        std::string content;
        std::string fault;
    };
    // The cases go from the outside in: text that is no property list, a list without the expected
    // key, a wrong code in one slot, and a level without patterns. The deeper the fault, the more
    // exact the place that has to be named.
    const Case cases[] = {
        {"not a property list", "unfair.plist"},
        {"<plist version=\"1.0\"><dict><key>Other</key><dict/></dict></plist>", "no \"PatternDetails\""},
        {screenFile("TopLeft=OS_XX"),
         "Easy pattern 0 screen 1: slot TopLeft holds 'OS_XX', which is no data code"},
        {"<plist "
         "version=\"1.0\"><dict><key>PatternDetails</key><dict><key>Easy</key><array/></dict></dict></plist>",
         "Easy: the level is not a non-empty list of patterns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string file = folder.write("unfair.plist", c.content);
        sim::FairnessReport report = sim::checkFairness(fairnessOn(file, folder));
        ASSERT_FALSE(report.faults.empty());
        // A faulty file is rejected before any play, so no trial may have been counted.
        EXPECT_EQ(report.trials, 0);
        EXPECT_NE(sim::describe(report).find(c.fault), std::string::npos) << sim::describe(report);
    }
    // Two faults of one screen are both named.
    std::string twoFaults = screenFile("TopLeft=OS_XX");
    // 21 is the length of "<key>BottomLeft</key>". find stops at the first match, which is in
    // Easy's empty screen 0, while the bad code sits in screen 1. Renaming one key makes two
    // faults at once: BottomLeft is now missing and Bottom is unknown.
    twoFaults.replace(twoFaults.find("<key>BottomLeft</key>"), 21, "<key>Bottom</key>");
    sim::FairnessReport report = sim::checkFairness(fairnessOn(folder.write("two.plist", twoFaults), folder));
    EXPECT_NE(sim::describe(report).find("slot BottomLeft is missing"), std::string::npos);
    EXPECT_NE(sim::describe(report).find("'Bottom' is no slot"), std::string::npos);
}

TEST(FairnessCheckTest, TheShippedPatternsCanAllBeSurvived) {
#ifdef BRONTAIL_SANITIZED
    // GTEST_SKIP returns from the test, so nothing below it runs in a sanitizer build.
    GTEST_SKIP()
        << "every pattern at five speeds takes minutes under the sanitizers; the default build runs it";
#endif
    testsupport::TempDir folder;
    sim::FairnessReport report =
        sim::checkFairness(fairnessOn(kAssets + "/Plist/PatternDetails.plist", folder));
    EXPECT_TRUE(report.faults.empty());
    // The exact count keeps the test from passing on a file that was read only in part; it has to
    // be changed when patterns are added or removed.
    EXPECT_EQ(report.patterns, 27);
    EXPECT_TRUE(report.unfair.empty()) << sim::describe(report);
}

TEST(BalanceReportTest, WritesTheMarkdownAndEveryChartFromASmallRunSet) {
    testsupport::TempDir folder;
    const std::vector<sim::RunRecord> runs = {
        sampleRecord("autopilot", 6000, sim::kSurvived, ""),
        sampleRecord("autopilot", 2700, "Laser light", "Hard"),
        sampleRecord("naive", 120, "adBoard", "Easy"),
        sampleRecord("naive", 90, "Crane", "Easy"),
        sampleRecord("random", 40, "Monkey", "Easy"),
    };
    ::setenv("BRONTAIL_REPORT_SCRIPT", BRONTAIL_SOURCE_DIR "/tools/sim/balance_report.py", 1);
    // The script's path is put into the environment before the report is written; the report gets
    // its output folder and the upgrade price list as arguments.
    sim::BalanceReport report(folder.file("report"), kAssets + "/Plist/PowerupUpgradeDetails.plist");
    std::string error;
    ASSERT_TRUE(report.write(runs, 5.0, error)) << error;
    const std::string markdown = slurp(report.markdownPath());
    EXPECT_NE(markdown.find("5 runs of at most 5 simulated minutes"), std::string::npos) << markdown;
    // The naive player's two runs scored 120 and 90, and their mean is 105.
    EXPECT_NE(markdown.find("| naive | 2 | 105 |"), std::string::npos) << markdown;
    for (const char* chart :
         {"scores.png", "deaths.png", "upgrades.png", "levels.png", "powerups.png", "revives.png"}) {
        SCOPED_TRACE(chart);
        EXPECT_NE(markdown.find(std::string("(") + chart + ")"), std::string::npos);
        // file_size throws when the chart does not exist, which also fails the test; the lower
        // bound rules out an empty or barely started image.
        EXPECT_GT(fs::file_size(folder.file(std::string("report/") + chart)), 1000u);
    }
    std::vector<sim::RunRecord> back;
    // The report folder also keeps the runs as CSV, which must be readable by the same parser and
    // hold one record for each run.
    ASSERT_TRUE(sim::parseCsv(slurp(folder.file("report/runs.csv")), back, error)) << error;
    EXPECT_EQ(back.size(), runs.size());
}

// The summary the program prints and the report's table give the same median (of an even
// number of runs: the mean of the two middle ones), and the report answers what its levels and
// revive charts ask, in numbers: where the levels begin (the game's own rule) and how far runs
// got, and what share of the hearts earned the revives took.
TEST(BalanceReportTest, ThePrintedSummaryAndTheReportAgreeAndTheChartsAreAnswered) {
    // The six scores in order are 100, 300, 7062, 7065, 8000 and 9000. The middle two average
    // 7063.5, shown as 7064, and the sum of 31527 gives a mean of 5254.5, shown as 5254.
    testsupport::TempDir folder;
    std::vector<sim::RunRecord> runs;
    for (int score : {100, 7062, 7065, 9000})
        runs.push_back(sampleRecord("autopilot", score, "Crane", "Hard"));
    // The only survivor, and so the only run with a revive and 50 hearts spent.
    runs.push_back(sampleRecord("autopilot", 8000, sim::kSurvived, ""));
    runs.push_back(sampleRecord("autopilot", 300, "Monkey", "Easy"));
    EXPECT_NE(sim::summarize(runs).find("median 7064,"), std::string::npos) << sim::summarize(runs);

    ::setenv("BRONTAIL_REPORT_SCRIPT", BRONTAIL_SOURCE_DIR "/tools/sim/balance_report.py", 1);
    sim::BalanceReport report(folder.file("report"), kAssets + "/Plist/PowerupUpgradeDetails.plist");
    std::string error;
    ASSERT_TRUE(report.write(runs, 5.0, error)) << error;
    const std::string markdown = slurp(report.markdownPath());
    EXPECT_NE(markdown.find("| autopilot | 6 | 5254 | 7064 |"), std::string::npos) << markdown;
    // The shares follow from the scores and not from reachedLevel: four of six runs are at 2501 or
    // more, which is 66.7 % for both levels, whereas five of the six records have Hard as their
    // reached level.
    EXPECT_NE(markdown.find("Medium begins at score 700 and Hard at 2501. autopilot: half of its runs end by "
                            "score 7064; 66.7 % reach Medium, 66.7 % Hard."),
              std::string::npos)
        << markdown;
    // Hearts are score / 40 for each run: 2 + 176 + 176 + 225 + 200 + 7 = 786, and 50 of 786 is
    // 6.36 %.
    EXPECT_NE(markdown.find("autopilot spent 50 of 786 hearts earned on 1 revives (6.36 %)."),
              std::string::npos)
        << markdown;
}

}  // namespace

// The run plays the same on a tall phone as on the design's screen: the walls, the hero's
// resting and landing points, where objects hang and every collision box keep to the design
// area, so the autopilot's model, the fairness check and a recorded replay hold on every shape.
namespace {

constexpr int kTallPhoneWidth = 1080;  // 9:20
constexpr int kTallPhoneHeight = 2400;

// The "run" part (the run's managers, the hero, the UI flags) of a driver's last state line.
std::string runPartOfLastState(const std::string& output) {
    std::istringstream lines(output);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"run\":") != std::string::npos) last = line;
    const std::size_t at = last.find("\"run\":");
    // What precedes the run part on the line is cut off, so differences there do not count in a
    // comparison. Without any state line the result is empty, which callers must rule out before
    // comparing two results.
    return at == std::string::npos ? std::string() : last.substr(at);
}

// Only standard output is collected. A driver that cannot start or exits with an error gives an
// empty string, even if it had printed something before.
std::string driverOutput(const std::string& arguments) {
    const std::string command =
        std::string(BRONTAIL_BINARY_DIR) + "/tools/driver/brontail-driver " + arguments;
    FILE* driver = popen(command.c_str(), "r");
    if (driver == nullptr) return {};
    std::string out;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, driver) != nullptr) out += buffer;
    return pclose(driver) == 0 ? out : std::string();
}

}  // namespace

TEST(ScreenShapeRunTest, TheFairnessCheckFindsTheSameOnATallPhone) {
    testsupport::TempDir folder;
    struct Case {
        const char* screen;
        bool fair;
    };
    // Two objects on opposite sides at different heights leave a way through; two side by side at
    // the bottom do not. Both verdicts are needed, or a check that always gave the same answer
    // would pass.
    const Case cases[] = {{"BottomLeft=OS_AB TopRight=OS_AB", true},
                          {"BottomLeft=OS_AB BottomRight=OS_AB", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string file = folder.write("patterns.plist", screenFile(c.screen));
        sim::FairnessReport design = sim::checkFairness(fairnessOn(file, folder));
        sim::FairnessOptions tall = fairnessOn(file, folder);
        // A folder of its own keeps the phone's replays from mixing with those of the design run,
        // which share the same temporary folder.
        tall.replayFolder = folder.file("tall-replays");
        tall.frameWidth = kTallPhoneWidth;
        tall.frameHeight = kTallPhoneHeight;
        sim::FairnessReport phone = sim::checkFairness(tall);
        ASSERT_TRUE(design.faults.empty() && phone.faults.empty());
        EXPECT_EQ(design.unfair.empty(), c.fair) << sim::describe(design);
        EXPECT_EQ(phone.trials, design.trials);
        // An assertion, because the loop below indexes both lists by the same position. It also
        // relies on both checks listing their findings in the same order.
        ASSERT_EQ(phone.unfair.size(), design.unfair.size()) << sim::describe(phone);
        for (std::size_t i = 0; i < design.unfair.size(); ++i) {
            EXPECT_EQ(phone.unfair[i].level, design.unfair[i].level);
            EXPECT_EQ(phone.unfair[i].pattern, design.unfair[i].pattern);
            EXPECT_EQ(phone.unfair[i].screen, design.unfair[i].screen);
            EXPECT_EQ(phone.unfair[i].fromLeftWall, design.unfair[i].fromLeftWall);
            EXPECT_EQ(phone.unfair[i].speed, design.unfair[i].speed);
            EXPECT_EQ(phone.unfair[i].modelFoundNoPlan, design.unfair[i].modelFoundNoPlan);
        }
        if (!phone.unfair.empty()) {
            const std::string replay = slurp(phone.unfair.front().replayFolder + "/replay.txt");
            // The line breaks on both sides make sure that the whole line matches and not just the
            // start of a longer number.
            EXPECT_NE(replay.find("\nframe 1080 2400\n"), std::string::npos)
                << "the replay keeps the phone's shape";
        }
    }
}

// An autopilot's run recorded on the design's screen, played back on a 9:20 phone, ends in the
// same run state; and the autopilot plays the same run there.
TEST(ScreenShapeRunTest, ARecordedRunReplaysAlikeOnATallPhone) {
    testsupport::TempDir folder;
    sim::WorkerPool pool(2);
    auto answers = pool.run(
        2,
        [&](std::size_t i) {
            sim::RunConfig config;
            config.seed = 5;
            config.minutes = 0.5;
            config.assetsFolder = kAssets;
            // Only the frame size differs between the two jobs; seed, length and content are the
            // same, so any difference in the answers comes from the shape of the screen.
            if (i == 1) {
                config.frameWidth = kTallPhoneWidth;
                config.frameHeight = kTallPhoneHeight;
            }
            sim::RunResult result;
            std::string error;
            if (!sim::playRun(config, result, error)) return "error " + error;
            std::string script;
            for (const std::string& line : result.script) script += line + "\n";
            // Row and script share one answer string: the first line is the CSV row and the rest
            // is the recorded script, which the test takes apart at the first line break.
            return sim::csvRow(result.record) + "\n" + script;
        },
        [](std::size_t, const std::string& why) { return "error " + why; });
    const std::string designRow = answers[0].substr(0, answers[0].find('\n'));
    const std::string phoneRow = answers[1].substr(0, answers[1].find('\n'));
    EXPECT_EQ(phoneRow, designRow) << "the autopilot plays the same run on the phone";

    // If the run failed with a one-line error, find returns npos, and adding 1 wraps to 0, so the
    // whole message is taken. It contains no recorded taps, and the next check stops the test.
    const std::string recorded = answers[0].substr(answers[0].find('\n') + 1);
    ASSERT_NE(recorded.find("tap "), std::string::npos) << "the run has leaps";
    const std::string designScript = folder.write("design.txt", recorded);
    // The same recording with a frame line put before it, so the phone's size is set before the
    // first recorded input.
    const std::string phoneScript =
        folder.write("phone.txt", "frame " + std::to_string(kTallPhoneWidth) + " " +
                                      std::to_string(kTallPhoneHeight) + "\n" + recorded);
    // Seed and clock have to match the recording's, as the script holds only the input and not the
    // course that the seed produces.
    const std::string common = "--seed 5 --clock " + std::to_string(sim::kSimClock) + " --assets " + kAssets;
    const std::string onDesign = runPartOfLastState(driverOutput(common + " --script " + designScript));
    const std::string onPhone = runPartOfLastState(driverOutput(common + " --script " + phoneScript));
    // Two failed replays would both give an empty string and compare equal, so the first has to be
    // shown to hold a state.
    ASSERT_FALSE(onDesign.empty());
    EXPECT_EQ(onPhone, onDesign);
}
