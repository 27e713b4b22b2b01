// The desktop's local Java side: the video's callbacks in the order the Java side sends them,
// the flags' answers, the leaderboard and achievements kept in the data folder, shares and
// addresses handed on, and the overlay taking the input while it shows a screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "desktop/DesktopJavaSide.h"
#include "desktop/DesktopOverlay.h"
#include "desktop/LocalScoreBook.h"
#include "desktop/SessionCounter.h"
#include "engine/base/Log.h"
#include "engine/render/FrameMapping.h"
#include "engine/scene/Director.h"
#include "engine/services/JavaVMHolder.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Platform.h"
#include "platform/JNICommunicator.h"
#include "platform/TolmekMediationSDK.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::DesktopJavaSide;
using desktop::DesktopOverlay;

// Each test builds its own DesktopJavaSide on this overlay and data folder, calls it through the
// bridge as the game would, and reads the outcome from the overlay and `callbacks`. Time passes
// only through overlay.update(), so a video's five seconds take no real time. The Java side is a
// local of the test body and so is gone before the overlay and the folder it was given.
class DesktopJavaSideTest : public testing::Test {
protected:
    void SetUp() override {
        engine::jni::setJavaVM(nullptr);
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // unset PATH gives a null pointer, from which a string must not be built.
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", "", 1);  // no opener: what would be opened is printed
        // The lambdas capture the fixture and `this` is also the key they are registered under, so
        // TearDown has to remove them with the same key before the fixture is destroyed.
        TolmekMediationSDK::observeVideos(
            this, [this](engine::Ref*) { callbacks.push_back("finish"); },
            [this](engine::Ref*) { callbacks.push_back("close"); });
    }
    void TearDown() override {
        TolmekMediationSDK::stopObservingVideos(this);
        setenv("PATH", savedPath.c_str(), 1);
    }

    // The braces fill the fields in order: offline, deny, data folder. Every Java side made with
    // this in one test shares the folder, which is how a second one finds what the first one kept.
    desktop::DesktopJavaSettings settings(bool offline = false, bool deny = false) const {
        return {offline, deny, data.path()};
    }

    testsupport::TempDir data;
    std::string savedPath;
    DesktopOverlay overlay;
    std::vector<std::string> callbacks;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
};

// Hears the video callbacks as a recorder does, into the same list as the game's.
class CallbackObserver : public desktop::SessionObserver {
public:
    // Keeps a reference, so the list must outlive the observer. Sharing one list with the game's
    // callbacks is what makes the order between the two listeners visible.
    explicit CallbackObserver(std::vector<std::string>& heard) : _heard(heard) {}
    void videoFinished() override { _heard.push_back("heard finish"); }
    void videoClosed() override { _heard.push_back("heard close"); }

private:
    std::vector<std::string>& _heard;
};

// The times are binary-exact: 2.5 + 2.5 is exactly 5, so the second update lands on the end itself
// with no rounding to allow for.
TEST_F(DesktopJavaSideTest, AWatchedVideoSendsTheFinishAtTheEndThenTheCloseWithTheButton) {
    DesktopJavaSide java(overlay, settings());
    ASSERT_TRUE(bridge->isVideoAvailable());
    bridge->showVideo();
    ASSERT_TRUE(overlay.isShowingScreen());
    EXPECT_TRUE(overlay.isCoveringTheGame()) << "a video is an activity of its own on the phone";
    EXPECT_EQ(overlay.screen().title, "Video");
    EXPECT_EQ(overlay.secondsLeft(), 5);
    overlay.update(2.5f);
    // 2.5 seconds remain and the count reads 3, not 2. It reads 0 only once the video has ended.
    EXPECT_EQ(overlay.secondsLeft(), 3);
    EXPECT_TRUE(callbacks.empty()) << "no reward before the end";
    overlay.update(2.5f);
    EXPECT_EQ(callbacks, std::vector<std::string>{"finish"});
    ASSERT_TRUE(overlay.isShowingScreen()) << "the video's screen waits for its close button";
    EXPECT_TRUE(overlay.isCoveringTheGame());
    EXPECT_EQ(overlay.secondsLeft(), 0);
    // Time running on past the end must neither repeat the finish, which would reward twice, nor
    // close the screen by itself.
    overlay.update(10.0f);
    EXPECT_EQ(callbacks, std::vector<std::string>{"finish"});
    overlay.close();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"finish", "close"}));
    EXPECT_FALSE(overlay.isShowingScreen());
    overlay.close();  // nothing left to close
    EXPECT_EQ(callbacks.size(), 2u);
}

