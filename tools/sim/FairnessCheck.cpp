/*
 * Plays each pattern of a file at several speeds from both walls and reports the cases in which
 * every attempt of the autopilot died. checkFairness turns the patterns into trials, each with a
 * temporary pattern file whose empty lead-in screens bring the run up to speed. The worker pool
 * plays them in rounds, one per tap margin, and only the trials that died go on to the next round.
 * Results travel through the pool as text, written by encode and read by decode. What is still
 * pending after the last round becomes a replay folder and an entry of the report, which describe
 * turns into text.
 */
#include "tools/sim/FairnessCheck.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/QZGameManager.h"
#include "run/QZWallManager.h"
#include "tools/sim/SimRun.h"
#include "tools/sim/WorkerPool.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// The score's pace without a multiplier, the most a multiplier makes of it, and the levels'
// last scores (Hard has none: the cap stands for it). A level is met earliest (slowest) when
// its first score comes at the fastest pace, and latest (fastest) at the plain pace.
constexpr double kScorePerFrame = 10.0 / 60.0;
constexpr double kFastestPace = 5.0;
// Inclusive ends, so Medium begins at 700 and Hard at 2501.
constexpr int kLevelLastScore[2] = {699, 2500};
constexpr double kScreenHeight = 1212.0;
// A high score out of reach keeps the high-score banner (and its slow-down) out of a trial.
constexpr int kUnreachableHighScore = 100000000;
// The tap that takes the hero to the right wall, during the first empty screens.
constexpr int kToTheRightWallFrame = 20;
// Screens after the pattern's last before a trial counts as lived through.
constexpr int kScreensToPassThePattern = 3;
// Meant to be out of reach: even 112 lead-in screens at the starting speed, 101 frames each, take
// 11312 frames, a little over three minutes. A trial normally ends by a death or by its last
// screen.
constexpr double kTrialMinutes = 10.0;
// Tried in this order: every trial is played with 3, and 1 and 6 only get those that still die. A
// further margin can only shorten the list of unfair screens, at the price of another round.
constexpr int kTapMargins[] = {3, 1, 6};
// Speeds a level is played at, evenly from its slowest to its fastest.
constexpr int kSpeedsPerLevel = 5;

// Adds the step one screen at a time in float rather than multiplying, so rounding builds up along
// the way. The cap is tested before the step is added, so the last step may carry the speed
// slightly past it; after that it stays put.
float speedAfter(int screens) {
    float speed = QZWallManager::kStartWallSpeed;
    for (int i = 0; i < screens; ++i)
        if (speed <= QZGameManager::kWallSpeedCap)
            speed = static_cast<float>(speed + QZGameManager::kWallSpeedStep);
    return speed;
}

// The speed when the score first reaches `score` at `pace` times the plain pace, running the
// curve screen by screen.
float speedAtScore(int score, double pace) {
    double points = 0.0;
    int screens = 0;
    while (points < score) {
        // A screen lasts its height divided by the speed, in frames, and each frame earns points.
        // At speed 12 that is 1212 / 12 = 101 frames, or 16.8 points at the plain pace and 84.2 at
        // five times it. Reaching 700 at the fastest pace takes 9 screens, which gives 12.0 + 9 ×
        // 0.09 = 12.81.
        points += kScreenHeight / speedAfter(screens) * kScorePerFrame * pace;
        ++screens;
    }
    return speedAfter(screens);
}

// One pattern at one speed from one wall. The speed is the one the pattern's first screen really
// comes at, after rounding to whole screens, and the two walls share one file.
struct Trial {
    int level = 0;
    int pattern = 0;
    bool fromLeft = true;
    float speed = 0.0f;
    int leading = 0;
    std::string file;  // the trial's pattern file
};

// What one attempt came to; a trial gathers one of these for each margin it was played with. The
// screen is counted within the pattern, without the lead-in.
struct Outcome {
    bool died = false;
    long frames = 0;
    int screen = 0;
    long hopeless = 0;
    std::vector<std::string> script;
};

