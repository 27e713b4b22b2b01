// The local Java side: without a VM every bridge operation reaches an installed side (void
// calls with their arguments in order, queries for their answers), with a VM the real Java
// side wins, and the fresh-phone answers of LocalJavaAnswers with what was set over them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/services/Clock.h"
#include "engine/services/JavaVMHolder.h"
#include "platform/JNICommunicator.h"
#include "platform/LocalJavaAnswers.h"
#include "platform/LocalJavaSide.h"
#include "tests/platform/TestJavaVM.h"

namespace {

// Records every call as "Class.method(arg,arg)" and answers from a LocalJavaAnswers.
class RecordingSide : public LocalJavaSide {
public:
    // Turns the arguments into text at once, so the record doesn't depend on the string views
    // staying valid after the call. Commas go between arguments without a space, and an empty last
    // one still leaves its comma, as in "logEvent(Splash_Screen_Abandon,NULL,)".
    void call(const JavaCall::Method& method, const std::vector<JavaCall::Argument>& arguments) override {
        std::string text = std::string(method.className) + "." + method.name + "(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (i > 0) text += ",";
            // An argument that is not an int is taken as a text; std::get would throw if it held
            // anything else.
            if (const int* number = std::get_if<int>(&arguments[i]))
                text += std::to_string(*number);
            else
                text += std::get<std::string_view>(arguments[i]);
        }
        calls.push_back(text + ")");
    }
    // The three queries leave no entry in calls, which lets a test tell void calls from questions.
    bool answerBoolean(const JavaCall::Method& method) override { return answers.boolean(method); }
    int answerInt(const JavaCall::Method& method) override { return answers.integer(method); }
    std::string answerText(const JavaCall::Method& method) override { return answers.text(method); }

    LocalJavaAnswers answers;
    std::vector<std::string> calls;
};

class LocalJavaSideTest : public testing::Test {
protected:
    void SetUp() override {
        // A VM left set by an earlier test in the same process would take precedence over the
        // side, so it is removed first.
        engine::jni::setJavaVM(nullptr);
        // The fraction is there to be cut off: the time query has to answer 00:04:05, not round up
        // to 00:04:06.
        engine::Clock::setManualTime(1767312245.75);  // 2026-01-02 00:04:05.75 UTC
        LocalJavaSide::install(&side);
    }
    void TearDown() override {
        // The side is a member of this fixture and is destroyed soon after, so the installed
        // pointer must be withdrawn here.
        LocalJavaSide::install(nullptr);
        engine::Clock::useSystemClock();
        // Undoes the null from SetUp() for later tests, provided that a VM was created at all.
        if (TestJavaVM::existing()) engine::jni::setJavaVM(TestJavaVM::existing());
    }

    RecordingSide side;
    JNICommunicator* bridge = JNICommunicator::sharedManager();
};

TEST_F(LocalJavaSideTest, VoidOperationsReachTheSideWithTheirArgumentsInOrder) {
    bridge->unlockAchievement(3);
    bridge->showDialog();
    bridge->accessDevicePermision();
    bridge->UpdateLeaderBoardScore(1250);
    bridge->showAchievement();
    bridge->showLeaderBoard();
    bridge->doGooglePlusShareWithMessage("I leapt 40 m! \xF0\x9F\x90\x92");
    bridge->showVideo();
    bridge->logEventOne("Splash_Screen_Abandon", "NULL", "");
    bridge->TDMapLogEvent("Game_Pause", "Date:x=Action:Paused");
    // One comparison of the whole list checks the order of the operations as well as their
    // arguments.
    EXPECT_EQ(side.calls, (std::vector<std::string>{
                              "AppActivity.unlockAchievement(3)",
                              "AppActivity.showAlert()",
                              "AppActivity.accessPermission()",
                              "AppActivity.UpdateLeaderBoardScore(1250)",
                              "AppActivity.showAchievement()",
                              "AppActivity.showLeaderBoard()",
                              "AppActivity.GoogleShareWithMessage(I leapt 40 m! \xF0\x9F\x90\x92)",
                              "TolmekMediationSDK.showVideo()",
                              "TolmekAnalytics.logEvent(Splash_Screen_Abandon,NULL,)",
                              "TolmekAnalytics.TDMapLogEvent(Game_Pause,Date:x=Action:Paused)",
                          }));
}

