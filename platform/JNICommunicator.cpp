/*
 * Turns each public operation into one JavaCall, using a constant row that names the Java class,
 * the method and its signature. Commands go through callInstance, except showVideo, which is a
 * static call. Queries go through queryBoolean, queryInt or queryText, and all but
 * isVideoAvailable log the answer before returning it. The text getters share queryLoggedText,
 * which builds its row from the Java method name it is given. Nothing is remembered between calls,
 * so operations may come in any order.
 */
#include "platform/JNICommunicator.h"

#include "engine/base/Log.h"
#include "platform/JavaCall.h"

using engine::Log;
using engine::LogLevel;

namespace {

// The Java side's classes, methods and signatures: the contract with the app.
constexpr const char* kAppActivity = "AppActivity";
// These are simple names: JavaCall puts the package path in front, so under the default package
// kConnection is looked up as com/brontail/game/BaseConnection.
constexpr const char* kMediation = "TolmekMediationSDK";
constexpr const char* kAnalytics = "TolmekAnalytics";
constexpr const char* kConnection = "BaseConnection";

constexpr JavaCall::Method kUnlockAchievement{kAppActivity, "unlockAchievement", "(I)V"};
constexpr JavaCall::Method kShowAlert{kAppActivity, "showAlert", "()V"};
constexpr JavaCall::Method kAccessPermission{kAppActivity, "accessPermission", "()V"};
// Query rows are looked up with GetStaticMethodID, so their Java methods must be static, while the
// void rows used with callInstance need instance methods.
constexpr JavaCall::Method kOnPermissionDenied{kAppActivity, "onPermissionDenied", "()Z"};
constexpr JavaCall::Method kUpdateLeaderBoardScore{kAppActivity, "UpdateLeaderBoardScore", "(I)V"};
constexpr JavaCall::Method kShowAchievement{kAppActivity, "showAchievement", "()V"};
constexpr JavaCall::Method kShowLeaderBoard{kAppActivity, "showLeaderBoard", "()V"};
constexpr JavaCall::Method kGoogleShareWithMessage{kAppActivity, "GoogleShareWithMessage",
                                                   "(Ljava/lang/String;)V"};
constexpr JavaCall::Method kShowVideo{kMediation, "showVideo", "()V"};
// The names of query methods also appear in the table of LocalJavaAnswers.cpp, which finds its
// answers by them, so a rename has to be made in both places.
constexpr JavaCall::Method kIsVideoAvailable{kMediation, "isVideoAvailable", "()Z"};
constexpr JavaCall::Method kIsConnectedToNetwork{kConnection, "isConnectedToNetwork", "()Z"};
constexpr JavaCall::Method kLogEvent{kAnalytics, "logEvent",
                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
constexpr JavaCall::Method kTDMapLogEvent{kAnalytics, "TDMapLogEvent",
                                          "(Ljava/lang/String;Ljava/lang/String;)V"};
constexpr JavaCall::Method kGetCurrentLifeTimeSessionNumber{kAnalytics, "getCurrentLifeTimeSessionNumber",
                                                            "()I"};
constexpr const char* kTextGetterSignature = "()Ljava/lang/String;";

// The network query's lookup line names the operation, not the Java method.
constexpr const char* kNetworkLookupLogName = "isConnetToNetwork";

}  // namespace

// The local static is initialised once even if several threads make the first call. As only a
// pointer is static, no destructor runs at exit and late callers still find the object.
JNICommunicator* JNICommunicator::sharedManager() {
    static JNICommunicator* instance = new JNICommunicator();
    return instance;
}

void JNICommunicator::unlockAchievement(int id) { JavaCall::callInstance(kUnlockAchievement, {id}); }

void JNICommunicator::showDialog() { JavaCall::callInstance(kShowAlert); }

void JNICommunicator::accessDevicePermision() { JavaCall::callInstance(kAccessPermission); }

// Passing the row's own name makes the lookup write its own log line before the answer is logged.
// False also stands for a failed call, so it does not prove that no permission was denied.
bool JNICommunicator::isAnyDeniedPermissionAvailable() const {
    bool denied = JavaCall::queryBoolean(kOnPermissionDenied, kOnPermissionDenied.name);
    Log::write(LogLevel::Debug, JavaCall::kLogTag, "isConnect previously %d", denied);
    return denied;
}

void JNICommunicator::UpdateLeaderBoardScore(int score) {
    JavaCall::callInstance(kUpdateLeaderBoardScore, {score});
}

void JNICommunicator::showAchievement() {
    Log::write(LogLevel::Debug, JavaCall::kLogTag, "achivement");
    JavaCall::callInstance(kShowAchievement);
}

void JNICommunicator::showLeaderBoard() {
    Log::write(LogLevel::Debug, JavaCall::kLogTag, "leader board");
    JavaCall::callInstance(kShowLeaderBoard);
}

// The argument holds a view of the caller's string, not a copy; that is enough because the call is
// finished before this method returns.
void JNICommunicator::doGooglePlusShareWithMessage(const std::string& text) {
    JavaCall::callInstance(kGoogleShareWithMessage, {text});
}

void JNICommunicator::showVideo() { JavaCall::callStatic(kShowVideo); }

// No lookup name is passed and the answer is not logged, unlike in the other queries.
bool JNICommunicator::isVideoAvailable() const { return JavaCall::queryBoolean(kIsVideoAvailable); }

bool JNICommunicator::isConnetToNetwork() const {
    bool connected = JavaCall::queryBoolean(kIsConnectedToNetwork, kNetworkLookupLogName);
    Log::write(LogLevel::Debug, JavaCall::kLogTag, "isConnect %d", connected);
    return connected;
}

void JNICommunicator::logEventOne(const std::string& name, const std::string& first,
                                  const std::string& second) {
    JavaCall::callInstance(kLogEvent, {name, first, second});
}

void JNICommunicator::TDMapLogEvent(const std::string& name, const std::string& attributes) {
    JavaCall::callInstance(kTDMapLogEvent, {name, attributes});
}

// The Java name serves twice, as the method to look up and as the name in the lookup's log line.
// For example, getCurDate passes "getCurrentDate", which is looked up in the analytics class with
// kTextGetterSignature. An empty result can be a real answer or a failed call.
std::string JNICommunicator::queryLoggedText(const char* javaMethod) const {
    std::string text = JavaCall::queryText({kAnalytics, javaMethod, kTextGetterSignature}, javaMethod);
    Log::write(LogLevel::Debug, JavaCall::kLogTag,
               "isConnect--------------------------------------------->=%s", text.c_str());
    return text;
}

std::string JNICommunicator::getCurDate() const { return queryLoggedText("getCurrentDate"); }

std::string JNICommunicator::getCurTime() const { return queryLoggedText("getCurrentTime"); }

std::string JNICommunicator::getAppVersion() const { return queryLoggedText("getCurrentAppVersion"); }

std::string JNICommunicator::getSessionID() const { return queryLoggedText("getCurrentSessionID"); }

std::string JNICommunicator::getUserID() const { return queryLoggedText("getCurrentUserID"); }

// A result of 0 can also mean that the call failed.
int JNICommunicator::getLifeTimeSessionNumber() const {
    int number = JavaCall::queryInt(kGetCurrentLifeTimeSessionNumber, kGetCurrentLifeTimeSessionNumber.name);
    Log::write(LogLevel::Debug, JavaCall::kLogTag,
               "isConnect--------------------------------------------->=%d", number);
    return number;
}

std::string JNICommunicator::getInstallationSouce() const { return queryLoggedText("getInstallationSrc"); }

std::string JNICommunicator::getAdNetwork() const { return queryLoggedText("getADNetwork"); }