// The video is closed with 0.1 of its 5 seconds left. The update after it would carry the clock to
// 5.9, so a countdown that survived the close would send a late finish here.
TEST_F(DesktopJavaSideTest, AVideoClosedBeforeItsEndSendsOnlyTheClose) {
    DesktopJavaSide java(overlay, settings());
    bridge->showVideo();
    overlay.update(4.9f);
    overlay.close();
    overlay.update(1.0f);
    EXPECT_EQ(callbacks, std::vector<std::string>{"close"});
    EXPECT_FALSE(overlay.isShowingScreen());
    EXPECT_FALSE(overlay.isCoveringTheGame());
}

TEST_F(DesktopJavaSideTest, TheObserverHearsEachCallbackBeforeTheGame) {
    DesktopJavaSide java(overlay, settings());
    CallbackObserver observer(callbacks);
    java.setObserver(&observer);
    bridge->showVideo();
    // The whole length in one step is enough for the finish. The second video gets no update at
    // all, so it adds only the two close entries.
    overlay.update(DesktopJavaSide::kVideoSeconds);
    overlay.close();
    bridge->showVideo();
    overlay.close();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"heard finish", "finish", "heard close", "close",
                                                   "heard close", "close"}));
    bridge->showDialog();
    EXPECT_FALSE(overlay.isCoveringTheGame()) << "the no-video alert is a dialog over the game";
    overlay.close();
    // Still the six entries from the two videos: closing the alert must not be taken for closing a
    // video.
    EXPECT_EQ(callbacks.size(), 6u);
}

TEST_F(DesktopJavaSideTest, TheFlagsSetTheNetworkTheVideosAndThePermissions) {
    struct Case {
        bool offline, deny;
    };
    // All four combinations, to show the flags do not affect each other: offline governs the
    // network and the videos, deny only the permissions. Each round's Java side is destroyed
    // before the next one is made.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        DesktopJavaSide java(overlay, settings(c.offline, c.deny));
        EXPECT_EQ(bridge->isConnetToNetwork(), !c.offline);
        EXPECT_EQ(bridge->isVideoAvailable(), !c.offline);
        EXPECT_EQ(bridge->isAnyDeniedPermissionAvailable(), c.deny);
        // What a recording writes down: every answer the flags set.
        std::map<std::string, bool> settled;
        // The answers are variants and the session number among them is an int. get_if gives null
        // for it, so only the yes-or-no answers reach the map.
        for (const auto& [query, answer] : java.settledAnswers())
            if (const bool* flag = std::get_if<bool>(&answer)) settled[query->operation] = *flag;
        EXPECT_EQ(settled, (std::map<std::string, bool>{{"isAnyDeniedPermissionAvailable", c.deny},
                                                        {"isConnetToNetwork", !c.offline},
                                                        {"isVideoAvailable", !c.offline}}));
        bridge->accessDevicePermision();
        ASSERT_TRUE(overlay.isShowingScreen());
        EXPECT_EQ(overlay.screen().title, "Permissions");
        EXPECT_EQ(overlay.screen().lines.back(), c.deny ? "Denied (--deny-permissions)." : "Granted.");
        overlay.close();
    }
    EXPECT_TRUE(callbacks.empty());
}

