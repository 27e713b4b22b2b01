/*
 * Drives the share layer against the kit's Facebook and share plugins and reads back what reached
 * them. A share goes from the button handler, with a message built from the stored high score and
 * with the current addresses, to the plugin's last share info. Results come the other way through
 * onShareState and end in the log. The kit and the addresses outlive a test, so the fixture resets
 * them around each one.
 */
#include <gtest/gtest.h>

#include "app/QZSettingsCatalogue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "kit/CallLog.h"
#include "kit/Kit.h"
#include "kit/PluginFacebook.h"
#include "kit/PluginShare.h"
#include "platform/QZShareAddresses.h"
#include "platform/QZSocialShareLayer.h"
#include "tests/platform/ScopedSettingsFile.h"

namespace {

class QZSocialShareLayerTest : public testing::Test {
protected:
    void SetUp() override {
        kit::reset();
        kit::PluginFacebook::init();
        kit::PluginShare::init();
        engine::Log::clear();
        layer = QZSocialShareLayer::create();
        // Gives up the pool's hold on the new layer and leaves the RefPtr as its owner. The
        // listener test needs this, as its layer.reset() must end the layer at once.
        engine::AutoreleasePool::shared().drain();
    }
    void TearDown() override {
        layer.reset();
        QZShareAddresses::current() = QZShareAddresses::defaults();
        kit::reset();
    }

    // Built before SetUp runs, so the high score starts at 0, which the first message and the
    // check after the share states rely on.
    ScopedSettingsFile settingsFile;
    engine::RefPtr<QZSocialShareLayer> layer;
};

// The message's bytes: a right single quotation mark (E2 80 99), a horizontal ellipsis
// (E2 80 A6), and the score followed by one blank, then " in": two blanks.
TEST_F(QZSocialShareLayerTest, TheShareMessageHasItsExactBytes) {
    // A hex escape ends at the first character that is no hex digit, here the m; a letter from a
    // to f in that place would be read into the escape.
    EXPECT_EQ(QZSocialShareLayer::shareMessage(),
              "Hey! I just scored 0  in Brontail!!! Guess I\xE2\x80\x99m the hero now\xE2\x80\xA6");
    settings::highScore.set(123456);
    EXPECT_EQ(QZSocialShareLayer::shareMessage(),
              "Hey! I just scored 123456  in Brontail!!! Guess I\xE2\x80\x99m the hero now\xE2\x80\xA6");
}

TEST_F(QZSocialShareLayerTest, SharingOpensALinkDialogWithTheMessageAndTheAddresses) {
    settings::highScore.set(880);
    layer->onClickOfShareBtn();
    const kit::FBShareInfo& shared = kit::PluginFacebook::lastShareInfo();
    EXPECT_EQ(shared.type, kit::FBShareType::Link);
    // Pins the number behind the enumerator too, so a reordered enum is noticed.
    EXPECT_EQ(static_cast<int>(shared.type), 1);
    EXPECT_EQ(shared.link, "https://play.google.com/store/apps/details?id=com.brontail.game");
    EXPECT_EQ(shared.title, "Brontail");
    EXPECT_EQ(shared.text, QZSocialShareLayer::shareMessage());
    EXPECT_EQ(shared.image, QZShareAddresses::defaults().iconImage);
    EXPECT_EQ(kit::CallLog::count("facebook.dialog"), 1u);
}

TEST_F(QZSocialShareLayerTest, TheAddressesAreSettings) {
    // The link comes first, the image second. The layer already exists here, so it must read the
    // addresses when it shares, not when it is created.
    QZShareAddresses::current() = {"https://store.example/brontail", "https://cdn.example/icon.png"};
    layer->shareFunc();
    EXPECT_EQ(kit::PluginFacebook::lastShareInfo().link, "https://store.example/brontail");
    EXPECT_EQ(kit::PluginFacebook::lastShareInfo().image, "https://cdn.example/icon.png");
}

TEST_F(QZSocialShareLayerTest, LoginAndLogoutGoThroughTheKit) {
    EXPECT_FALSE(layer->isFacebooklogedIn());
    layer->onClickFacebookLogIn();
    // The login completes only once the plugin's delay has passed; the logout below takes effect
    // without advancing time.
    kit::advance(kit::PluginFacebook::getLoginDelay());
    EXPECT_TRUE(layer->isFacebooklogedIn());
    layer->onClickFacebookLogout();
    EXPECT_FALSE(layer->isFacebooklogedIn());
}

TEST_F(QZSocialShareLayerTest, ListensToTheShareModuleWhileAlive) {
    EXPECT_EQ(kit::PluginShare::listenerCount(), 1u);
    layer.reset();
    EXPECT_EQ(kit::PluginShare::listenerCount(), 0u);
}

TEST_F(QZSocialShareLayerTest, ShareStatesAreOnlyLogged) {
    struct Case {
        kit::ShareResponse response;
        const char* line;
    };
    const Case cases[] = {
        {{kit::ShareState::None, ""}, "SharePlugin::onShareState none"},
        {{kit::ShareState::Begin, ""}, "SharePlugin::onShareState begin"},
        {{kit::ShareState::Success, ""}, "SharePlugin::onShareState success"},
        {{kit::ShareState::Fail, "no network"}, "SharePlugin::onShareState fail, error:no network"},
        {{kit::ShareState::Cancelled, ""}, "SharePlugin::onShareState cancelled"},
    };
    for (const Case& c : cases) {
        engine::Log::clear();
        layer->onShareState(c.response);
        // ASSERT ends the test here on a wrong count, since front() below needs a line to read.
        ASSERT_EQ(engine::Log::lines().size(), 1u) << c.line;
        EXPECT_EQ(engine::Log::lines().front().text, c.line);
    }
    // Even the successful share leaves the score at its starting 0.
    EXPECT_EQ(settings::highScore.get(), 0);
}

}  // namespace
