// QZAnalyticsEvents: the game's analytics event catalogue, one function per event.
//
// Each function builds its event (QZAnalyticsEvent: the five head pairs, then the event's
// pairs in the catalogue's order), sends it at once and returns the attribute string.
// Where the values come from:
// - stored values ("Run_Number", "availableDiamonds", "highScore", "Non_IAP_done_previous")
//   are read through the settings catalogue when the event is built;
// - the Java side's values (session number, network state, ad network, installation source)
//   through JNICommunicator;
// - every value of the live game (score, revives, run start, speed, pattern, the obstacle of
//   death, where the shop was opened from, the session's length and last page) is an
//   argument: the scenes and the application own those values and pass them in. The run's
//   time ("First_Run_Time", "Run_Time") is the engine clock's seconds minus the run start.
// The first-time gates of the once-only events are stored flags that the callers test and
// clear before they call. An empty bridge answer leaves its pair empty; the event still goes.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

struct QZRunFacts;

class QZAnalyticsEvents {
public:
    // The value of a pair that has nothing to report.
    static constexpr const char* kNull = "NULL";

    // "Game_Start_sesion": at start-up and on every return to the foreground.
    static std::string sendGameStartSession();
    // "Game_End_Session": `sessionTime` is seconds since the application object was made,
    // `previousPage` one of pageBeforeExit's answers.
    static std::string sendGameEndSession(long sessionTime, const std::string& previousPage);
    // The page the player left the app from: "SplashScreen", "GamePlayScreen", "HomeScreen"
    // or "UIScreens", from the registry's showing flags, tested in that order.
    static std::string pageBeforeExit(bool isSplashScreenShowing, bool isGameSceneShowing,
                                      bool isHomeSceneShowing);

    // The loading screen's first-time events.
    static std::string sendFirstLaunchSplashScreenAbandon();
    static std::string sendFirstLaunchSplashScreenOpen();
    // The user type is "Online" when `online`: the caller reads the network state before the
    // splash's first event goes out.
    static std::string sendFirstLaunchUser(bool online);

    // "First_google_play_services" with "PopUPShown", "PopUPClosed" or "Signincompleted".
    static std::string sendFirstGooglePlayServices(const std::string& action);

    // Menus.
    static std::string sendFirstHomescreen(const std::string& action, const std::string& subAction);
    static std::string sendHomescreen(const std::string& action, const std::string& subAction);
    static std::string sendLeaderboard(const std::string& action, const std::string& typeOfLb,
                                       const std::string& period);
    static std::string sendAds(const std::string& adType, const std::string& videoType,
                               const std::string& action, const std::string& adCrash,
                               const std::string& adLocation);
    // `previousSceneName` is the registry's: where the shop was opened from.
    static std::string sendNonIAP(const std::string& action, int currentValue, const std::string& upgradeType,
                                  int upgradeValue, const std::string& previousSceneName);

    // The run.
    static std::string sendGamePause(const std::string& action);
    // `obstacleType` is the argument the tutorial run passes (not the run's obstacle of death).
    static std::string sendFirstRun(const std::string& action, const std::string& reviveType,
                                    const std::string& reviveValue, const std::string& obstacleType,
                                    const QZRunFacts& run);
    static std::string sendRunStart(const std::string& runNumber, const std::string& character,
                                    const std::string& action, const std::string& attemptType);
    static std::string sendRunEndAndRevive(const std::string& runNumber, const std::string& action,
                                           const std::string& reviveType, const std::string& reviveValue,
                                           const QZRunFacts& run);

    // The two plain events, sent through logEventOne with both parameters "NULL".
    static void sendSplashScreenAbandon();
    static void sendFirstGooglePopUpClosed();
};

// The live run's values that the run events report, read by the caller from the run.
struct QZRunFacts {
    long score = 0;               // the run's current score (Distance_value)
    int reviveCount = 0;          // revives so far in this run (Revive_Number, Revive Number)
    int newlyCreditedHearts = 0;  // hearts collected in this run (Hearts_Collected, Hearts_collected)
    int32_t runStartTime = 0;     // the registry's clock seconds when the run scene was entered
    double gameSpeed = 0.0;       // the run's speed (Player_Speed; run end only)
    int patternNumber = 0;        // the pattern picked last (Pattern_Number; run end only)
    std::string obstacleTypeOfDeath = QZAnalyticsEvents::kNull;  // what killed the hero last (run end only)
};