// The screens are opened one after another without closing, so each title check also shows that
// the newest screen takes the place of the one before.
TEST_F(DesktopJavaSideTest, EveryButtonShowsSomething) {
    DesktopJavaSide java(overlay, settings());
    bridge->showDialog();
    EXPECT_EQ(overlay.screen().title, "No video");
    bridge->showLeaderBoard();
    EXPECT_EQ(overlay.screen().title, "Leaderboard");
    EXPECT_EQ(overlay.screen().lines.front(), "No scores yet.");
    bridge->showAchievement();
    EXPECT_EQ(overlay.screen().title, "Achievements");
    overlay.close();

    // Covers both calls, as the expected text holds their two lines in order. With PATH emptied in
    // SetUp no opener is found, so the addresses are printed.
    testing::internal::CaptureStdout();
    bridge->doGooglePlusShareWithMessage("I leapt 40 m in Brontail!");
    EXPECT_TRUE(engine::Platform::openURL("https://example.org/store"));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "brontail-desktop: share: " + data.file(DesktopJavaSide::kShareFileName) +
                           "\nbrontail-desktop: open: https://example.org/store\n");
    // What is handed on for a share is the path of a file; the message itself is inside that file.
    std::ifstream shared(data.file(DesktopJavaSide::kShareFileName));
    std::string text;
    std::getline(shared, text);
    EXPECT_EQ(text, "I leapt 40 m in Brontail!");
    // The note is the latest one, from openURL. Updating by exactly its full time already clears
    // it.
    EXPECT_EQ(overlay.noteText(), "Opening https://example.org/store");
    overlay.update(DesktopOverlay::kNoteSeconds);
    EXPECT_EQ(overlay.noteText(), "");
}

TEST_F(DesktopJavaSideTest, ScoresAndAchievementsAreKeptInTheDataFolder) {
    {
        // The inner scope ends this Java side before the next is made, so what the second one
        // shows can only have come from the data folder.
        DesktopJavaSide java(overlay, settings());
        for (int score : {120, 900, 450}) bridge->UpdateLeaderBoardScore(score);
        bridge->unlockAchievement(3);
        EXPECT_EQ(overlay.noteText(), "Achievement unlocked: Wall Legend");
    }
    DesktopJavaSide again(overlay, settings());
    bridge->showLeaderBoard();
    // Stored as 120, 900, 450 and listed best first.
    EXPECT_EQ(overlay.screen().lines, (std::vector<std::string>{"1.   900", "2.   450", "3.   120"}));
    bridge->showAchievement();
    ASSERT_EQ(overlay.screen().lines.size(), 10u);
    // Achievement numbers count from 1 and lines from 0: unlocking 3 changes lines[2] and leaves
    // lines[3] locked.
    EXPECT_EQ(overlay.screen().lines[2], "Wall Legend\tUNLOCKED");
    EXPECT_EQ(overlay.screen().lines[3], "Second Wind\tLOCKED");
}

// The lifetime session number counts the launches on the data folder, across runs of the
// program; a recording carries it, so a replay hears the same number.
TEST_F(DesktopJavaSideTest, TheSessionNumberCountsTheLaunchesOfTheInstallation) {
    // Finds the number among the answers a recording would carry. The -1 for a missing answer
    // can't be mistaken for a launch, since those count from 1.
    auto sessionNumberSettled = [](const DesktopJavaSide& java) {
        for (const auto& [query, answer] : java.settledAnswers())
            if (std::string(query->operation) == "getLifeTimeSessionNumber") return std::get<int>(answer);
        return -1;
    };
    // Making the Java side is what counts a launch. Asking for the number, by either route, does
    // not, so three rounds leave 3 in the file.
    for (int launch = 1; launch <= 3; ++launch) {
        DesktopJavaSide java(overlay, settings());
        EXPECT_EQ(bridge->getLifeTimeSessionNumber(), launch);
        EXPECT_EQ(sessionNumberSettled(java), launch);
    }
    EXPECT_EQ(data.read(desktop::SessionCounter::kFileName), "3\n");

    testsupport::TempDir other;
    {
        DesktopJavaSide elsewhere(overlay, {false, false, other.path()});
        EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 1) << "another installation counts its own";
    }
    for (int launch = 1; launch <= 2; ++launch) {
        DesktopJavaSide unkept(overlay, {false, false, ""});
        EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 1) << "no data folder: every launch is the first";
    }
    data.write(desktop::SessionCounter::kFileName, "lots\n");
    {
        DesktopJavaSide edited(overlay, settings());
        EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 1) << "a count that cannot be read starts again";
        EXPECT_TRUE(engine::Log::contains("holds no count of launches"));
    }
    // The largest 32-bit int. Adding one launch would overflow, so the number has to stay where it
    // is.
    data.write(desktop::SessionCounter::kFileName, "2147483647\n");
    DesktopJavaSide last(overlay, settings());
    EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 2147483647) << "the count stops at the top, never wraps";
}

