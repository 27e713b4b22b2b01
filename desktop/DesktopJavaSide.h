// DesktopJavaSide: the app's Java side on the desktop (a LocalJavaSide), shown in the window.
//
// What a phone's Java side does, the desktop does visibly, through the DesktopOverlay:
// - showVideo: a "Video" screen counting down kVideoSeconds; when it runs out the reward
//   callback (onVideoPlayed) goes to the game and the screen says so; its close button then
//   sends the close callback (onVideoClosed). Closed before the end, only the close callback
//   goes, as for an abandoned video. The callbacks run on the main thread, as on the phone,
//   each told first to the observer (a recorder), if one is set. Both screens cover the game
//   (DesktopOverlay::Screen::coversTheGame): a phone's video is an activity of its own, so the
//   runner sends the game to the background while they show (DesktopRunner.h).
// - showAlert (no video), accessPermission (granted, or denied with --deny-permissions),
//   showLeaderBoard and showAchievement: a screen each; the leaderboard and the achievements
//   come from a LocalScoreBook in the data folder, which UpdateLeaderBoardScore and
//   unlockAchievement fill (a newly unlocked achievement shows a note).
// - GoogleShareWithMessage: the text is written to kShareFileName in the data folder and that
//   file handed to the system's opener (SystemOpener: xdg-open, or printed), with a note; the
//   store address the settings' rate button opens (engine::Platform::openURL) goes the same
//   way. The analytics calls only go to the log.
// Queries: online unless --offline; a video is available while online; permissions are
// denied with --deny-permissions; the lifetime session number counts this object's makings
// on the data folder (SessionCounter: one a launch); the rest as LocalJavaAnswers. Installs itself (and the
// openURL handler) for its lifetime; make it after the runner attached the platform hooks.
// Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "desktop/LocalScoreBook.h"
#include "desktop/SessionObserver.h"
#include "platform/LocalJavaAnswers.h"
#include "platform/LocalJavaSide.h"

namespace desktop {

class DesktopOverlay;

struct DesktopJavaSettings {
    bool offline = false;
    bool denyPermissions = false;
    std::string dataFolder;  // with a trailing '/'; empty: nothing is kept
};

class DesktopJavaSide : public LocalJavaSide {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kShareFileName = "share.txt";

    // `overlay` is not owned and must outlive this object.
    DesktopJavaSide(DesktopOverlay& overlay, const DesktopJavaSettings& settings);
    ~DesktopJavaSide() override;
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    void call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) override;
    bool answerBoolean(const JavaCall::Method& method) override { return _answers.boolean(method); }
    int answerInt(const JavaCall::Method& method) override { return _answers.integer(method); }
    std::string answerText(const JavaCall::Method& method) override { return _answers.text(method); }

    // Who hears the video callbacks before the game does (null: nobody); not owned.
    void setObserver(SessionObserver* observer) { _observer = observer; }
    // The answers the settings set (the rest are LocalJavaAnswers' fresh-phone answers), in
    // the order they were set, so a recording can tell them.
    const std::vector<std::pair<const LocalJavaAnswers::Query*, LocalJavaAnswers::Answer>>& settledAnswers()
        const {
        return _settled;
    }

    const LocalScoreBook& scoreBook() const { return _book; }
    // Opens `url` with the system's opener and notes it (the openURL handler).
    bool openAddress(const std::string& url);

private:
    void showVideo();
    void showLeaderBoard();
    void showAchievements();
    void share(const std::string& text);
    void settle(const char* query, LocalJavaAnswers::Answer answer);
    void sendVideoPlayed();
    void sendVideoClosed();

    DesktopOverlay& _overlay;  // non-owning
    DesktopJavaSettings _settings;
    LocalJavaAnswers _answers;
    std::vector<std::pair<const LocalJavaAnswers::Query*, LocalJavaAnswers::Answer>> _settled;
    SessionObserver* _observer = nullptr;  // non-owning
    LocalScoreBook _book;
};

}  // namespace desktop
