// Whole sessions in the player program's game with the window's own Java side: the overlay's
// rewarded video takes the game to the background and back as a phone's video activity does,
// and a recording of such a session (its Java side's answers, callbacks and lifecycle
// included) plays back headless to the hash the session ended at.
//
// Each session plays in a child process (a death test's fork), as the game is process-wide and
// the program's teardown ends it; the parent reads the recording, plays it with the driver and
// compares. The child reports a failed check on standard error and with its exit status.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QZSettingsCatalogue.h"
#include "desktop/DesktopGame.h"
#include "desktop/DesktopOverlay.h"
#include "desktop/ReplaySession.h"
#include "engine/base/Value.h"
#include "engine/content/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/JsonReader.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FreshGameState.h"
#include "tests/support/PatternOverride.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::DesktopOverlay;
using engine::Vec2;

// Design points of the game's buttons (the driver's tests use the same), on a window of the
// design's own size, so a design point is a whole pixel.
constexpr engine::Size kWindow{768.0f, 1212.0f};
constexpr Vec2 kHomePlay{384, 300};
constexpr Vec2 kHomeFreeHearts{156, 1149};
constexpr Vec2 kHomeShop{120, 168};
constexpr Vec2 kShopFreeHearts{60, 961};
constexpr Vec2 kRunAnywhere{384, 606};
constexpr Vec2 kReviveWatchAd{384, 696};
constexpr int kFreeHearts = 100;  // the home's free-hearts video
constexpr const char* kSeed = "1";

// The player at the window: every input goes through the runner as SDL's events do, and each
// frame is one loop turn's events and step.
class Player {
public:
    explicit Player(desktop::DesktopGame& game) : _game(game) {}

    void frames(long count) {
        for (long i = 0; i < count; ++i) {
            _game.runner().pumpEvents();
            _game.runner().stepOnce();
        }
    }
    void seconds(double seconds) { frames(std::lround(seconds * 60.0)); }
    // A left click at a design point, then a frame.
    void click(Vec2 design) {
        Vec2 pixel = _game.runner().getMapping().designToPixel(design);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(std::lround(pixel.x));
            event.button.y = static_cast<int>(std::lround(pixel.y));
            _game.runner().handleEvent(event);
        }
        frames(1);
    }
    // Escape (the Back key) pressed and released, then a frame.
    void back() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = SDLK_ESCAPE;
            _game.runner().handleEvent(event);
        }
        frames(1);
    }
    void window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        event.window.windowID = _windowId;
        _game.runner().handleEvent(event);
    }
    void minimiseAndRestore() {
        window(SDL_WINDOWEVENT_MINIMIZED);
        seconds(1);
        window(SDL_WINDOWEVENT_RESTORED);
        frames(1);
    }
    // The overlay's close button.
    void closeScreen() {
        engine::Rect button = DesktopOverlay::closeButtonRect();
        click({button.getMidX(), button.getMidY()});
    }

    void setWindowId(Uint32 id) { _windowId = id; }
    const DesktopOverlay& overlay() { return _game.overlay(); }
    bool gameIsAway() const { return !engine::Director::getInstance()->isAnimating(); }

    // False (and the check named on standard error) when `ok` is false.
    bool check(bool ok, const std::string& what) {
        if (!ok) std::fprintf(stderr, "session check failed: %s\n", what.c_str());
        return ok;
    }
    // After the first launch's permission popup closed by Back, the Java side asks for the
    // permissions: its screen closed too.
    bool pastThePermissions() {
        seconds(2.1);
        back();
        if (!check(overlay().isShowingScreen() && overlay().screen().title == "Permissions",
                   "the permission request shows"))
            return false;
        closeScreen();
        return check(!overlay().isShowingScreen(), "the permissions' screen closed");
    }
    // A rewarded video watched to its end and closed, the window minimised and restored on
    // the way (which sends the covered game nothing more).
    bool watchTheVideo() {
        if (!check(overlay().isCoveringTheGame(), "the video covers the game") ||
            !check(gameIsAway(), "the video sent the game to the background"))
            return false;
        seconds(2);
        minimiseAndRestore();
        if (!check(gameIsAway(), "a restore while the video plays does not bring the game back"))
            return false;
        seconds(3.2);
        if (!check(overlay().screen().lines == std::vector<std::string>{"Reward earned!"},
                   "the reward came") ||
            !check(gameIsAway(), "the game stays away until the video is closed"))
            return false;
        closeScreen();
        return check(!gameIsAway() && !overlay().isShowingScreen(),
                     "closing the video brought the game back");
    }

private:
    desktop::DesktopGame& _game;
    Uint32 _windowId = 0;
};