// The first line holds four numbers and the rest is the script, one command a line; decode relies
// on this order.
std::string encode(const RunResult& result, int leading, int patternLength) {
    std::ostringstream out;
    // Turns a screen of the run into a screen of the pattern: with 8 leading screens, a death on
    // screen 10 is the pattern's screen 2. The clamp puts a death in the lead-in on the first
    // screen and one beyond the end on the last. It needs a pattern of at least one screen, which
    // the file check ensures.
    int screen = std::clamp(result.record.deathScreen - leading, 0, patternLength - 1);
    out << (result.died ? 1 : 0) << ' ' << static_cast<long>(result.record.seconds * 60) << ' ' << screen
        << ' ' << result.record.hopeless << '\n';
    for (const std::string& line : result.script) out << line << '\n';
    return out.str();
}

// Reads what encode wrote. Text starting with "error" fails at the first number and counts as a
// death, so a trial that could not run is tried again and, if it keeps failing, reported.
Outcome decode(const std::string& text) {
    Outcome outcome;
    std::istringstream in(text);
    int died = 1;
    if (!(in >> died >> outcome.frames >> outcome.screen >> outcome.hopeless)) {
        outcome.died = true;  // a trial that could not run proves nothing fair
        return outcome;
    }
    outcome.died = died != 0;
    std::string line;
    // Takes the rest of the number line, which would otherwise become an empty first command of
    // the script.
    std::getline(in, line);
    while (std::getline(in, line)) outcome.script.push_back(line);
    return outcome;
}

}  // namespace

// The index must be 0 to 2. The two conditions keep it inside kLevelLastScore, which has no entry
// before Easy or for Hard. Easy, for example, runs from 12.0 to about 16.41, the speed after the
// 49 screens that 699 points take at the plain pace.
void levelSpeedRange(int levelIndex, float& slowest, float& fastest) {
    // The curve levels off after some 112 steps, so 1000 screens are well past its end.
    const float cap = speedAfter(1000);
    slowest = levelIndex == 0 ? QZWallManager::kStartWallSpeed
                              : speedAtScore(kLevelLastScore[levelIndex - 1] + 1, kFastestPace);
    fastest = levelIndex == 2 ? cap : speedAtScore(kLevelLastScore[levelIndex], 1.0);
}

// Rounds to the nearest step, since the float division may fall just short of a whole number. For
// 12.81 that is 9 steps and 8 empty screens. The starting speed itself gives 0, and its pattern is
// met at 12.09, as the first entry already comes one step up the curve.
int leadingScreensFor(float speed) {
    // The pattern's entry i is placed on screen i + 1, at 12.0 + 0.09 × (i + 1).
    const int steps = static_cast<int>(
        std::lround((speed - QZWallManager::kStartWallSpeed) / QZGameManager::kWallSpeedStep));
    return std::max(0, steps - 1);
}

