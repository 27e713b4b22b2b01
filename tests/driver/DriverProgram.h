// DriverProgram: runs the built brontail-driver as a child process, as a player of scripts
// would, and hands back its exit status, its output and its JSON lines read back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tests/support/TempDir.h"

struct DriverResult {
    int exitStatus = -1;  // the program's exit status (-1 when it did not exit normally)
    std::string out;
    std::string err;
    std::vector<engine::Value> lines;  // every stdout line read as JSON (a test fails on bad JSON)
};

// A script's way from the launch into a run, as a player goes: the splash's two seconds, the
// first launch's permission popup closed by Back, then Play (the home's play button sits at
// (384, 300)), and the frame that enters the run.
inline const std::string kFromLaunchIntoARun = "seconds 2.1\nback\ntap 384 300\nframes 1\n";

// The same for a player who has finished the tutorial, so the run plays the patterns alone.
inline const std::string kPastTheTutorialIntoARun =
    "set IsTutorialEnded true\nset ShouldDisplayTutorial false\n" + kFromLaunchIntoARun;

// Where the run takes its taps (design points): the hero leaps on a tap anywhere but on the
// pause button, and the popups' buttons sit there once their entrance effects have ended.
inline constexpr const char* kRunAnywhere = "384 606";
inline constexpr const char* kReviveGiveUp = "384 431";
inline constexpr const char* kGameOverReplay = "372 492";
inline constexpr const char* kGameOverHome = "537 492";
// The HUD's pause button (lower right), the pause popup's buttons, and a place on the popup's
// backdrop beside them.
inline constexpr const char* kRunPauseButton = "700 80";
inline constexpr const char* kPauseResume = "394 743";
inline constexpr const char* kPauseReplay = "394 613";
inline constexpr const char* kPauseHome = "394 498";
inline constexpr const char* kPauseBesideTheButtons = "640 613";
// The revive popup's WATCH AD button; on the home scene (its entrance ended), the shop, free
// hearts and leaderboard buttons and the exit popup's YES; in the shop, the wingy heart
// column's watch-ad button and the free hearts button.
inline constexpr const char* kReviveWatchAd = "384 696";
inline constexpr const char* kHomeShop = "120 168";
inline constexpr const char* kHomeFreeHearts = "156 1149";
inline constexpr const char* kHomeLeaderboard = "528 168";
inline constexpr const char* kHomeExitYes = "384 614";
inline constexpr const char* kShopWingyHeartWatchAd = "182 342";
inline constexpr const char* kShopFreeHearts = "60 961";

// "tap X Y" and its line end, for a place above.
inline std::string tapAt(const char* place) { return std::string("tap ") + place + "\n"; }