struct Session {
    const char* name;
    bool offline;
    bool denyPermissions;
    bool patterns;  // a pattern override whose every screen holds an ad board (the hero dies)
    bool pastTheTutorial;
};

const Session kSessions[] = {
    {"revive", false, false, true, true},
    {"offline", true, true, false, false},
    {"freehearts", false, false, false, false},
};

// What each session does once the game runs.
bool play(const std::string& name, Player& p) {
    if (!p.pastThePermissions()) return false;
    if (name == "revive") {
        p.click(kHomePlay);
        p.seconds(0.5);
        p.click(kRunAnywhere);
        p.seconds(4.7);  // on the ad board, and a second later the revive popup
        p.click(kReviveWatchAd);
        if (!p.watchTheVideo()) return false;
        p.seconds(1);
        p.minimiseAndRestore();  // opens the pause popup, which the replay's state shows
        return true;
    }
    if (name == "offline") {
        p.seconds(2);
        p.click(kHomeFreeHearts);
        if (!p.check(p.overlay().isShowingScreen() && p.overlay().screen().title == "No video",
                     "offline, the free hearts button shows the no-video alert"))
            return false;
        p.closeScreen();
        p.click(kHomePlay);
        p.seconds(1.2);
        p.click(kRunAnywhere);
        p.seconds(2);
        p.minimiseAndRestore();
        return true;
    }
    // Free hearts on the home scene, then in the shop: each video grants once.
    p.seconds(2);
    p.click(kHomeFreeHearts);
    if (!p.watchTheVideo()) return false;
    p.seconds(2);
    if (!p.check(settings::availableDiamonds.get() == kFreeHearts,
                 "the home's video granted its hearts once, not " +
                     std::to_string(settings::availableDiamonds.get())))
        return false;
    p.back();  // closes the congrats popup
    p.seconds(1);
    p.click(kHomeShop);
    p.seconds(2);
    p.click(kShopFreeHearts);
    if (!p.watchTheVideo()) return false;
    p.seconds(2);
    p.minimiseAndRestore();
    p.seconds(2);
    return p.check(
        settings::availableDiamonds.get() == 2 * kFreeHearts,
        "the shop's video granted its hearts once, not " + std::to_string(settings::availableDiamonds.get()));
}

// The child: one session in the program's game, recorded. Its exit status: 0 when every
// check held.
int playRecorded(const Session& session, const std::string& data, const std::string& recording) {
    desktoptest::useHeadlessSdl();
    engine::FileUtils::shared().setWritablePath(data + "/");
    engine::SettingsStore::shared().openFile(data + "/settings.plist");
    testsupport::resetGameSingletons();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 2;
    int status = 1;
    {
        desktop::DesktopOptions options;
        options.frame = kWindow;
        options.dataFolder = data;
        options.seed = std::stoull(kSeed);
        options.offline = session.offline;
        options.denyPermissions = session.denyPermissions;
        options.recordPath = recording;
        desktop::WindowSettings window;
        window.frame = kWindow;
        window.hidden = true;
        window.softwareRenderer = true;
        std::string error;
        std::unique_ptr<desktop::DesktopWindow> shown = desktop::DesktopWindow::open(window, &error);
        if (!shown) return 2;
        desktop::DesktopGame game(*shown, options, std::cout);
        Player player(game);
        player.setWindowId(shown->getWindowId());
        if (session.pastTheTutorial) {
            settings::IsTutorialEnded.set(true);
            settings::ShouldDisplayTutorial.set(false);
        }
        if (game.openSession(error) && game.launch() && play(session.name, player)) status = 0;
        game.finish();
    }
    SDL_Quit();
    return status;
}

// The value at a dotted path of a JSON line (null when absent).
engine::Value at(const engine::Value& object, const std::string& path) {
    engine::Value value = object;
    std::stringstream parts(path);
    for (std::string key; std::getline(parts, key, '.');) value = value.find(key);
    return value;
}

class WindowJavaSessionTest : public EngineFixture {
protected:
    // The session's pattern override, or none.
    std::string dataFolder(const std::string& name, bool patterns) const {
        files.write(name + "/.keep", "");
        if (patterns)
            files.write(name + "/PatternDetails.plist",
                        testsupport::patternOverrideXml({{"TopRight", "OS_AB"}}));
        return files.file(name);
    }
    // The driver playing `script` on a fresh installation (with the override of the session
    // `patternsFrom` when one is named).
    desktoptest::ProgramResult replay(const std::string& script, const std::string& patternsFrom = "") {
        files.write("replay.txt", script);
        std::vector<std::string> arguments = {"--script", files.file("replay.txt")};
        if (!patternsFrom.empty()) {
            files.write("fresh/PatternDetails.plist", files.read(patternsFrom + "/PatternDetails.plist"));
            arguments.insert(arguments.end(), {"--data", files.file("fresh")});
        }
        return desktoptest::runProgram(files, BRONTAIL_DRIVER_PROGRAM, arguments);
    }

