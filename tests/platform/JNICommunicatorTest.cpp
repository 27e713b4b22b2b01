/*
 * Drives JNICommunicator, and below it JavaCall, against Java doubles in a test VM. A test scripts
 * answers or failures in JavaDoubles, calls the bridge, and checks the returned value and the
 * calls the doubles recorded; the engine log and the VM's own output show what happened in
 * between. Taking the calls also empties the record, so a check sees just what came after the
 * previous one. The cases cover arguments and results, text encoding, null, exceptions, failed
 * lookups, local references and threads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "platform/JNICommunicator.h"
#include "platform/JavaCall.h"
#include "tests/platform/JavaBridgeFixture.h"

namespace {

using Calls = std::vector<std::string>;

class JNICommunicatorTest : public JavaBridgeFixture {
protected:
    // Fetched while the fixture is being constructed, before SetUp() gives the engine its VM, so
    // getting the manager must not need one.
    JNICommunicator* bridge = JNICommunicator::sharedManager();
};

// An operation without a result, as a case whose result text is empty.
template <typename Operation>
std::function<std::string()> act(Operation operation) {
    // Copies the callable, since the returned function outlives this call. What the callable
    // itself captured by reference, such as the fixture behind bridge, is not copied, so the
    // result may be run only while the test lasts.
    return [operation] {
        operation();
        return std::string();
    };
}

// Each operation reaches its Java method once, with its arguments, on an object no
// constructor ran for (a constructor would record "<init>"), and returns the Java answer.
TEST_F(JNICommunicatorTest, EveryOperationReachesItsJavaMethodAndReturnsItsAnswer) {
    // Each scripted answer differs from the default the bridge falls back to (false, 0 or empty),
    // so a query that never reached Java can't match its expected result.
    JavaDoubles::answerBoolean("AppActivity.onPermissionDenied", true);
    JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", true);
    JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", true);
    JavaDoubles::answerText("TolmekAnalytics.getCurrentDate", "2026-12-23");
    JavaDoubles::answerText("TolmekAnalytics.getCurrentTime", "09:55:18");
    JavaDoubles::answerText("TolmekAnalytics.getCurrentAppVersion", "1.4.2");
    JavaDoubles::answerText("TolmekAnalytics.getCurrentSessionID", "s-0042");
    JavaDoubles::answerText("TolmekAnalytics.getCurrentUserID", "player-17");
    // The largest int here and the smallest one in the leaderboard case show that numbers cross at
    // full width in both directions.
    JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 2147483647);
    JavaDoubles::answerText("TolmekAnalytics.getInstallationSrc", "com.android.vending");
    JavaDoubles::answerText("TolmekAnalytics.getADNetwork", "TolmekAds");
    struct Case {
        std::function<std::string()> call;
        const char* javaCall;
        std::string result;
    };
    const Case cases[] = {
        {act([&] { bridge->unlockAchievement(7); }), "AppActivity.unlockAchievement(7)", ""},
        {act([&] { bridge->showDialog(); }), "AppActivity.showAlert()", ""},
        {act([&] { bridge->accessDevicePermision(); }), "AppActivity.accessPermission()", ""},
        {[&] { return std::to_string(bridge->isAnyDeniedPermissionAvailable()); },
         "AppActivity.onPermissionDenied()", "1"},
        {act([&] { bridge->UpdateLeaderBoardScore(std::numeric_limits<int>::min()); }),
         "AppActivity.UpdateLeaderBoardScore(-2147483648)", ""},
        {act([&] { bridge->showAchievement(); }), "AppActivity.showAchievement()", ""},
        {act([&] { bridge->showLeaderBoard(); }), "AppActivity.showLeaderBoard()", ""},
        {act([&] { bridge->doGooglePlusShareWithMessage("Hey=you: 12  in"); }),
         "AppActivity.GoogleShareWithMessage(Hey=you: 12  in)", ""},
        {act([&] { bridge->showVideo(); }), "TolmekMediationSDK.showVideo()", ""},
        {[&] { return std::to_string(bridge->isVideoAvailable()); }, "TolmekMediationSDK.isVideoAvailable()",
         "1"},
        {[&] { return std::to_string(bridge->isConnetToNetwork()); }, "BaseConnection.isConnectedToNetwork()",
         "1"},
        {act([&] { bridge->logEventOne("Splash_Screen_Abandon", "NULL", ""); }),
         "TolmekAnalytics.logEvent(Splash_Screen_Abandon, NULL, )", ""},
        {act([&] { bridge->TDMapLogEvent("Game_Pause", "Date:x=Action:Paused"); }),
         "TolmekAnalytics.TDMapLogEvent(Game_Pause, Date:x=Action:Paused)", ""},
        {[&] { return bridge->getCurDate(); }, "TolmekAnalytics.getCurrentDate()", "2026-12-23"},
        {[&] { return bridge->getCurTime(); }, "TolmekAnalytics.getCurrentTime()", "09:55:18"},
        {[&] { return bridge->getAppVersion(); }, "TolmekAnalytics.getCurrentAppVersion()", "1.4.2"},
        {[&] { return bridge->getSessionID(); }, "TolmekAnalytics.getCurrentSessionID()", "s-0042"},
        {[&] { return bridge->getUserID(); }, "TolmekAnalytics.getCurrentUserID()", "player-17"},
        {[&] { return std::to_string(bridge->getLifeTimeSessionNumber()); },
         "TolmekAnalytics.getCurrentLifeTimeSessionNumber()", "2147483647"},
        {[&] { return bridge->getInstallationSouce(); }, "TolmekAnalytics.getInstallationSrc()",
         "com.android.vending"},
        {[&] { return bridge->getAdNetwork(); }, "TolmekAnalytics.getADNetwork()", "TolmekAds"},
    };
    for (const Case& c : cases) {
        // Runs first, as the record taken below must hold exactly this one call and nothing from
        // the row before.
        EXPECT_EQ(c.call(), c.result) << c.javaCall;
        EXPECT_EQ(JavaDoubles::takeCalls(), Calls{c.javaCall});
    }
}

TEST_F(JNICommunicatorTest, BooleanQueriesFollowTheJavaAnswerBothWays) {
    // The return to true after false shows that the bridge follows the current answer and doesn't
    // hold on to an earlier one.
    for (bool answer : {true, false, true}) {
        JavaDoubles::answerBoolean("AppActivity.onPermissionDenied", answer);
        JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", answer);
        JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", answer);
        EXPECT_EQ(bridge->isAnyDeniedPermissionAvailable(), answer);
        EXPECT_EQ(bridge->isVideoAvailable(), answer);
        EXPECT_EQ(bridge->isConnetToNetwork(), answer);
    }
}

TEST_F(JNICommunicatorTest, DiagnosticLinesNameTheLookupAndTheAnswer) {
    JavaDoubles::answerBoolean("BaseConnection.isConnectedToNetwork", true);
    JavaDoubles::answerText("TolmekAnalytics.getCurrentDate", "2026-12-23");
    JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 12);
    bridge->isConnetToNetwork();
    // No answer is scripted for this one, so the double says false and the logged line ends in 0.
    bridge->isAnyDeniedPermissionAvailable();
    bridge->getCurDate();
    bridge->getLifeTimeSessionNumber();
    bridge->showAchievement();
    bridge->showLeaderBoard();
    bridge->isVideoAvailable();  // logs nothing
    // Compared whole and in order, so an added, missing or moved line fails the test.
    const std::vector<std::string> expected = {
        "not failed to find static method id of isConnetToNetwork",
        "isConnect 1",
        "not failed to find static method id of onPermissionDenied",
        "isConnect previously 0",
        "not failed to find static method id of getCurrentDate",
        "isConnect--------------------------------------------->=2026-12-23",
        "not failed to find static method id of getCurrentLifeTimeSessionNumber",
        "isConnect--------------------------------------------->=12",
        "achivement",
        "leader board",
    };
    EXPECT_EQ(logLines(JavaCall::kLogTag), expected);
}

// Texts cross as real UTF-8: characters outside the BMP as four bytes (not two three-byte
// surrogates), NUL as one byte; malformed UTF-8 reaches Java as U+FFFD. The doubles encode and
// decode with Java's own UTF-8 charset.
TEST_F(JNICommunicatorTest, TextsCrossAsUtf8BothWays) {
    // The first text mixes characters of two, three and four bytes. The second is built with its
    // length of 7, since a plain C string would end at the NUL after three characters.
    const std::string texts[] = {
        "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80",
        std::string("nul\0end", 7),
        "I\xE2\x80\x99m the hero now\xE2\x80\xA6",
        "",
    };
    for (const std::string& text : texts) {
        bridge->doGooglePlusShareWithMessage(text);
        EXPECT_EQ(JavaDoubles::takeCalls(), Calls{"AppActivity.GoogleShareWithMessage(" + text + ")"});
        JavaDoubles::answerText("TolmekAnalytics.getCurrentUserID", text);
        EXPECT_EQ(bridge->getUserID(), text);
        EXPECT_EQ(JavaDoubles::takeCalls(), Calls{"TolmekAnalytics.getCurrentUserID()"});
    }
    // The byte FF occurs nowhere in well-formed UTF-8, so it alone turns into U+FFFD, written EF
    // BF BD, and the text on both sides stays.
    bridge->doGooglePlusShareWithMessage("bad \xFF byte");
    EXPECT_EQ(JavaDoubles::takeCalls(), Calls{"AppActivity.GoogleShareWithMessage(bad \xEF\xBF\xBD byte)"});
}

TEST_F(JNICommunicatorTest, ANullJavaStringReadsAsEmpty) {
    // Null is a case of its own beside the empty text above: there is no string object to read
    // characters from.
    JavaDoubles::answerNullText("TolmekAnalytics.getCurrentDate");
    EXPECT_EQ(bridge->getCurDate(), "");
}

// A Java method that throws: the exception is cleared and logged, the caller gets the default.
TEST_F(JNICommunicatorTest, AThrowingJavaMethodGivesTheDefaultAndLeavesNothingPending) {
    struct Case {
        const char* javaMethod;
        std::function<void()> answer;  // what the method would answer if it returned
        std::function<std::string()> call;
        std::string defaultResult;
    };
    // The queries are given true, "x" and 5 as answers, so a result of 0 or empty comes from the
    // failure and not from the script.
    const Case cases[] = {
        {"AppActivity.unlockAchievement", [] {}, act([&] { bridge->unlockAchievement(1); }), ""},
        {"TolmekMediationSDK.showVideo", [] {}, act([&] { bridge->showVideo(); }), ""},
        {"TolmekMediationSDK.isVideoAvailable",
         [] { JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", true); },
         [&] { return std::to_string(bridge->isVideoAvailable()); }, "0"},
        {"TolmekAnalytics.getCurrentDate",
         [] { JavaDoubles::answerText("TolmekAnalytics.getCurrentDate", "x"); },
         [&] { return bridge->getCurDate(); }, ""},
        {"TolmekAnalytics.getCurrentLifeTimeSessionNumber",
         [] { JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 5); },
         [&] { return std::to_string(bridge->getLifeTimeSessionNumber()); }, "0"},
    };
    for (const Case& c : cases) {
        c.answer();
        JavaDoubles::fail(c.javaMethod);
        // Emptied for each row, so the message found below belongs to this row's exception.
        engine::Log::clear();
        EXPECT_EQ(c.call(), c.defaultResult) << c.javaMethod;
        // Checked before the record is taken: while an exception is pending, most JNI calls are
        // not allowed.
        EXPECT_FALSE(TestJavaVM::env()->ExceptionCheck()) << c.javaMethod;
        EXPECT_TRUE(engine::Log::contains("java.lang.IllegalStateException: scripted failure of " +
                                          std::string(c.javaMethod)))
            << c.javaMethod;
        // A failed lookup would give the same default. The recorded call proves that the method
        // was entered and then threw.
        ASSERT_EQ(JavaDoubles::takeCalls().size(), 1u) << c.javaMethod << " was not reached";
    }
    // The bridge still works after the failures.
    JavaDoubles::reset();
    // The reset above also lifts the scripted failure of this method; without that it would throw
    // again.
    JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", true);
    EXPECT_TRUE(bridge->isVideoAvailable());
}

// A missing class or method (or a method of another signature) gives every kind of call its
// default, with the lookup failure logged and cleared.
TEST_F(JNICommunicatorTest, AMissingClassOrMethodGivesTheDefault) {
    struct Case {
        const char* className;
        const char* methodName;
    };
    const Case cases[] = {
        {"NoSuchClass", "getCurrentDate"},
        {"TolmekAnalytics", "noSuchMethod"},
        {"TolmekAnalytics", "getCurrentLifeTimeSessionNumber"},  // exists, as "()I" only
    };
    // Gives the third row's method a value, so the successful query at the end returns 9 and not
    // the default. JNI finds a method by name and signature together, so the same name asked for
    // as (I)V, ()V, ()Z or with a text result is not found.
    JavaDoubles::answerInt("TolmekAnalytics.getCurrentLifeTimeSessionNumber", 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.methodName);
        engine::Log::clear();
        JavaCall::callInstance({c.className, c.methodName, "(I)V"}, {4});
        JavaCall::callStatic({c.className, c.methodName, "()V"});
        EXPECT_FALSE(JavaCall::queryBoolean({c.className, c.methodName, "()Z"}));
        EXPECT_EQ(JavaCall::queryText({c.className, c.methodName, "()Ljava/lang/String;"}, c.methodName), "");
        EXPECT_FALSE(TestJavaVM::env()->ExceptionCheck());
        EXPECT_TRUE(engine::Log::contains("Failed to find static method id of " + std::string(c.methodName)));
        // A successful lookup logs a line with "not failed" in it, as the diagnostic test above
        // shows, so none may appear here.
        EXPECT_FALSE(engine::Log::contains("not failed"));
    }
    // Integer queries stay out of the loop because the third row would succeed with this
    // signature.
    EXPECT_EQ(JavaCall::queryInt({"NoSuchClass", "getCurrentLifeTimeSessionNumber", "()I"}), 0);
    EXPECT_EQ(JavaCall::queryInt({"TolmekAnalytics", "getCurrentLifeTimeSessionNumber", "()I"}), 9);
    // One call for the whole test: of all the requests above, only the last query got as far as a
    // Java method.
    EXPECT_EQ(JavaDoubles::takeCalls(), Calls{"TolmekAnalytics.getCurrentLifeTimeSessionNumber()"});
}

// The engine's main thread never returns to Java, so every local reference a call leaves
// behind stays until the process ends; the VM's checks complain past 32 of them.
TEST_F(JNICommunicatorTest, RepeatedCallsLeaveNoLocalReferencesBehind) {
    JavaDoubles::fail("AppActivity.showAlert");
    // Forty rounds pass the limit of 32 even if just one call leaks a single reference per round.
    // The throwing, missing-class and missing-method calls are included because they end
    // differently from a normal return.
    for (int i = 0; i < 40; ++i) {
        bridge->unlockAchievement(i);
        bridge->doGooglePlusShareWithMessage("text");
        bridge->TDMapLogEvent("name", "attributes");
        bridge->showDialog();  // throws
        bridge->isVideoAvailable();
        bridge->getLifeTimeSessionNumber();
        bridge->getCurDate();
        JavaCall::queryText({"NoSuchClass", "getCurrentDate", "()Ljava/lang/String;"});
        JavaCall::callInstance({"AppActivity", "noSuchMethod", "()V"});
    }
    // The VM complains by printing, so the test passes only if nothing was written since SetUp()
    // emptied the output.
    EXPECT_EQ(TestJavaVM::takeOutput(), "");
}

// A native thread the VM has never seen is attached by its first call, and stays attached.
TEST_F(JNICommunicatorTest, ACallFromANewNativeThreadAttachesIt) {
    JavaDoubles::answerBoolean("TolmekMediationSDK.isVideoAvailable", true);
    JavaVM* vm = TestJavaVM::shared();
    // Both start with the opposite of what is expected, so a thread that did no work fails the
    // checks.
    jint before = JNI_OK;
    jint after = JNI_EDETACHED;
    bool available = false;
    std::thread caller([&] {
        JNIEnv* env = nullptr;
        // GetEnv only reports whether the thread is attached and doesn't attach it, so asking here
        // leaves the first attachment to the bridge call.
        before = vm->GetEnv(reinterpret_cast<void**>(&env), JavaCall::kJniVersion);
        available = bridge->isVideoAvailable();
        after = vm->GetEnv(reinterpret_cast<void**>(&env), JavaCall::kJniVersion);
        // An attached native thread has to detach before it exits; the condition skips this if the
        // call left it detached.
        if (after == JNI_OK) vm->DetachCurrentThread();  // the test's own clean-up
    });
    // Joining comes before the checks because the thread writes these locals by reference and no
    // lock guards them.
    caller.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_TRUE(available);
    EXPECT_EQ(after, JNI_OK);
    EXPECT_EQ(JavaDoubles::takeCalls(), Calls{"TolmekMediationSDK.isVideoAvailable()"});
}

}  // namespace
