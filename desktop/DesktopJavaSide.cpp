/*
 * Plays the part of the phone's Java side on the desktop. Constructing the object fixes the
 * answers to the game's queries and hooks it into three process-wide places: the Java side, the
 * URL handler and the Facebook display. From then on `call` turns the game's Java calls into
 * overlay screens and notes, entries in the local score book, or texts and files handed to the
 * system opener. Results of a video go back to the game through its native entry points, called
 * from the overlay's callbacks. The hooks hold `this`, so the object must outlive their use, and
 * its destructor clears them.
 */
#include "desktop/DesktopJavaSide.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <variant>

#include "desktop/DesktopOverlay.h"
#include "desktop/SessionCounter.h"
#include "desktop/SystemOpener.h"
#include "engine/base/Log.h"
#include "engine/services/Platform.h"
#include "kit/PluginFacebook.h"
#include "platform/LocalAchievements.h"
#include "platform/TolmekMediationSDK.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "java";
constexpr std::size_t kNoteTextLimit = 40;

// Looks at the first argument only; an empty list or another type gives 0.
int intArgument(const std::vector<JavaCall::Argument>& arguments) {
    const int* number = arguments.empty() ? nullptr : std::get_if<int>(&arguments.front());
    return number ? *number : 0;
}

// Copies the text out of the view, so the result does not depend on the caller's storage.
std::string textArgument(const std::vector<JavaCall::Argument>& arguments) {
    const std::string_view* text =
        arguments.empty() ? nullptr : std::get_if<std::string_view>(&arguments.front());
    return text ? std::string(*text) : std::string();
}

// `text` cut to fit a note.
std::string shortened(const std::string& text) {
    // The limit includes the dots: 41 characters become the first 37 plus "...", 40 in all.
    return text.size() <= kNoteTextLimit ? text : text.substr(0, kNoteTextLimit - 3) + "...";
}

void closeButtonOnly(DesktopOverlay& overlay, std::string title, std::vector<std::string> lines) {
    DesktopOverlay::Screen screen;
    screen.title = std::move(title);
    screen.lines = std::move(lines);
    overlay.show(std::move(screen));
}

// `text` in lines of at most `length` characters, broken at blanks (a longer word stands alone).
std::vector<std::string> wrapped(const std::string& text, std::size_t length) {
    std::vector<std::string> lines;
    std::string line, word;
    // Adds the finished word to the line, starting a new line first if the blank and the word
    // would not fit. With length 10, "one two three" gives "one two" (7), then 7 + 1 + 5 = 13 is
    // too long, so "three" starts the next. An empty word is skipped, so repeated blanks collapse
    // into one.
    auto place = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > length) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            place();
        else
            word += c;
    }
    // The last word has no blank after it to place it.
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(DesktopOverlay& overlay, const DesktopJavaSettings& settings)
    : _overlay(overlay),
      _settings(settings),
      _book(settings.dataFolder.empty() ? std::string() : settings.dataFolder + LocalScoreBook::kFileName) {
    settle("isConnetToNetwork", !settings.offline);
    settle("isVideoAvailable", !settings.offline);
    settle("isAnyDeniedPermissionAvailable", settings.denyPermissions);
    settle("getLifeTimeSessionNumber",
           SessionCounter(settings.dataFolder.empty() ? std::string()
                                                      : settings.dataFolder + SessionCounter::kFileName)
               .countLaunch());
    // Loaded before the hooks go in, so the first score or unlock call already meets the loaded
    // book.
    _book.load();
    LocalJavaSide::install(this);
    engine::Platform::setOpenURLHandler([this](const std::string& url) { return openAddress(url); });
    kit::PluginFacebook::setDisplay(this);
}

DesktopJavaSide::~DesktopJavaSide() {
    kit::PluginFacebook::setDisplay(nullptr);
    engine::Platform::setOpenURLHandler(nullptr);
    LocalJavaSide::install(nullptr);
}

// `query` must be a name that `find` knows, as the result is dereferenced unchecked. The answer is
// moved from only in the second step, after `set` has used it.
void DesktopJavaSide::settle(const char* query, LocalJavaAnswers::Answer answer) {
    const LocalJavaAnswers::Query* found = LocalJavaAnswers::find(query);
    _answers.set(*found, answer);
    _settled.emplace_back(found, std::move(answer));
}

void DesktopJavaSide::sendVideoPlayed() {
    if (_observer) _observer->videoFinished();
    // Called as a plain function, with null for the JNI environment and class. The observer is
    // told first, before the game can react.
    BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoPlayed)(nullptr, nullptr);
}

void DesktopJavaSide::sendVideoClosed() {
    if (_observer) _observer->videoClosed();
    BRONTAIL_JNI_NAME(TolmekMediationSDK, onVideoClosed)(nullptr, nullptr);
}