    testsupport::TempDir files;
};

// How many lines of `text` are exactly `line`.
int linesOf(const std::string& text, const std::string& line) {
    int count = 0;
    std::stringstream lines(text);
    for (std::string each; std::getline(lines, each);) count += each == line;
    return count;
}

TEST_F(WindowJavaSessionTest, TheOverlaysVideoGoesThroughTheLifecycleAndTheRecordingReplaysToTheSameHash) {
    for (const Session& session : kSessions) {
        SCOPED_TRACE(session.name);
        const std::string name = session.name;
        std::string data = dataFolder(name, session.patterns);
        std::string recordingPath = files.file(name + ".txt");
        EXPECT_EXIT(std::exit(playRecorded(session, data, recordingPath)), testing::ExitedWithCode(0), "");
        std::string recording = files.read(name + ".txt");
        ASSERT_FALSE(recording.empty());
        std::size_t end = recording.rfind(desktop::ReplaySession::kEndedAt);
        ASSERT_NE(end, std::string::npos) << recording;
        std::string ended = desktoptest::lastHash(recording.substr(end));
        ASSERT_EQ(ended.size(), 16u) << recording;

        // Every answer the window's side gave is set up before the launch.
        std::string launch = recording.substr(0, recording.find("frame "));
        EXPECT_EQ(
            linesOf(launch, session.offline ? "java isConnetToNetwork false" : "java isConnetToNetwork true"),
            1)
            << launch;
        EXPECT_EQ(linesOf(launch, std::string("java isAnyDeniedPermissionAvailable ") +
                                      (session.denyPermissions ? "true" : "false")),
                  1)
            << launch;

        desktoptest::ProgramResult played =
            replay(recording + "state\nhash\n", session.patterns ? name : std::string());
        ASSERT_EQ(played.exitStatus, 0) << files.read("stderr.txt");
        EXPECT_EQ(files.read("stderr.txt"), "") << "no warning";
        EXPECT_EQ(desktoptest::lastHash(played.out), ended) << "the replay reaches the session's end\n"
                                                            << recording;
        std::string stateText = played.out.substr(0, played.out.find('\n'));
        engine::Value state;
        std::string error;
        ASSERT_TRUE(engine::JsonReader::parse(stateText, state, error)) << error;

        int videos = linesOf(recording, "video-finished");
        EXPECT_EQ(linesOf(recording, "video-closed"), videos);
        EXPECT_EQ(linesOf(recording, "background"), videos + 1) << "one trip a video and the minimise after";
        EXPECT_EQ(linesOf(recording, "foreground"), videos + 1) << recording;
        if (videos > 0) {
            std::size_t away = recording.find("\nbackground\n");
            std::size_t finished = recording.find("\nvideo-finished\n");
            std::size_t closed = recording.find("\nvideo-closed\n");
            std::size_t back = recording.find("\nforeground\n");
            EXPECT_TRUE(away < finished && finished < closed && closed < back) << recording;
        }
        if (name == "revive") {
            EXPECT_EQ(videos, 1);
            EXPECT_TRUE(at(state, "run.ui.isPausePopupOpen").asBool())
                << "the minimise after the revive pauses";
            EXPECT_FALSE(at(state, "run.hero.isCharacterDead").asBool());
            EXPECT_TRUE(at(state, "settings.revivedByWatchAd").asBool());
            EXPECT_FALSE(at(state, "settings.watchingAdForRevive").asBool());

            // What the recording holds matters: without the override or the answers it plays
            // elsewhere, and the override's absence is warned about.
            desktoptest::ProgramResult fresh = replay(recording + "hash\n");
            EXPECT_NE(files.read("stderr.txt").find("warning: the recorded session read a pattern override"),
                      std::string::npos)
                << files.read("stderr.txt");
            EXPECT_NE(desktoptest::lastHash(fresh.out), ended);
            std::string withoutAnswers;
            std::stringstream lines(recording);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("java ", 0) != 0) withoutAnswers += line + "\n";
            EXPECT_NE(desktoptest::lastHash(replay(withoutAnswers + "hash\n", name).out), ended);
        } else if (name == "offline") {
            EXPECT_EQ(videos, 0);
            EXPECT_TRUE(at(state, "run.ui.isPausePopupOpen").asBool());
        } else {
            EXPECT_EQ(videos, 2);
            EXPECT_EQ(at(state, "scene").asString(), "QZShopScene");
        }
    }
}

}  // namespace
