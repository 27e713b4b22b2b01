/*
 * Drives the kit's Facebook plugin through login, logout, share dialog, restart and missing init,
 * and checks what reaches its listener and its display. Calls only start work: results arrive when
 * the kit's clock is moved, by `kit::advance` in the first fixture and by the engine's frame steps
 * in the second. The plugin's state is static and shared by the tests, so `kit::reset` runs around
 * each one, and init has to follow a reset before a login can succeed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "kit/CallLog.h"
#include "kit/Kit.h"
#include "kit/PluginFacebook.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records every callback as one text line.
class RecordingListener : public kit::FacebookListener {
public:
    // Tests compare this whole vector, so an extra, missing or reordered callback fails them as
    // surely as a wrong text.
    std::vector<std::string> events;
    void onLogin(bool ok, const std::string& message) override {
        events.push_back(std::string("login ") + (ok ? "ok " : "fail ") + message);
    }
    void onSharedSuccess(const std::string&) override { events.push_back("shared"); }
    void onSharedFailed(const std::string& message) override { events.push_back("failed " + message); }
    void onSharedCancel() override { events.push_back("cancel"); }
};

// Records what a platform would show, one text line each.
class RecordingDisplay : public kit::FacebookDisplay {
public:
    std::vector<std::string> shown;
    void showLoginRequest() override { shown.push_back("login asked"); }
    void showLoginAnswer(bool ok, const std::string& message) override {
        shown.push_back(std::string("login ") + (ok ? "ok " : "fail ") + message);
    }
    void showShareDialog(const kit::FBShareInfo& info) override { shown.push_back("share " + info.text); }
};

class PluginFacebookTest : public testing::Test {
protected:
    // The reset comes first because it also undoes init. The log is cleared so that a message
    // found by `Log::contains` was written during this test.
    void SetUp() override {
        kit::reset();
        engine::Log::clear();
        kit::PluginFacebook::init();
        kit::PluginFacebook::setListener(&listener);
    }
    void TearDown() override { kit::reset(); }

    RecordingListener listener;
};

TEST_F(PluginFacebookTest, LoginCompletesOnlyAfterTheConfiguredDelay) {
    struct Case {
        bool succeeds;
        bool loggedInAfter;
        const char* event;
    } cases[] = {{true, true, "login ok logged in"}, {false, false, "login fail no network"}};
    // The successful case runs first, so the second case's logged-out result also depends on the
    // reset dropping the login of the first.
    for (const Case& c : cases) {
        kit::reset();
        kit::PluginFacebook::init();
        kit::PluginFacebook::setListener(&listener);
        listener.events.clear();
        kit::PluginFacebook::setLoginDelay(0.5f);
        kit::PluginFacebook::setLoginOutcome(c.succeeds, "no network");
        kit::PluginFacebook::login();
        // The two steps straddle the 0.5 s delay: 0.49 s is just short of it, and 0.49 + 0.02 =
        // 0.51 s is just past it.
        kit::advance(0.49f);
        EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
        EXPECT_TRUE(listener.events.empty());
        kit::advance(0.02f);
        EXPECT_EQ(kit::PluginFacebook::isLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(listener.events, std::vector<std::string>{c.event});
    }
}

TEST_F(PluginFacebookTest, TheLoginSurvivesARestartAndALogoutToo) {
    kit::PluginFacebook::setLoginDelay(0.0f);
    kit::PluginFacebook::login();
    kit::advance(0.01f);
    ASSERT_TRUE(kit::PluginFacebook::isLoggedIn());

    // Drops what the plugin holds in memory but not what it stored, so the next init has to read
    // the login back. The second half repeats this after a logout, which must have been stored as
    // well.
    kit::PluginFacebook::restartProcess();
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn()) << "nothing is known before init";
    kit::PluginFacebook::init();
    EXPECT_TRUE(kit::PluginFacebook::isLoggedIn());

    kit::PluginFacebook::logout();
    kit::PluginFacebook::restartProcess();
    kit::PluginFacebook::init();
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
}

TEST_F(PluginFacebookTest, AnUnreadableStoredLoginReadsAsLoggedOut) {
    // The file name has to match the one the plugin stores its login under; otherwise init would
    // find no file and the logged-out check would prove nothing. The log check below guards
    // against that.
    const std::string path = engine::FileUtils::shared().getWritablePath() + "kit-facebook.plist";
    {
        // The inner block closes the stream, so the text is on disk before init reads it.
        std::ofstream file(path);
        file << "<plist><dict><key>loggedIn</key><true/>";  // torn by hand
    }
    kit::PluginFacebook::restartProcess();
    kit::PluginFacebook::init();
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    EXPECT_TRUE(engine::Log::contains("kit-facebook.plist"));
}

TEST_F(PluginFacebookTest, SecondLoginWhilePendingIsIgnoredAndLogoutCancelsIt) {
    kit::PluginFacebook::login();
    kit::PluginFacebook::login();
    kit::advance(1.0f);
    // One event for two login calls: the second neither queues another answer nor restarts the
    // first.
    EXPECT_EQ(listener.events.size(), 1u);
    EXPECT_TRUE(kit::PluginFacebook::isLoggedIn());

    kit::PluginFacebook::logout();
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    // This login is still pending when the logout comes, so its answer must never arrive: the
    // event count stays at 1 from the first login.
    kit::PluginFacebook::login();
    kit::PluginFacebook::logout();
    kit::advance(1.0f);
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    EXPECT_EQ(listener.events.size(), 1u);
    // The call log counts calls, not effects: the ignored login and the cancelled one are
    // included, giving 3 logins and 2 logouts.
    EXPECT_EQ(kit::CallLog::count("facebook.login"), 3u);
    EXPECT_EQ(kit::CallLog::count("facebook.logout"), 2u);
}

TEST_F(PluginFacebookTest, DialogReportsTheConfiguredOutcomeAndRecordsItsFields) {
    kit::PluginFacebook::login();
    // Moving the clock by exactly the default delay is enough to complete the login, since dialog
    // succeeds only when logged in.
    kit::advance(kit::PluginFacebook::kDefaultLoginDelay);
    ASSERT_TRUE(kit::PluginFacebook::isLoggedIn());
    struct Case {
        kit::ShareOutcome outcome;
        const char* event;
    } cases[] = {{kit::ShareOutcome::Success, "shared"},
                 {kit::ShareOutcome::Failed, "failed share failed"},
                 {kit::ShareOutcome::Cancelled, "cancel"}};
    kit::FBShareInfo info;
    info.type = kit::FBShareType::Link;
    info.link = "https://example.org/app";
    info.title = "Brontail";
    info.text = "Hey! I just scored 0  in Brontail!!! Guess I\u2019m the hero now\u2026";
    info.image = "https://example.org/icon.png";
    for (const Case& c : cases) {
        listener.events.clear();
        kit::PluginFacebook::setShareOutcome(c.outcome);
        kit::PluginFacebook::dialog(info);
        EXPECT_TRUE(listener.events.empty()) << "results never arrive inside the call";
        // A step of zero seconds delivers the result: a share has no delay of its own, but it
        // still waits for the clock.
        kit::advance(0.0f);
        EXPECT_EQ(listener.events, std::vector<std::string>{c.event});
    }
    const kit::KitCall* call = kit::CallLog::last("facebook.dialog");
    ASSERT_NE(call, nullptr);
    // The trailing space is part of the match, so a value such as 10 would not pass for 1.
    EXPECT_NE(call->detail.find("type=1 "), std::string::npos);
    EXPECT_NE(call->detail.find(info.text), std::string::npos);
    EXPECT_EQ(kit::PluginFacebook::lastShareInfo().image, info.image);
}

TEST_F(PluginFacebookTest, DialogWhileLoggedOutFails) {
    // The failure takes the same path as other results and reaches the listener on the next clock
    // step.
    kit::PluginFacebook::dialog({});
    kit::advance(0.0f);
    EXPECT_EQ(listener.events, std::vector<std::string>{"failed not logged in"});
}

TEST_F(PluginFacebookTest, ResultsForARemovedListenerAreDropped) {
    kit::PluginFacebook::login();
    // The listener goes away while the login is pending. The login itself still completes; only
    // its report is dropped.
    kit::PluginFacebook::removeListener();
    kit::advance(1.0f);
    EXPECT_TRUE(kit::PluginFacebook::isLoggedIn());
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(PluginFacebookTest, CallsBeforeInitAreLoggedAndChangeNothing) {
    // Undoes the init done by SetUp. The listener is then set without init, and must still receive
    // the failure.
    kit::reset();
    kit::PluginFacebook::setListener(&listener);
    kit::PluginFacebook::login();
    kit::advance(1.0f);
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    EXPECT_EQ(listener.events, std::vector<std::string>{"login fail not initialised"});
    EXPECT_TRUE(engine::Log::contains("PluginFacebook::login before init"));
}

}  // namespace

namespace {

// In the app nobody calls kit::advance: init hooks the kit's clock to the frame steps.
class PluginFacebookInGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        kit::reset();
    }
    // The reverse of SetUp: the kit, whose clock init hooked to the frame steps, is reset before
    // the engine fixture is torn down.
    void TearDown() override {
        kit::reset();
        EngineFixture::TearDown();
    }
};

TEST_F(PluginFacebookInGameTest, LoginCompletesDuringFrameSteps) {
    kit::PluginFacebook::init();
    kit::PluginFacebook::setLoginDelay(0.2f);
    kit::PluginFacebook::login();
    // This is the fixture's `advance`, which runs frames, not `kit::advance`. The login is due at
    // 0.2 s, between the totals of 0.15 s and 0.25 s.
    advance(0.15);
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    advance(0.1);
    EXPECT_TRUE(kit::PluginFacebook::isLoggedIn());
}

// A display sees the login asked and answered and the share dialog opened, and changes
// nothing of the answers' timing or outcomes; a second login while one is pending shows nothing.
TEST_F(PluginFacebookTest, ADisplayShowsTheLoginAndTheShareDialogAndChangesNoAnswer) {
    RecordingDisplay display;
    kit::PluginFacebook::setDisplay(&display);
    kit::FBShareInfo info;
    info.text = "hello";
    kit::PluginFacebook::dialog(info);  // logged out: no dialog shows
    kit::advance(0.0f);
    kit::PluginFacebook::setLoginDelay(0.5f);
    kit::PluginFacebook::login();
    kit::PluginFacebook::login();
    EXPECT_EQ(display.shown, std::vector<std::string>{"login asked"});
    kit::advance(0.49f);
    EXPECT_EQ(display.shown.size(), 1u);
    EXPECT_FALSE(kit::PluginFacebook::isLoggedIn());
    kit::advance(0.02f);
    kit::PluginFacebook::dialog(info);
    kit::advance(0.0f);
    EXPECT_EQ(display.shown, (std::vector<std::string>{"login asked", "login ok logged in", "share hello"}));
    // No share outcome is set here, so the "shared" event shows that success is the default after
    // a reset.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"failed not logged in", "login ok logged in", "shared"}));
    // The display is a local object, so the plugin must let go of it before the test returns. The
    // dialog that follows shows nothing, and the count stays at 3.
    kit::PluginFacebook::setDisplay(nullptr);
    kit::PluginFacebook::dialog(info);
    EXPECT_EQ(display.shown.size(), 3u);
}

}  // namespace