// Chooses by method name alone; the class name serves only the log line that unmatched calls end
// in.
void DesktopJavaSide::call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) {
    const std::string_view name = method.name;
    if (name == "showVideo") {
        showVideo();
    } else if (name == "showAlert") {
        closeButtonOnly(_overlay, "No video",
                        {"No video is available right now.", "Please try again later."});
    } else if (name == "accessPermission") {
        closeButtonOnly(_overlay, "Permissions",
                        {"Brontail asks for its permissions.",
                         _settings.denyPermissions ? "Denied (--deny-permissions)." : "Granted."});
    } else if (name == "showLeaderBoard") {
        showLeaderBoard();
    } else if (name == "showAchievement") {
        showAchievements();
    } else if (name == "UpdateLeaderBoardScore") {
        _book.submitScore(intArgument(arguments));
    } else if (name == "unlockAchievement") {
        int id = intArgument(arguments);
        if (_book.unlock(id)) _overlay.note("Achievement unlocked: " + LocalAchievements::name(id));
    } else if (name == "GoogleShareWithMessage") {
        share(textArgument(arguments));
    } else {
        engine::Log::write(engine::LogLevel::Debug, kLogTag, "%s.%s", method.className, method.name);
    }
}

// Closing the first screen early reports only the close, so no reward. Letting the countdown end
// reports the video as played and puts up a second screen, whose closing then reports the close.
void DesktopJavaSide::showVideo() {
    DesktopOverlay::Screen video;
    video.title = "Video";
    video.lines = {"A rewarded video plays here.", "Watch it to the end for the reward."};
    video.countdownSeconds = kVideoSeconds;
    video.coversTheGame = true;
    video.onClose = [this] { sendVideoClosed(); };
    video.onCountdownEnd = [this] {
        // The reward comes while the video's screen still covers the game, as a phone's
        // mediation reports it before its screen is closed.
        sendVideoPlayed();
        DesktopOverlay::Screen watched;
        watched.title = "Video";
        watched.lines = {"Reward earned!"};
        watched.coversTheGame = true;
        watched.onClose = [this] { sendVideoClosed(); };
        _overlay.show(std::move(watched));
    };
    _overlay.show(std::move(video));
}

void DesktopJavaSide::showLeaderBoard() {
    std::vector<std::string> lines;
    // The book gives a single best score, so the list is one line, ranked 1.
    if (std::optional<int> best = _book.best())
        lines.push_back(std::string("1.   ") + LocalScoreBook::kPlayerName + "   " + std::to_string(*best));
    else
        lines = {"No scores yet.", "Play a run to set one."};
    closeButtonOnly(_overlay, "Leaderboard", std::move(lines));
}

void DesktopJavaSide::showAchievements() {
    // Achievement ids run from 1 to the count, inclusive; a tab parts the name from its mark.
    std::vector<std::string> lines;
    for (int id = 1; id <= LocalAchievements::count(); ++id)
        lines.push_back(
            LocalAchievements::name(id) + "\t" +
            (_book.unlocked().count(id) ? DesktopOverlay::kDoneMark : DesktopOverlay::kLockedMark));
    closeButtonOnly(_overlay, "Achievements", std::move(lines));
}

void DesktopJavaSide::share(const std::string& text) {
    _overlay.note("Share: " + shortened(text));
    if (_settings.dataFolder.empty()) {
        SystemOpener::open("share", text);
        return;
    }
    std::string path = _settings.dataFolder + kShareFileName;
    // Each share overwrites the one before.
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    // Closing flushes the text, so a failed write shows in the check below and the opener gets a
    // complete file. On failure the text itself is handed over instead.
    out.close();
    if (out)
        SystemOpener::open("share", path);
    else
        SystemOpener::open("share", text);
}

// Answers true whatever becomes of the opening.
bool DesktopJavaSide::openAddress(const std::string& url) {
    _overlay.note("Opening " + shortened(url));
    SystemOpener::open("open", url);
    return true;
}

}  // namespace desktop

namespace desktop {

void DesktopJavaSide::showLoginRequest() {
    closeButtonOnly(_overlay, kFacebookTitle,
                    {"Logging in to Facebook...", "The desktop logs in", "its local player."});
}

void DesktopJavaSide::showLoginAnswer(bool ok, const std::string& message) {
    std::string answer = ok ? "Logged in to Facebook." : "Facebook login failed: " + message;
    // The answer replaces the login screen only while that is still up; if the player has closed
    // it or another screen is showing, only the note tells the outcome.
    if (_overlay.isShowingScreen() && _overlay.screen().title == kFacebookTitle)
        closeButtonOnly(_overlay, kFacebookTitle, {answer});
    _overlay.note(shortened(answer));
}

void DesktopJavaSide::showShareDialog(const kit::FBShareInfo& info) {
    std::vector<std::string> lines = wrapped(info.text, kShareLineLength);
    if (!info.link.empty()) {
        lines.emplace_back();
        lines.push_back(shortened(info.link));
    }
    closeButtonOnly(_overlay, kFacebookShareTitle, std::move(lines));
    // The dialog shows the link shortened, but the full link is what gets shared.
    share(info.text + (info.link.empty() ? "" : "\n" + info.link));
}

}  // namespace desktop
