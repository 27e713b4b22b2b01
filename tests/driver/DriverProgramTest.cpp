// The driver program end to end: command line, script errors, the settings folder, the
// frame loop across background and foreground, and repeatable seeded runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/DriverProgram.h"

namespace {

// The search is plain and case-sensitive, so messages are matched by fragments and the rest of
// their wording may change without breaking a test.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// GoogleTest builds a new fixture for each test, so tests share no temporary folder. Runs within
// one test do share it: two runs meet the same settings only when both pass the same --data.
class DriverProgramTest : public testing::Test {
protected:
    DriverProgram driver;
};

// One script that must be refused, with what the driver has to say about it and how far it must
// have got before stopping.
struct BadScript {
    const char* script;
    int line;             // the line the message names
    const char* text;     // the line's text, quoted in the message
    std::size_t printed;  // JSON lines printed by the lines before it
};

const BadScript kBadScripts[] = {
    {"state\nframes 2\njump 3\nstate\n", 3, "jump 3", 1},
    {"# comment\n\nframes -1\n", 3, "frames -1", 0},
    {"state\ntap 100\n", 2, "tap 100", 1},
    {"set highScore 10\nstate\nset availableDiamond 5\n", 3, "set availableDiamond 5", 1},
    {"set BGMusicMute maybe\n", 1, "set BGMusicMute maybe", 0},
};

TEST_F(DriverProgramTest, ABadScriptLineStopsWithItsNumberAndText) {
    for (const BadScript& bad : kBadScripts) {
        SCOPED_TRACE(bad.script);
        DriverResult result = driver.run({}, std::string(bad.script));
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_TRUE(contains(result.err, "line " + std::to_string(bad.line) + ": ")) << result.err;
        EXPECT_TRUE(contains(result.err, bad.text)) << result.err;
        EXPECT_EQ(result.lines.size(), bad.printed);
    }
}

TEST_F(DriverProgramTest, ABadCommandLineIsRefusedBeforeTheGameStarts) {
    // In order: an option that does not exist, a negative seed, a seed with no value, a clock that
    // is no number, and two paths at which nothing was created.
    const std::vector<std::vector<std::string>> badLines = {
        {"--frames", "3"},
        {"--seed", "-4"},
        {"--seed"},
        {"--clock", "soon"},
        {"--script", driver.folder().file("no-such-script")},
        {"--assets", driver.folder().file("no-such-assets")},
    };
    for (const auto& arguments : badLines) {
        // Only the first argument is traced, so both --seed rows carry the same label in a failure
        // message.
        SCOPED_TRACE(arguments.front());
        DriverResult result = driver.run(arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_TRUE(contains(result.err, "brontail-driver: ")) << result.err;
        // None of these calls passes a script, and without one the driver would play its demo and
        // print states. Empty output therefore shows that the refusal came before any of that.
        EXPECT_EQ(result.out, "");
    }
}

// Work that is lost is said on one line, with a non-zero status, and nothing asks for
// --verbose to hear it: a script that is a folder, a recording or a settings store that cannot
// be written (a full disk; a folder standing where the store writes its file).
TEST_F(DriverProgramTest, LostWorkIsAnErrorLineAndAFailingStatus) {
    const std::string unwritable = driver.folder().file("unwritable");
    // The store writes settings.plist.tmp first, so a folder of that name blocks it. The child
    // "held" keeps the folder from being empty, which a plain remove or a rename over it cannot
    // get past. create_directories also makes the settings folder itself.
    std::filesystem::create_directories(unwritable + "/settings.plist.tmp/held");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
    };
    // Status 2 stands for input refused at the start, status 1 for a run that went through but
    // could not keep its results. /dev/full is the Linux device on which each write fails for lack
    // of space. The last two rows run the same command line and look for two separate messages:
    // the driver's own summary and the engine's error log line.
    const Case cases[] = {
        {{"--script", driver.folder().file("")}, 2, "is a folder, not a file"},
        {{"--record", "/dev/full", "--script", "-"},
         1,
         "brontail-driver: cannot write the recording '/dev/full': No space left on device\n"},
        {{"--data", unwritable, "--script", "-"}, 1, "change(s) to the settings were not saved to "},
        {{"--data", unwritable, "--script", "-"}, 1, "E/engine: settings "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        DriverResult result = driver.run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_TRUE(contains(result.err, c.said)) << result.err;
        // rfind with position 0 is a "starts with" test for the very first line; the second search
        // finds the prefix at the start of a later line. A "D/" in the middle of a line, such as
        // in a path, does not count.
        EXPECT_FALSE(result.err.rfind("D/", 0) == 0 || contains(result.err, "\nD/"))
            << "quiet but for warnings and errors: no debug line";
    }
}

TEST_F(DriverProgramTest, HelpNamesEveryOptionAndCommand) {
    // The help is plain text, and `run` would fail the test on output that is not JSON, hence
    // runForText.
    DriverResult result = driver.runForText({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* word : {"--seed", "--clock", "--data", "--assets", "--script", "frames N", "seconds S",
                             "tap X Y", "back", "background", "foreground", "video-finished", "video-closed",
                             "set KEY VALUE", "state", "tree [TAG|NAME]", "quit"})
        EXPECT_TRUE(contains(result.out, word)) << word;
}

TEST_F(DriverProgramTest, AFreshSettingsFolderStartsFromTheDefaults) {
    // Neither "new" nor "installation" exists yet, so this also checks that the driver creates a
    // nested settings folder.
    DriverResult result =
        driver.run({"--data", driver.folder().file("new/installation")}, std::string("state\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 1u);
    const engine::Value& stored = at(result.lines[0], "settings");
    // Progress that was never made is absent from the store, which reads back as null, rather than
    // stored as zero or false.
    for (const char* progress : {"availableDiamonds", "highScore", "noOfGamePlayed", "totalHeartCollected",
                                 "IsTutorialEnded", "BGMusicMute", "isSplashScreenAbandnedFirstTime"})
        EXPECT_TRUE(stored.find(progress).isNull()) << progress;
    EXPECT_EQ(stored.find("patternInfo").asInt(), 0) << "no run has read a pattern file yet";
    // Unlike the progress keys above, this one is already present and true after the launch.
    EXPECT_TRUE(stored.find("ShouldDisplayTutorial").asBool());
    EXPECT_TRUE(driver.folder().exists("new/installation/settings.plist"));
}

TEST_F(DriverProgramTest, AGivenSettingsFolderIsTheInstallationAcrossRuns) {
    std::string data = driver.folder().file("player");
    // The first run prints nothing; its settings can reach the second run only through the files
    // in the shared folder. patternInfo is set to 1 so that the 0 read later proves a reset and
    // not a value left untouched.
    DriverResult first =
        driver.run({"--data", data},
                   std::string("set availableDiamonds 250\nset BGMusicMute false\nset patternInfo 1\n"));
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    DriverResult second = driver.run({"--data", data}, std::string("state\n"));
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_EQ(at(second.lines[0], "settings.availableDiamonds").asInt(), 250);
    // The type is checked besides the value, so a false that came back as text or as a number
    // would be caught.
    EXPECT_EQ(at(second.lines[0], "settings.BGMusicMute").getType(), engine::Value::Type::Boolean);
    EXPECT_FALSE(at(second.lines[0], "settings.BGMusicMute").asBool());
    EXPECT_EQ(at(second.lines[0], "settings.patternInfo").asInt(), 0)
        << "every start-up resets it; the launch shows the splash, no run";
}

TEST_F(DriverProgramTest, TheBackgroundStopsTheFrameLoopUntilTheReturn) {
    // The 30 frames asked for in the background must not advance the counter: 10 before leaving,
    // still 10 while away, then 10 + 5 = 15 after the return.
    DriverResult result =
        driver.run({}, std::string("frames 10\nstate\nset watchingAdForRevive true\n"
                                   "background\nframes 30\nstate\nforeground\nframes 5\nstate\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    const int expectedFrames[] = {10, 10, 15};
    const bool expectedAnimating[] = {true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(at(result.lines[i], "frame").asInt(), expectedFrames[i]) << i;
        EXPECT_EQ(at(result.lines[i], "animating").asBool(), expectedAnimating[i]) << i;
    }
    // The flag was set before leaving, so by this state, after the return, the game has cleared
    // it.
    EXPECT_FALSE(at(result.lines[2], "settings.watchingAdForRevive").asBool());
}

// As on every platform, a move to where the app already is sends the game nothing: a second
// `background` ends no second session, a second `foreground` starts none.
TEST_F(DriverProgramTest, ARepeatedBackgroundOrForegroundSendsTheGameNothing) {
    // Each move is followed by its own `state`, and a state lists only the calls made since the
    // one before, so every line isolates the effect of a single move. The opening 3 seconds and
    // Back get past the splash and the permission popup.
    DriverResult result =
        driver.run({}, std::string("seconds 3\nback\nframes 30\nstate\nbackground\nstate\n"
                                   "background\nstate\nforeground\nstate\nforeground\nstate\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 5u);
    // Counts the calls of one state line whose first argument is exactly `name`. Calls without
    // arguments are skipped before the first one is read, and the comparison adds 1 or 0.
    auto sessionEvents = [&](std::size_t line, const std::string& name) {
        int count = 0;
        for (const engine::Value& call : at(result.lines[line], "java").asValueVector()) {
            const engine::ValueVector& arguments = at(call, "arguments").asValueVector();
            count += !arguments.empty() && arguments[0].asString() == name;
        }
        return count;
    };
    // The five lines are: after the launch, the first background, the repeated one, the first
    // foreground, the repeated one. The launch starts a session, the first background ends it, the
    // first foreground starts the next, and the repeats are all zero.
    const int ends[] = {0, 1, 0, 0, 0};
    const int starts[] = {1, 0, 0, 1, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sessionEvents(i, "Game_End_Session"), ends[i]) << "line " << i;
        EXPECT_EQ(sessionEvents(i, "Game_Start_sesion"), starts[i]) << "line " << i;
    }
    // The repeated moves leave the frame loop as it was: stopped after the second background,
    // running after the second foreground.
    EXPECT_FALSE(at(result.lines[2], "animating").asBool());
    EXPECT_TRUE(at(result.lines[4], "animating").asBool());
}

// A folder named relative to the working folder: the run reads the pattern override in it.
TEST_F(DriverProgramTest, ARelativeSettingsFolderHoldsTheSettingsAndThePatternOverride) {
    std::string data = driver.dataFolderWithPatterns("player", "CL_HR");
    std::string relative = std::filesystem::relative(data, std::filesystem::current_path()).string();
    // Makes sure the path under test really is relative; with an absolute one the test would pass
    // without showing anything.
    ASSERT_NE(relative.front(), '/');
    DriverResult result = driver.run({"--data", relative}, kPastTheTutorialIntoARun + "state\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(at(result.lines[0], "settings.patternInfo").asInt(), 1) << "the override, not the shipped file";
    // The check goes through the temporary folder's own path, so it shows that the relative name
    // led to that same folder.
    EXPECT_TRUE(driver.folder().exists("player/settings.plist"));
}

TEST_F(DriverProgramTest, TreePrintsTheSceneOrNullForAMissingNode) {
    // The argument of `tree` is a tag or a name. One that matches no node is no script error: it
    // prints a null line, the script goes on and the status stays 0.
    DriverResult result = driver.run({}, std::string("tree\ntree 987654\ntree no-such-name\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(at(result.lines[0], "class").asString(), "engine::Scene");  // wrapping the run's layer
    EXPECT_FLOAT_EQ(at(result.lines[0], "size.width").asFloat(), 768.0f);
    EXPECT_TRUE(at(result.lines[0], "visible").asBool());
    EXPECT_TRUE(result.lines[1].isNull());
    EXPECT_TRUE(result.lines[2].isNull());
}

// Each state line lists the events sent since the one before, in order, each once: the
// launch's, then what leaving from the splash and coming back sent (no frame in between).
TEST_F(DriverProgramTest, EachStateListsTheAnalyticsSentSinceTheLastOne) {
    DriverResult result =
        driver.run({}, std::string("state\nbackground\nforeground\nstate\nframes 5\nstate\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 3u);
    // Indexed by state line, then event, then the parts that event must contain. An empty part
    // list still demands an event, checked only for its "Date:" start; the empty last entry
    // demands that no event was sent at all.
    const std::vector<std::vector<std::string>> expected[] = {
        {{"=Currency:0=User_Status:Offline"}, {"=Acquisition_Source:"}, {"=User_type:Offline"}},
        {{"=Session_Time:", "=Previous_page_of_user_before_exit:SplashScreen="},
         {},  // the first abandon of the splash: the head pairs alone
         {"=Currency:0=User_Status:Offline"}},
        {},
    };
    for (std::size_t line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const engine::ValueVector& events = at(result.lines[line], "analytics").asValueVector();
        // An ASSERT, because the loop below uses the same index for both lists and would run past
        // the end of the expected one.
        ASSERT_EQ(events.size(), expected[line].size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].asString().rfind("Date:", 0), 0u) << events[i].asString();
            for (const std::string& part : expected[line][i])
                EXPECT_TRUE(contains(events[i].asString(), part)) << events[i].asString();
        }
    }
}

// A reference to the header's string, not a copy. The tutorial is switched off by it, so no
// tutorial text freezes the run in these tests.
const std::string& kIntoARun = kPastTheTutorialIntoARun;

TEST_F(DriverProgramTest, TheLaunchEntersARunWithItsManagersAndHero) {
    DriverResult result = driver.run({}, kIntoARun + "frames 3\nstate\ntree\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 2u);
    const engine::Value& state = result.lines[0];
    // The state names the game's own layer here, whereas the tree's root is the engine::Scene
    // around it; the end of this test checks that this layer is the root's single child.
    EXPECT_EQ(at(state, "scene").asString(), "QZGameScene");
    EXPECT_TRUE(at(state, "registry.gameScene").asBool());
    EXPECT_TRUE(at(state, "registry.isGameSceneShowing").asBool());
    EXPECT_TRUE(at(state, "settings.gameFromGamePlay").asBool());
    // The settings folder is a fresh one, so this is the installation's first run.
    EXPECT_EQ(at(state, "settings.Run_Number").asInt(), 1);
    EXPECT_EQ(at(state, "run.gameManager.managersInPlace").asInt(), 10);
    EXPECT_FLOAT_EQ(at(state, "run.wallSpeed").asFloat(), 12.0f);
    EXPECT_TRUE(at(state, "run.hero.isOnWall").asBool());
    EXPECT_FALSE(at(state, "run.hero.isCharacterDead").asBool());
    EXPECT_FALSE(at(state, "run.ui.isGamePaused").asBool());
    EXPECT_EQ(at(state, "run.ui.reviveCount").asInt(), 0);
    const engine::ValueVector& layers = at(result.lines[1], "children").asValueVector();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].find("class").asString(), "QZGameScene");
}

// A sprite names the sheet frame it shows; one drawn from an image file names none.
TEST_F(DriverProgramTest, TheTreeNamesEachSpritesSheetFrameAndEachNodesZOrder) {
    // The first tree is taken before any frame, while the loading screen is still up, the second
    // inside the run.
    DriverResult result = driver.run({}, "tree\n" + kIntoARun + "frames 3\ntree\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 2u);
    std::vector<const engine::Value*> splash = nodesWith(result.lines[0], "class", "engine::Sprite");
    ASSERT_EQ(splash.size(), 1u) << "the loading screen's image";
    EXPECT_TRUE(splash[0]->find("frame").isNull());
    EXPECT_EQ(at(*splash[0], "zOrder").asInt(), 0);

    const engine::Value& run = result.lines[1];
    std::vector<const engine::Value*> pauseImages = nodesWith(run, "frame", "pauseBtn.png");
    ASSERT_EQ(pauseImages.size(), 2u) << "the pause button's normal and pressed images";
    for (const engine::Value* image : pauseImages)
        EXPECT_EQ(at(*image, "class").asString(), "engine::Sprite");
    // The run may hold other menus, so the pause menu is recognised by having a pauseBtn.png image
    // somewhere beneath it. Counting the matches keeps the zOrder check from passing because no
    // menu was found.
    std::size_t pauseMenus = 0;
    for (const engine::Value* menu : nodesWith(run, "class", "engine::Menu"))
        if (!nodesWith(*menu, "frame", "pauseBtn.png").empty()) {
            ++pauseMenus;
            EXPECT_EQ(at(*menu, "zOrder").asInt(), 12) << "over the walls and the HUD columns";
        }
    EXPECT_EQ(pauseMenus, 1u);
    for (const engine::Value* label : nodesWith(run, "class", "engine::Label"))
        EXPECT_TRUE(label->find("frame").isNull());
}

// The run's UI manager traces the popups it is asked for until they are built; --verbose
// shows the trace on standard error.
TEST_F(DriverProgramTest, TheReturnToARunAsksForThePauseButNotAfterAReviveVideo) {
    // Two returns in one run. The first opens the pause popup; Back then closes it, without which
    // it would still be open at the second state. The flag is set before the second departure, so
    // that return counts as coming from a revive video. The frame before each `state` lets the
    // game act on the return.
    DriverResult result =
        driver.run({}, kIntoARun + std::string("frames 2\nbackground\nforeground\nframes 1\nstate\n"
                                               "back\nset watchingAdForRevive true\nbackground\n"
                                               "foreground\nframes 1\nstate\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_TRUE(at(result.lines[0], "run.ui.isPausePopupOpen").asBool());
    EXPECT_TRUE(at(result.lines[0], "run.ui.isGamePaused").asBool());
    EXPECT_FALSE(at(result.lines[1], "run.ui.isPausePopupOpen").asBool())
        << "Back resumed; the video return opens none";
    EXPECT_FALSE(at(result.lines[1], "run.ui.isGamePaused").asBool());
    EXPECT_FALSE(at(result.lines[1], "settings.watchingAdForRevive").asBool());
    EXPECT_TRUE(at(result.lines[1], "animating").asBool());
}

TEST_F(DriverProgramTest, TheVideoCallbacksAndBackReachTheRun) {
    // The script prints no state: the evidence is the trace on standard error, which needs
    // --verbose. Each name must occur exactly once, so a callback delivered twice fails just like
    // one that never arrives.
    DriverResult result =
        driver.run({"--verbose"}, kIntoARun + "frames 2\nvideo-finished\nvideo-closed\nback\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(countOf(result.err, "onVideoFinishCallBack"), 1u) << result.err;
    EXPECT_EQ(countOf(result.err, "onVideoCloseCallBack"), 1u) << result.err;
    EXPECT_EQ(countOf(result.err, "android back button pressed"), 1u) << result.err;
}

TEST_F(DriverProgramTest, TheSameSeedAndClockPrintTheSameLines) {
    std::string script = "frames 30\ntap 200 300\nseconds 2\nstate\ntap 600 300\nseconds 2\nstate\ntree\n";
    // Both runs get the same seed and clock start, and each gets a fresh settings folder, so no
    // progress passes from the first to the second.
    std::vector<std::string> arguments = {"--seed", "7", "--clock", "1700000000"};
    DriverResult first = driver.run(arguments, script);
    DriverResult second = driver.run(arguments, script);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    // The raw output is compared, not the parsed values, so even the order of keys and the way
    // numbers are printed must repeat.
    EXPECT_EQ(first.out, second.out);
    // Two states and a tree; this keeps two equally empty outputs from counting as a match.
    EXPECT_EQ(first.lines.size(), 3u);
}

// One hash takes one clock start too: the same seed, installation and inputs from another
// start (the fresh phone's date and time are the clock's) give another hash.
TEST_F(DriverProgramTest, TheHashTakesTheClockStartWithTheSeedAndTheInputs) {
    const std::string script = "seconds 2.1\nback\ntap 384 300\nseconds 1\nhash\n";
    // EXPECT is used instead of ASSERT because a fatal assertion returns without a value, which a
    // lambda returning a string cannot do. A run that printed nothing yields an empty string.
    auto hashFrom = [&](const char* clock) {
        DriverResult result = driver.run({"--seed", "7", "--clock", clock}, script);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        return result.lines.empty() ? std::string() : at(result.lines[0], "hash").asString();
    };
    const std::string first = hashFrom("1767225600");
    // The length check also rules out the empty string, so the equality below cannot hold between
    // two failed runs.
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(hashFrom("1767225600"), first);
    // 1767312000 - 1767225600 = 86400 seconds, with seed and inputs unchanged.
    EXPECT_NE(hashFrom("1767312000"), first) << "a day later";
}

// The mouse wheel over the credits scrolls them (a notch is the scroll view's step), and a
// recording carries the turn: played back, it reaches the same hash.
TEST_F(DriverProgramTest, TheWheelScrollsTheCreditsAndARecordingCarriesIt) {
    // Ends the splash, closes the permission popup, then makes two taps, each followed by 2
    // seconds for the screen to settle. The scene check after the run fails first if a tap no
    // longer hits its button.
    const std::string intoTheCredits =
        "seconds 2.1\nback\nseconds 2\ntap 645 170\nseconds 2\ntap 380 594\nseconds 2\n";
    // Returns the height of the scroll view's first child, the content that moves inside it. The
    // view itself stays in place, so its own position would show nothing.
    auto innerY = [](const engine::Value& tree) {
        std::vector<const engine::Value*> views = nodesWith(tree, "class", "engine::ui::ScrollView");
        EXPECT_EQ(views.size(), 1u);
        return views.empty() ? 0.0f
                             : at(views[0]->find("children").asValueVector().at(0), "position.y").asFloat();
    };
    const std::string recording = driver.folder().file("wheel.txt");
    DriverResult result = driver.run(
        {"--seed", "3", "--record", recording},
        intoTheCredits +
            "state\ntree\nscroll 384 606 0 -3\nframes 1\ntree\nscroll 384 606 0 1\nframes 1\nhash\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // In order: the state, the tree before the wheel turns, the tree after three notches down, and
    // the hash after one notch back up.
    ASSERT_EQ(result.lines.size(), 4u);
    ASSERT_EQ(at(result.lines[0], "scene").asString(), "QZCreditsScene");
    const float step = 48.0f;  // the scroll view's step a notch
    // y grows upwards, so three notches down raise the content by 3 * 48 = 144.
    EXPECT_FLOAT_EQ(innerY(result.lines[2]) - innerY(result.lines[1]), 3 * step)
        << "turned down: the content goes up";
    const std::string recorded = driver.folder().read("wheel.txt");
    // The `tree` that stood between the two turns is missing here: the recording keeps inputs and
    // frames, not the commands that only print.
    EXPECT_NE(recorded.find("\nscroll 384 606 0 -3\nframes 1\nscroll 384 606 0 1\n"), std::string::npos)
        << recorded;
    // No seed is passed this time, though the recorded run used 3. Equal hashes therefore need the
    // recording itself to bring what the hash depends on.
    DriverResult replayed = driver.run({}, recorded + "hash\n");
    ASSERT_EQ(replayed.exitStatus, 0) << replayed.err;
    ASSERT_FALSE(replayed.lines.empty());
    // The hash is the last command of the replay, so its line is the last one, whatever the
    // recording printed before it.
    EXPECT_EQ(at(replayed.lines.back(), "hash").asString(), at(result.lines[3], "hash").asString());
}

TEST_F(DriverProgramTest, WithoutAScriptItPlaysTheDemo) {
    // No script is passed at all, which is what selects the demo; an empty script would be a
    // script with nothing to do.
    DriverResult result = driver.run({});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_GE(result.lines.size(), 3u);
    for (const engine::Value& line : result.lines) {
        EXPECT_EQ(at(line, "scene").asString(), "QZGameScene");
        // A state carries "run" details only while a run is on, so each demo line must come from
        // inside one.
        EXPECT_FALSE(at(line, "run").isNull());
    }
}

}  // namespace