TEST(LocalScoreBookTest, KeepsTheBestTenAndSkipsLinesItCannotRead) {
    testsupport::TempDir folder;
    // Besides good lines the file has a score that is no number, an unknown word, a blank line, a
    // carriage return, a repeated achievement and a last line without a newline. The repeat
    // collapses in the set, and the unfinished "score 9" still counts.
    std::string path = folder.write(
        "book.txt", "score 5\nscore x\nachievement 2\r\nhello\n\nscore 70\nachievement 2\nscore 9");
    desktop::LocalScoreBook book(path);
    book.load();
    EXPECT_EQ(book.bestScores(), (std::vector<int>{70, 9, 5}));
    EXPECT_EQ(book.unlocked(), (std::set<int>{2}));
    // Starting from 70, 9 and 5, the scores 100 to 106 fill the ten places; 107, 108 and 109 then
    // push out 5, 9 and 70. That leaves 109 down to 100, so 1 finds no place.
    for (int score = 100; score < 110; ++score) EXPECT_TRUE(book.addScore(score));
    EXPECT_FALSE(book.addScore(1)) << "below the best ten";
    EXPECT_FALSE(book.unlock(2)) << "already unlocked";
    ASSERT_EQ(book.bestScores().size(), desktop::LocalScoreBook::kMaxScores);
    EXPECT_EQ(book.bestScores().front(), 109);
    EXPECT_EQ(book.bestScores().back(), 100);

    // Nothing was saved explicitly and the first book is still alive, so this passes only if each
    // change is written as it is made.
    desktop::LocalScoreBook reread(path);
    reread.load();
    EXPECT_EQ(reread.bestScores(), book.bestScores());
    EXPECT_EQ(reread.unlocked(), book.unlocked());
}

TEST(DesktopOverlayTest, AScreenTakesTheInputAndItsCloseButtonClosesIt) {
    // The director is process-wide; the reset keeps an earlier test's state out of the design
    // resolution used for the mapping.
    engine::Director::getInstance()->reset();
    engine::FrameMapping mapping = engine::FrameMapping::fromResolution(
        engine::Director::getInstance()->getDesignResolution(), engine::Size(768, 1212));
    DesktopOverlay overlay;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONUP;
    press.button.button = SDL_BUTTON_LEFT;
    // Mouse events carry pixels while the button's rectangle is in design points. Mapping its
    // centre keeps the test right if the button moves.
    engine::Vec2 onButton = mapping.designToPixel(engine::Vec2(DesktopOverlay::closeButtonRect().getMidX(),
                                                               DesktopOverlay::closeButtonRect().getMidY()));
    press.button.x = static_cast<int>(onButton.x);
    press.button.y = static_cast<int>(onButton.y);
    EXPECT_FALSE(overlay.handleEvent(press, mapping)) << "nothing shows: the game has the input";

    int closed = 0;
    DesktopOverlay::Screen screen;
    screen.title = "Panel";
    screen.onClose = [&] { ++closed; };
    overlay.show(screen);
    // The same release near the window's edge, off the button. The overlay must swallow it, and
    // the key press too, without closing, or the game behind would react.
    SDL_Event beside = press;
    beside.button.y = 5;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_TRUE(overlay.handleEvent(beside, mapping));
    EXPECT_TRUE(overlay.handleEvent(key, mapping));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(overlay.handleEvent(press, mapping));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay.isShowingScreen());

    // Showing the screen again proves that a closed overlay can be reused, and its onClose counts
    // once more. Escape acts on the key's release, as the button does on the mouse's.
    overlay.show(screen);
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(overlay.handleEvent(key, mapping));
    EXPECT_EQ(closed, 2) << "Escape is the Back key";
}

}  // namespace
