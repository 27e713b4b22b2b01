// WebJavaSide: the app's Java side in a browser page (a LocalJavaSide), shown over the canvas.
//
// What a phone's Java side does, the page does in its own DOM (web/java-side.js), in the look
// of the game's popups:
// - showVideo: a "Video" panel counting down kVideoSeconds; when it runs out the reward
//   callback (onVideoPlayed) goes to the game and the panel says so; its close button then
//   sends the close callback (onVideoClosed). Closed before the end, only the close callback
//   goes, as for an abandoned video. A phone's video is an activity of its own, so the game
//   is in the background while the panel shows (WebPage::setCovered) and comes back after
//   the close callback.
// - showAlert (no video), showLeaderBoard and showAchievement: a panel each. The leaderboard
//   (the player's best score: a lower or equal submission changes nothing) and the unlocked
//   achievements are kept in the browser's localStorage, filled by UpdateLeaderBoardScore and
//   unlockAchievement (a new one shows a note).
// - GoogleShareWithMessage: the browser's share sheet (the Web Share API) where there is one,
//   else the text copied to the clipboard; either way a note says what happened. The social
//   kit's Facebook module shows here too (kit::FacebookDisplay): its login as notes, its share
//   dialog as such a share of the post's text and link. An address
//   the game opens (engine::Platform::openURL) opens in a new tab.
// - accessPermission: a page asks for nothing, so it is granted, with a note; the analytics
//   calls only go to the log.
// Queries: online while the browser says so (navigator.onLine), a video is available while
// online, no denied permission; the rest as LocalJavaAnswers' fresh phone. Installs itself
// (and the openURL handler) for its lifetime. One per page. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "kit/FacebookDisplay.h"
#include "platform/LocalJavaAnswers.h"
#include "platform/LocalJavaSide.h"

namespace web {

class WebPage;

class WebJavaSide : public LocalJavaSide, public kit::FacebookDisplay {
public:
    static constexpr int kVideoSeconds = 5;

    // `page` is not owned and must outlive this object.
    explicit WebJavaSide(WebPage& page);
    ~WebJavaSide() override;
    WebJavaSide(const WebJavaSide&) = delete;
    WebJavaSide& operator=(const WebJavaSide&) = delete;

    static WebJavaSide* live();

    void call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) override;
    bool answerBoolean(const JavaCall::Method& method) override;
    int answerInt(const JavaCall::Method& method) override { return _answers.integer(method); }
    std::string answerText(const JavaCall::Method& method) override { return _answers.text(method); }

    // The video panel's countdown ran out / the panel was closed (from the page's script).
    void videoPlayed();
    void videoClosed();
    bool isShowingVideo() const { return _showingVideo; }

    // The kit's Facebook module, shown: its login as notes, its share dialog as a share.
    void showLoginRequest() override;
    void showLoginAnswer(bool ok, const std::string& message) override;
    void showShareDialog(const kit::FBShareInfo& info) override;

private:
    void showVideo();
    void showAchievements();

    WebPage& _page;  // non-owning
    LocalJavaAnswers _answers;
    bool _showingVideo = false;
    bool _rewarded = false;
};

}  // namespace web