// A fresh installation's first run, step by step as a player goes; every step ends at a moment
// a test may look at. The tutorial texts freeze the run until a tap that comes 1.0 s after
// the text or later, and each such tap also leaps, so the hero dodges the tutorial's ad board
// and monkey; the tutorial is over two screens after the monkey. With the patterns of
// kFirstRunDeathSlots the hero then meets a heart row and an ad board on the wall he runs on,
// and dies; a second later the revive popup is up.
// The text pop-ups: the praise shows from 0.5 s after the first landing (17 frames after the
// first leap) for 0.9 s; the tutorial's end (8 frames before TutorialOver) shows "get up" for
// 0.9 s and, from 1.2 s after the end, "rise" for 0.9 s. The steps look at each 0.1 s to 0.2 s
// inside and outside those spans.
enum class FirstRunStep {
    RunStartText,      // the run entered, text 0 shown
    EarlyTap,          // a tap 0.8 s after the text
    TextDismissed,     // a tap 1.1 s after it: the first leap
    FirstLanding,      // the hero lands on the right wall
    PraiseDue,         // 0.4 s after the landing
    PraiseShown,       // 0.6 s after it
    PraiseEnding,      // 1.3 s after it
    PraiseGone,        // 1.5 s after it
    AdBoardText,       // the tutorial ad board in view, its text shown (5 s after the first leap)
    AdBoardDismissed,  // ... dismissed: the hero leaps clear of it
    SecondLanding,     // 1.0 s after that leap: landed, and no praise this time
    MonkeyText,        // the tutorial monkey in view, its text shown
    MonkeyDismissed,   // ... dismissed
    TutorialOver,      // the tutorial has ended, the patterns play; "get up" shown
    GetUpEnding,       // 0.78 s after the end
    BetweenTexts,      // 1.03 s after it
    RiseShown,         // 1.33 s after it
    RiseEnding,        // 1.98 s after it
    RiseGone,          // 2.18 s after it
    RevivePopup,       // the hero died on the ad board; the revive popup is up
};
inline const std::vector<std::string> kFirstRunSteps = {
    kFromLaunchIntoARun,
    "seconds 0.8\n" + tapAt(kRunAnywhere),
    "seconds 0.3\n" + tapAt(kRunAnywhere),
    "frames 17\n",
    "seconds 0.4\n",
    "seconds 0.2\n",
    "seconds 0.7\n",
    "seconds 0.2\n",
    "frames 193\n",  // 5 s after the first leap
    "seconds 1.1\n" + tapAt(kRunAnywhere),
    "seconds 1\n",
    "seconds 2.5\n",
    "seconds 1.1\n" + tapAt(kRunAnywhere),
    "seconds 2.5\n",
    "seconds 0.65\n",
    "seconds 0.25\n",
    "seconds 0.3\n",
    "seconds 0.65\n",
    "seconds 0.2\n",
    "seconds 3.45\n",  // 8 s after the tap that dismissed the monkey's text
};
inline const std::map<std::string, std::string> kFirstRunDeathSlots = {{"BottomRight", "CL_HR"},
                                                                       {"TopRight", "OS_AB"}};

// The value at a dotted `path` ("run.hero.isOnWall") of a JSON line; null when absent.
const engine::Value& at(const engine::Value& object, const std::string& path);
// How many times `part` stands in `text`.
std::size_t countOf(const std::string& text, const std::string& part);
// How many analytics events a state line lists whose attribute string holds every one of `parts`.
std::size_t eventsSent(const engine::Value& state, const std::vector<std::string>& parts);
// The nodes of a `tree` line (depth first, the root included) whose `key` holds the string
// `value`: nodesWith(tree, "frame", "GoodJobTxt.png").
std::vector<const engine::Value*> nodesWith(const engine::Value& tree, const std::string& key,
                                            const std::string& value);
// True when a `tree` line has a label showing `text` anywhere in it.
bool showsText(const engine::Value& tree, const std::string& text);

class DriverProgram {
public:
    // Runs the driver with `arguments`; `script` (when given) is written to a file and passed
    // as --script. Unless the arguments name one, the settings folder is a fresh one of this
    // object's temporary folder.
    DriverResult run(const std::vector<std::string>& arguments,
                     const std::optional<std::string>& script = {});
    // As run, for output that is text, not JSON lines (--help).
    DriverResult runForText(const std::vector<std::string>& arguments);

    // A data folder `name` holding a pattern override whose every level is one screen with
    // `topRightCode` in its top right slot and nothing else; returns the folder's path.
    std::string dataFolderWithPatterns(const std::string& name, const std::string& topRightCode) const;
    // The same with the screen's slots named in `codes` (slot -> code; the others "NULL").
    std::string dataFolderWithPatterns(const std::string& name,
                                       const std::map<std::string, std::string>& codes) const;

    // From now on the program runs with the environment variable `name` set to `value`.
    void setEnvironment(const std::string& name, const std::string& value) { _environment[name] = value; }

    // A folder for the program's files (settings folders, scripts).
    const testsupport::TempDir& folder() const { return _folder; }

private:
    DriverResult start(const std::vector<std::string>& arguments, const std::optional<std::string>& script);

    testsupport::TempDir _folder;
    int _runs = 0;
    std::map<std::string, std::string> _environment;
};