TEST_F(LocalJavaSideTest, QueriesAnswerAFreshOfflinePhoneUntilSet) {
    EXPECT_FALSE(bridge->isVideoAvailable());
    EXPECT_FALSE(bridge->isConnetToNetwork());
    EXPECT_FALSE(bridge->isAnyDeniedPermissionAvailable());
    EXPECT_EQ(bridge->getCurDate(), "2026-01-02");
    EXPECT_EQ(bridge->getCurTime(), "00:04:05");
    EXPECT_EQ(bridge->getAppVersion(), LocalJavaAnswers::kAppVersion);
    EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 1);
    // The fresh phone has no value for these four, so they answer with an empty text.
    for (const std::string& text : {bridge->getSessionID(), bridge->getUserID(),
                                    bridge->getInstallationSouce(), bridge->getAdNetwork()})
        EXPECT_EQ(text, "");
    EXPECT_TRUE(side.calls.empty()) << "queries are answers, not calls";

    struct Setting {
        const char* name;
        LocalJavaAnswers::Answer answer;
    };
    // The names come from both sets that find() accepts: getCurDate is the bridge's name, while
    // isConnectedToNetwork and getADNetwork are the Java ones.
    for (const Setting& setting :
         {Setting{"isVideoAvailable", true}, Setting{"isConnectedToNetwork", true},
          Setting{"isAnyDeniedPermissionAvailable", true}, Setting{"getCurDate", std::string("someday")},
          Setting{"getLifeTimeSessionNumber", 42}, Setting{"getADNetwork", std::string("Net")},
          Setting{"getUserID", std::string()}}) {
        const LocalJavaAnswers::Query* query = LocalJavaAnswers::find(setting.name);
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(query, nullptr) << setting.name;
        side.answers.set(*query, setting.answer);
    }
    EXPECT_TRUE(bridge->isVideoAvailable());
    EXPECT_TRUE(bridge->isConnetToNetwork());
    EXPECT_TRUE(bridge->isAnyDeniedPermissionAvailable());
    EXPECT_EQ(bridge->getCurDate(), "someday");
    EXPECT_EQ(bridge->getLifeTimeSessionNumber(), 42);
    EXPECT_EQ(bridge->getAdNetwork(), "Net");

    // Removes only the set answer; the date is then worked out from the manual clock once more.
    side.answers.clear(*LocalJavaAnswers::find("getCurDate"));
    EXPECT_EQ(bridge->getCurDate(), "2026-01-02") << "cleared: the fresh phone again";
}

TEST_F(LocalJavaSideTest, EveryQueryIsFoundByBothItsNames) {
    EXPECT_EQ(LocalJavaAnswers::queries().size(), 11u);
    for (const LocalJavaAnswers::Query& query : LocalJavaAnswers::queries()) {
        // Compares addresses, so find() must return the entry of the list itself and not a copy.
        // It also shows that names are unique: if two entries shared one, the search would return
        // the same entry for both and one check would fail.
        EXPECT_EQ(LocalJavaAnswers::find(query.operation), &query);
        EXPECT_EQ(LocalJavaAnswers::find(query.javaMethod), &query);
    }
    EXPECT_EQ(LocalJavaAnswers::find("showVideo"), nullptr) << "a void call is no query";
    EXPECT_EQ(LocalJavaAnswers::find(""), nullptr);
}

TEST_F(LocalJavaSideTest, UninstalledTheCallsKeepTheirDefaults) {
    // Now there is neither a VM nor a side. The date is therefore empty, not the 2026-01-02 that
    // LocalJavaAnswers would give, which separates the bridge's defaults from the fresh phone's
    // answers.
    LocalJavaSide::install(nullptr);
    bridge->showVideo();
    EXPECT_FALSE(bridge->isVideoAvailable());
    EXPECT_EQ(bridge->getCurDate(), "");
    EXPECT_TRUE(side.calls.empty());
}

TEST_F(LocalJavaSideTest, WithAJavaVMTheRealJavaSideWins) {
    JavaVM* vm = TestJavaVM::shared();
    ASSERT_NE(vm, nullptr);
    // The side from SetUp() stays installed, so both ways are open and the bridge has to choose.
    engine::jni::setJavaVM(vm);
    // This fixture doesn't derive from JavaBridgeFixture, so the test itself has to drop calls and
    // answers left in the doubles.
    JavaDoubles::reset();
    JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", true);
    // The two answers disagree on purpose: Java says true and the side false, so a result of true
    // can only have come from Java.
    side.answers.set(*LocalJavaAnswers::find("isVideoAvailable"), false);
    EXPECT_TRUE(bridge->isVideoAvailable());
    bridge->showVideo();
    EXPECT_TRUE(side.calls.empty());
    EXPECT_EQ(JavaDoubles::takeCalls(), (std::vector<std::string>{"TolmekMediationSDK.isVideoAvailable()",
                                                                  "TolmekMediationSDK.showVideo()"}));
    // Checks the VM's output here, as this fixture's TearDown() doesn't.
    EXPECT_EQ(TestJavaVM::takeOutput(), "");
}

}  // namespace
