// QZSocialShareLayer: Facebook login and sharing of the high score, on the social kit.
//
// One per owner: the game manager makes one per run for the game-over share buttons, the
// settings scene its own for the login button. It holds no data: the login state lives in the
// kit and survives scenes and restarts. While alive it listens to the kit's share module and
// only logs what it reports; a share's outcome changes nothing in the game. An owner that shows
// the login state sets a login-answer handler: the layer then hears the kit's Facebook module
// (the latest such layer does) and calls the handler with each login answer, whenever it comes.
// The share message, used by both share routes (Facebook here, the Google share through
// JNICommunicator::doGooglePlusShareWithMessage):
//     "Hey! I just scored " + highScore as "%d " + " in Brontail!!! Guess I’m the hero now…"
// UTF-8, with a typographic apostrophe and an ellipsis character, and two blanks between the
// number and "in". Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "kit/FacebookListener.h"
#include "kit/ShareListener.h"

class QZSocialShareLayer : public engine::Ref, public kit::FacebookListener, public kit::ShareListener {
public:
    // Constructs, registers with the share module and autoreleases; null if that fails.
    static QZSocialShareLayer* create();
    ~QZSocialShareLayer() override;

    // The share message for the stored high score.
    static std::string shareMessage();

    bool isFacebooklogedIn() const;
    void onClickFacebookLogIn();
    void onClickFacebookLogout();
    void onClickOfShareBtn();
    // Opens the kit's Facebook share dialog for a link post carrying the share message.
    void shareFunc();

    // Share module: logs the reported state.
    void onShareState(const kit::ShareResponse& response) override;

    // From now on each login answer of the kit calls `handler` (empty: stops listening).
    void setLoginAnswerHandler(std::function<void()> handler);

    // Facebook module results: the login answer goes to the handler; the rest do nothing.
    void onLogin(bool ok, const std::string& message) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;

private:
    QZSocialShareLayer() = default;
    bool init();

    std::function<void()> _loginAnswerHandler;
};
