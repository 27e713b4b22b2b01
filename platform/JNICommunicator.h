// JNICommunicator: the game's one way into the app's Java side.
//
// Every operation is one synchronous JavaCall (see JavaCall.h for what each call guarantees):
// it reaches the Java method of the same row in the table of JNICommunicator.cpp and, for a
// query, returns its answer at once. With no Java environment, a missing class or method, or
// a Java exception, an operation does nothing and gives its default: false, 0 or "". Nothing
// is reported to the player here; callers read false as "not available" or "offline".
// "Instance" operations call on an object allocated without running a constructor, so the
// Java methods they reach must rely on static state only.
// One instance per process, created on first use and never destroyed; it holds no state.
// Game code calls it from the engine's main thread (any thread works: it attaches).
#pragma once

#include <string>

class JNICommunicator {
public:
    static JNICommunicator* sharedManager();
    virtual ~JNICommunicator() = default;

    // --- AppActivity: games services, permissions, alert, share ---------------------------
    void unlockAchievement(int id);  // the achievement number 1-10, passed unchanged
    void showDialog();               // tells the player that no video is available
    void accessDevicePermision();    // asks the system for the runtime permissions
    bool isAnyDeniedPermissionAvailable() const;
    void UpdateLeaderBoardScore(int score);
    void showAchievement();
    void showLeaderBoard();
    void doGooglePlusShareWithMessage(const std::string& text);  // opens the share intent

    // --- TolmekMediationSDK: rewarded videos (results arrive as notifications) ------------
    void showVideo();
    bool isVideoAvailable() const;

    // --- BaseConnection -------------------------------------------------------------------
    bool isConnetToNetwork() const;

    // --- TolmekAnalytics: events and session data -----------------------------------------
    void logEventOne(const std::string& name, const std::string& first, const std::string& second);
    void TDMapLogEvent(const std::string& name, const std::string& attributes);
    std::string getCurDate() const;
    std::string getCurTime() const;
    std::string getAppVersion() const;
    std::string getSessionID() const;
    std::string getUserID() const;
    int getLifeTimeSessionNumber() const;
    std::string getInstallationSouce() const;
    std::string getAdNetwork() const;

private:
    JNICommunicator() = default;
    // Queries a text getter and logs the answer.
    std::string queryLoggedText(const char* javaMethod) const;
};