FairnessReport checkFairness(const FairnessOptions& options) {
    FairnessReport report;
    PatternSet patterns;
    checkPatternFile(options.patternFile, patterns, report.faults);
    if (!report.faults.empty()) return report;

    // mkdtemp replaces the six X in place, so work holds the real folder name afterwards.
    std::string work = (fs::temp_directory_path() / "brontail-fairness-XXXXXX").string();
    if (mkdtemp(work.data()) == nullptr) {
        report.faults.push_back("cannot make a working folder");
        return report;
    }
    std::vector<Trial> trials;
    for (int level = 0; level < 3; ++level) {
        float slowest = 0, fastest = 0;
        levelSpeedRange(level, slowest, fastest);
        std::vector<float> speeds{slowest};
        // When the two ends practically meet, one speed is enough; five would only repeat the same
        // trials.
        if (std::fabs(fastest - slowest) > 0.01f)
            for (int step = 1; step < kSpeedsPerLevel; ++step)
                speeds.push_back(slowest +
                                 (fastest - slowest) * static_cast<float>(step) / (kSpeedsPerLevel - 1));
        for (std::size_t p = 0; p < patterns.levels[level].size(); ++p) {
            ++report.patterns;
            for (float speed : speeds) {
                const int leading = leadingScreensFor(speed);
                Pattern played(static_cast<std::size_t>(leading), PatternScreen{});
                for (PatternScreen& empty : played)
                    for (std::string& slot : empty.slots) slot = kEmptySlot;
                played.insert(played.end(), patterns.levels[level][p].begin(),
                              patterns.levels[level][p].end());
                const std::string file = work + "/" + kLevelNames[level] + "-" + std::to_string(p) + "-" +
                                         std::to_string(leading) + ".plist";
                // patternFileWith puts the pattern into all three levels, so the run meets it
                // whichever level its score has reached by the end of the lead-in. The temporary
                // stream closes with this statement, before a trial can read the file.
                std::ofstream(file) << patternFileWith(played);
                for (bool fromLeft : {true, false})
                    trials.push_back(
                        Trial{level, static_cast<int>(p), fromLeft, speedAfter(leading + 1), leading, file});
            }
        }
    }
    report.trials = static_cast<int>(trials.size());

    auto configFor = [&](const Trial& trial, int margin) {
        RunConfig config;
        config.seed = options.seed;
        config.autopilot.collectPrizes = false;
        config.autopilot.tapMargin = margin;
        config.minutes = kTrialMinutes;
        config.patternFile = trial.file;
        config.assetsFolder = options.assetsFolder;
        config.highScore = kUnreachableHighScore;
        config.leadingTapFrame = trial.fromLeft ? -1 : kToTheRightWallFrame;
        const int length =
            static_cast<int>(patterns.levels[trial.level][static_cast<std::size_t>(trial.pattern)].size());
        // With 8 leading screens and a pattern of 4, the run may stop at screen 15.
        config.stopAtScreen = trial.leading + length + kScreensToPassThePattern;
        config.stopAtFirstDeath = true;
        config.frameWidth = options.frameWidth;
        config.frameHeight = options.frameHeight;
        return config;
    };
    WorkerPool pool(options.workers);
    // Every trial with the first margin; those that died again with the others.
    std::vector<std::vector<Outcome>> outcomes(trials.size());
    // Holds indexes into trials. The job and the loop below both go through it to find the trial
    // behind answer i, so it must not change until a round's answers are sorted.
    std::vector<std::size_t> pending(trials.size());
    for (std::size_t i = 0; i < trials.size(); ++i) pending[i] = i;
    for (int margin : kTapMargins) {
        if (pending.empty()) break;
        auto answers = pool.run(
            pending.size(),
            [&](std::size_t index) {
                const Trial& trial = trials[pending[index]];
                RunResult result;
                std::string error;
                if (!playRun(configFor(trial, margin), result, error))
                    return std::string("error ") + error + "\n";
                const int length = static_cast<int>(
                    patterns.levels[trial.level][static_cast<std::size_t>(trial.pattern)].size());
                return encode(result, trial.leading, length);
            },
            [](std::size_t, const std::string& why) { return "error " + why + "\n"; });
        // Only deaths move on. A trial that survives one margin is settled as fair, whatever the
        // earlier ones did.
        std::vector<std::size_t> still;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Outcome outcome = decode(answers[i]);
            outcomes[pending[i]].push_back(outcome);
            if (outcome.died) still.push_back(pending[i]);
        }
        pending = still;
    }

    // These trials died with every margin, so each has at least one outcome and shortest is set by
    // the loop below.
    for (std::size_t index : pending) {
        const Trial& trial = trials[index];
        const Outcome* shortest = nullptr;
        bool noPlan = true;
        for (const Outcome& outcome : outcomes[index]) {
            // Stays true only if every attempt had a moment without a safe plan; one attempt that
            // had none leaves the verdict open.
            noPlan = noPlan && outcome.hopeless > 0;
            if (shortest == nullptr || outcome.frames < shortest->frames) shortest = &outcome;
        }
        UnfairScreen unfair;
        unfair.level = kLevelNames[trial.level];
        unfair.pattern = trial.pattern;
        unfair.screen = shortest->screen;
        unfair.fromLeftWall = trial.fromLeft;
        unfair.speed = trial.speed;
        unfair.modelFoundNoPlan = noPlan;
        char name[96];
        std::snprintf(name, sizeof name, "%s-pattern%d-screen%d-%s-%.2f", unfair.level.c_str(), trial.pattern,
                      unfair.screen, trial.fromLeft ? "left" : "right", static_cast<double>(trial.speed));
        const fs::path folder = fs::path(options.replayFolder) / name;
        std::error_code failed;
        fs::create_directories(folder, failed);
        // The copy must be made before the working folder is removed at the end. Overwriting lets
        // a repeated check replace the replay of an earlier one.
        fs::copy_file(trial.file, folder / "PatternDetails.plist", fs::copy_options::overwrite_existing,
                      failed);
        std::ofstream script(folder / "replay.txt");
        script << "# " << unfair.level << " pattern " << trial.pattern << " screen " << unfair.screen
               << ": the hero dies however he taps (the autopilot's attempt that died soonest)\n";
        // The screen's size (when the trial had one) comes first: it is the one the game launches on.
        for (const std::string& line : shortest->script)
            if (line.rfind("frame ", 0) == 0) script << line << '\n';
        script << "set highScore " << kUnreachableHighScore << "\n";
        // The lines already written above are left out here: the frame lines, and any high score
        // of the trial's own, which would otherwise undo the one just set.
        for (const std::string& line : shortest->script)
            if (line.rfind("set highScore", 0) != 0 && line.rfind("frame ", 0) != 0) script << line << '\n';
        unfair.replayFolder = folder.string();
        // The replay plays on a fresh copy of the folder, with the seed and clock of the trial, so
        // it can be repeated from the same start.
        unfair.replayCommand = "rm -rf /tmp/replay-data && cp -r " + folder.string() +
                               " /tmp/replay-data && build/default/tools/driver/brontail-driver --seed " +
                               std::to_string(options.seed) + " --clock " + std::to_string(kSimClock) +
                               " --data /tmp/replay-data --script " + (folder / "replay.txt").string();
        report.unfair.push_back(unfair);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return report;
}

// Faults exclude everything else, as nothing was played then. Otherwise each unfair screen takes
// two lines, the finding and its replay command, and the totals close the text even when there are
// none.
std::string describe(const FairnessReport& report) {
    std::ostringstream out;
    if (!report.faults.empty()) {
        out << "the pattern file is malformed (" << report.faults.size() << " faults):\n";
        for (const std::string& fault : report.faults) out << "  " << fault << '\n';
        return out.str();
    }
    for (const UnfairScreen& u : report.unfair) {
        char speed[16];
        std::snprintf(speed, sizeof speed, "%.2f", static_cast<double>(u.speed));
        out << u.level << " pattern " << u.pattern << " screen " << u.screen << ": entered from the "
            << (u.fromLeftWall ? "left" : "right") << " wall at " << speed
            << " points a frame, no timing of taps survives"
            << (u.modelFoundNoPlan ? " (the autopilot's model finds no safe timing)" : "")
            << "\n  replay: " << u.replayCommand << '\n';
    }
    out << report.patterns << " patterns, " << report.trials << " trials: "
        << (report.unfair.empty() ? "every screen can be survived"
                                  : std::to_string(report.unfair.size()) + " unfair")
        << '\n';
    return out.str();
}

}  // namespace sim
