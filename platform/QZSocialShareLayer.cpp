/*
 * Connects the game's buttons to the social kit: login and logout pass straight through, and a
 * share builds a link post from the stored high score and the current share addresses. The layer
 * listens to the share module for its whole life, but takes the kit's single Facebook listener
 * place only when a login-answer handler is set. Results come back through the listener overrides,
 * which log share states and pass login answers to the handler.
 */
#include "platform/QZSocialShareLayer.h"

#include <cstdio>
#include <utility>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/Log.h"
#include "kit/PluginFacebook.h"
#include "kit/PluginShare.h"
#include "platform/QZShareAddresses.h"

using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kMessageStart = "Hey! I just scored ";
constexpr const char* kScoreFormat = "%d ";
constexpr const char* kMessageEnd = " in Brontail!!! Guess I’m the hero now…";
constexpr const char* kShareTitle = "Brontail";
constexpr const char* kLogTag = "QZSocialShareLayer";

}  // namespace

// A failed init releases the object at once; otherwise its reference goes to the autorelease pool,
// so the caller must retain the layer to keep it.
QZSocialShareLayer* QZSocialShareLayer::create() {
    auto* layer = new QZSocialShareLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool QZSocialShareLayer::init() {
    kit::PluginShare::addListener(this);
    return true;
}

// The kit was given this object's address, so both registrations must end here. The Facebook one
// is removed only if it is still this layer's, because a later layer may have replaced it.
QZSocialShareLayer::~QZSocialShareLayer() {
    kit::PluginShare::removeListener(this);
    if (kit::PluginFacebook::getListener() == this) kit::PluginFacebook::removeListener();
}

void QZSocialShareLayer::setLoginAnswerHandler(std::function<void()> handler) {
    _loginAnswerHandler = std::move(handler);
    if (_loginAnswerHandler)
        kit::PluginFacebook::setListener(this);
    else if (kit::PluginFacebook::getListener() == this)
        kit::PluginFacebook::removeListener();
}

std::string QZSocialShareLayer::shareMessage() {
    // The longest 32-bit value, -2147483648, with the blank and the terminator takes 13 of the 16
    // bytes.
    char score[16];
    std::snprintf(score, sizeof score, kScoreFormat, settings::highScore.get());
    return kMessageStart + std::string(score) + kMessageEnd;
}

bool QZSocialShareLayer::isFacebooklogedIn() const { return kit::PluginFacebook::isLoggedIn(); }

void QZSocialShareLayer::onClickFacebookLogIn() { kit::PluginFacebook::login(); }

void QZSocialShareLayer::onClickFacebookLogout() { kit::PluginFacebook::logout(); }

void QZSocialShareLayer::onClickOfShareBtn() { shareFunc(); }

void QZSocialShareLayer::shareFunc() {
    const QZShareAddresses& addresses = QZShareAddresses::current();
    kit::FBShareInfo info;
    info.type = kit::FBShareType::Link;
    info.link = addresses.storePage;
    info.title = kShareTitle;
    info.text = shareMessage();
    info.image = addresses.iconImage;
    kit::PluginFacebook::dialog(info);
}

void QZSocialShareLayer::onShareState(const kit::ShareResponse& response) {
    switch (response.state) {
        case kit::ShareState::None:
            Log::write(LogLevel::Debug, kLogTag, "SharePlugin::onShareState none");
            break;
        case kit::ShareState::Begin:
            Log::write(LogLevel::Debug, kLogTag, "SharePlugin::onShareState begin");
            break;
        case kit::ShareState::Success:
            Log::write(LogLevel::Debug, kLogTag, "SharePlugin::onShareState success");
            break;
        case kit::ShareState::Fail:
            Log::write(LogLevel::Debug, kLogTag, "SharePlugin::onShareState fail, error:%s",
                       response.error.c_str());
            break;
        case kit::ShareState::Cancelled:
            Log::write(LogLevel::Debug, kLogTag, "SharePlugin::onShareState cancelled");
            break;
    }
}

// Success and failure are passed on alike, without the arguments, so the handler must ask
// isFacebooklogedIn for the outcome. Calling an empty std::function would throw, hence the test.
void QZSocialShareLayer::onLogin(bool, const std::string&) {
    if (_loginAnswerHandler) _loginAnswerHandler();
}

void QZSocialShareLayer::onSharedSuccess(const std::string&) {}

void QZSocialShareLayer::onSharedFailed(const std::string&) {}

void QZSocialShareLayer::onSharedCancel() {}
