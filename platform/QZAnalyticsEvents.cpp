/*
 * Builds each event that has attributes in one chained expression: a temporary QZAnalyticsEvent
 * takes the head pairs, add appends the event's own pairs in written order, and send names the
 * event and passes it on. Stored settings and bridge answers are read during that expression and
 * nothing is kept between calls, so a caller must store a new value before it calls if the event
 * is to show it. The two plain events go straight to the bridge's logEventOne without an attribute
 * string.
 */
#include "platform/QZAnalyticsEvents.h"

#include "app/QZSettingsCatalogue.h"
#include "engine/services/Clock.h"
#include "platform/JNICommunicator.h"
#include "platform/QZAnalyticsEvent.h"

namespace {

// Keys shared by several events.
constexpr const char* kLifetimeSessionNumber = "Lifetime_Session_Number";
constexpr const char* kLifetimeDay = "Lifetime_Day";
constexpr const char* kRunNumber = "Run_Number";
constexpr const char* kCurrency = "Currency";
constexpr const char* kUserStatus = "User_Status";
constexpr const char* kAction = "Action";
constexpr const char* kSubAction = "Sub_Action";
constexpr const char* kDistanceValue = "Distance_value";
constexpr const char* kHighScore = "High_Score";
constexpr const char* kObstacleType = "Obstacle_type";

// Fixed values.
constexpr const char* kBlank = " ";  // the "Lifetime_Day" of "Ads", "Non_IAP" and "Game_Pause"
constexpr const char* kOnline = "Online";
constexpr const char* kOffline = "Offline";
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

int sessionNumber() { return JNICommunicator::sharedManager()->getLifeTimeSessionNumber(); }

// Whole seconds since the run scene was entered.
long runSeconds(const QZRunFacts& run) { return engine::Clock::secondsSinceStamp(run.runStartTime); }

const char* networkStatus() {
    return JNICommunicator::sharedManager()->isConnetToNetwork() ? kOnline : kOffline;
}

}  // namespace

// send returns a reference into the temporary event; the std::string return type copies it before
// the temporary is destroyed at the end of the statement. The other functions that return send's
// result depend on this too, so none of them may return a reference.
std::string QZAnalyticsEvents::sendGameStartSession() {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kNull)
        .add(kCurrency, settings::availableDiamonds.get())
        .add(kUserStatus, networkStatus())
        .send("Game_Start_sesion");
}

// The session time is a long and takes the "%ld" overload: 95 seconds become "Session_Time:95".
// "Ad_Impact" goes out as "NULL" whatever the arguments are.
std::string QZAnalyticsEvents::sendGameEndSession(long sessionTime, const std::string& previousPage) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kNull)
        .add(kCurrency, settings::availableDiamonds.get())
        .add("Session_Time", sessionTime)
        .add("Previous_page_of_user_before_exit", previousPage)
        .add(kUserStatus, networkStatus())
        .add("Ad_Impact", kNull)
        .send("Game_End_Session");
}

// The first true flag wins, so overlapping scenes still give one page: splash and game both
// showing gives "SplashScreen", and none of the three gives "UIScreens".
std::string QZAnalyticsEvents::pageBeforeExit(bool isSplashScreenShowing, bool isGameSceneShowing,
                                              bool isHomeSceneShowing) {
    if (isSplashScreenShowing) return "SplashScreen";
    if (isGameSceneShowing) return "GamePlayScreen";
    if (isHomeSceneShowing) return "HomeScreen";
    return "UIScreens";
}

std::string QZAnalyticsEvents::sendFirstLaunchSplashScreenAbandon() {
    return QZAnalyticsEvent().send("Firstlaunch_Splash_Screen_Abandon");
}

// Both pairs ask the bridge the same question and so carry the same source. With an empty answer
// the string ends in "=Acquisition_Source:=Installation_Source:".
std::string QZAnalyticsEvents::sendFirstLaunchSplashScreenOpen() {
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    return QZAnalyticsEvent()
        .add("Acquisition_Source", bridge->getInstallationSouce())
        .add("Installation_Source", bridge->getInstallationSouce())
        .send("Firstlaunch_Splash_Screen_Open");
}

std::string QZAnalyticsEvents::sendFirstLaunchUser(bool online) {
    return QZAnalyticsEvent().add("User_type", online ? kOnline : kOffline).send("Firstlaunch_User");
}

std::string QZAnalyticsEvents::sendFirstGooglePlayServices(const std::string& action) {
    return QZAnalyticsEvent().add(kAction, action).send("First_google_play_services");
}

std::string QZAnalyticsEvents::sendFirstHomescreen(const std::string& action, const std::string& subAction) {
    return QZAnalyticsEvent().add(kAction, action).add(kSubAction, subAction).send("First_Homescreen");
}

// Same pairs as "First_Homescreen" under another event name. Neither function tests whether this
// is the first visit, so the caller must pick the right one.
std::string QZAnalyticsEvents::sendHomescreen(const std::string& action, const std::string& subAction) {
    return QZAnalyticsEvent().add(kAction, action).add(kSubAction, subAction).send("Homescreen");
}

// The run number comes from the stored setting here, as in "Ads" and "Non_IAP", while the run's
// start and end events send the text their caller passes.
std::string QZAnalyticsEvents::sendLeaderboard(const std::string& action, const std::string& typeOfLb,
                                               const std::string& period) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kNull)
        .add(kRunNumber, settings::Run_Number.get())
        .add(kCurrency, settings::availableDiamonds.get())
        .add(kAction, action)
        .add("Type_of_LB", typeOfLb)
        .add("period", period)
        .send("Leaderboard");
}

// The ad network is asked from the bridge while the event is built, so it is the answer at that
// moment and not one the caller saw earlier.
std::string QZAnalyticsEvents::sendAds(const std::string& adType, const std::string& videoType,
                                       const std::string& action, const std::string& adCrash,
                                       const std::string& adLocation) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kBlank)
        .add(kRunNumber, settings::Run_Number.get())
        .add(kCurrency, settings::availableDiamonds.get())
        .add("Ad type", adType)
        .add("Video type", videoType)
        .add(kAction, action)
        .add("Ad crash", adCrash)
        .add("Ad Network", JNICommunicator::sharedManager()->getAdNetwork())
        .add("Ad location", adLocation)
        .send("Ads");
}

// The key of the earlier-purchase flag is the setting's own key, so renaming that key also renames
// the pair. The value is turned into "Yes" or "No" because a bool given to add would take the int
// overload and go out as 1 or 0. The flag is only read here: whether it already counts the current
// action depends on when the caller sets it.
std::string QZAnalyticsEvents::sendNonIAP(const std::string& action, int currentValue,
                                          const std::string& upgradeType, int upgradeValue,
                                          const std::string& previousSceneName) {
    return QZAnalyticsEvent()
        .add("FB_id", kBlank)
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kBlank)
        .add(kRunNumber, settings::Run_Number.get())
        .add(kCurrency, settings::availableDiamonds.get())
        .add(settings::Non_IAP_done_previous.key, settings::Non_IAP_done_previous.get() ? kYes : kNo)
        .add(kAction, action)
        .add("Currentupgrade_value", currentValue)
        .add("Upgrade_type", upgradeType)
        .add("Upgrade_value", upgradeValue)
        .add("Previous_page_of_user", previousSceneName)
        .send("Non_IAP");
}

std::string QZAnalyticsEvents::sendGamePause(const std::string& action) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kBlank)
        .add(kAction, action)
        .send("Game_Pause");
}

// The time is measured while the event is built: a run entered at clock second 100 and reported at
// 145 gives "First_Run_Time:45". The high score is read from storage, so a new record shows only
// if it was stored before this call.
std::string QZAnalyticsEvents::sendFirstRun(const std::string& action, const std::string& reviveType,
                                            const std::string& reviveValue, const std::string& obstacleType,
                                            const QZRunFacts& run) {
    return QZAnalyticsEvent()
        .add(kAction, action)
        .add("Revive_type", reviveType)
        .add("Revive_Number", run.reviveCount)
        .add("Revive_value", reviveValue)
        .add(kObstacleType, obstacleType)
        .add(kDistanceValue, run.score)
        .add(kHighScore, settings::highScore.get())
        .add("First_Run_Time", runSeconds(run))
        .add("Hearts_Collected", run.newlyCreditedHearts)
        .send("First_Run");
}

std::string QZAnalyticsEvents::sendRunStart(const std::string& runNumber, const std::string& character,
                                            const std::string& action, const std::string& attemptType) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kNull)
        .add(kRunNumber, runNumber)
        .add(kCurrency, settings::availableDiamonds.get())
        .add("Current character_piece", character)
        .add(kAction, action)
        .add("Attempt type", attemptType)
        .send("Run_start");
}

// Some keys differ from those of "First_Run" only in spelling, "Revive type" against "Revive_type"
// and "Hearts_collected" against "Hearts_Collected", so the two events can't share constants for
// them without changing what is sent. The speed is a double and gets six decimals: 1.5 goes out as
// "Player_Speed:1.500000". The obstacle is the one in the run facts, "NULL" until the caller fills
// it in.
std::string QZAnalyticsEvents::sendRunEndAndRevive(const std::string& runNumber, const std::string& action,
                                                   const std::string& reviveType,
                                                   const std::string& reviveValue, const QZRunFacts& run) {
    return QZAnalyticsEvent()
        .add(kLifetimeSessionNumber, sessionNumber())
        .add(kLifetimeDay, kNull)
        .add(kRunNumber, runNumber)
        .add(kCurrency, settings::availableDiamonds.get())
        .add(kAction, action)
        .add("Player_Speed", run.gameSpeed)
        .add("Pattern_Number", run.patternNumber)
        .add("Revive type", reviveType)
        .add("Revive Number", run.reviveCount)
        .add("Revive value", reviveValue)
        .add(kObstacleType, run.obstacleTypeOfDeath)
        .add(kDistanceValue, run.score)
        .add(kHighScore, settings::highScore.get())
        .add("Run_Time", runSeconds(run))
        .add("Hearts_collected", run.newlyCreditedHearts)
        .add("Leaderboard_rank", kNull)
        .send("Run_end_and_revive");
}

// Goes through logEventOne, so it carries no date, version, user or session pairs and there is no
// string to return.
void QZAnalyticsEvents::sendSplashScreenAbandon() {
    JNICommunicator::sharedManager()->logEventOne("Splash_Screen_Abandon", kNull, kNull);
}

// The blanks belong to the event name, which is a different event from
// "First_google_play_services"; the pop-up's close handler sends both.
void QZAnalyticsEvents::sendFirstGooglePopUpClosed() {
    JNICommunicator::sharedManager()->logEventOne("First_google_play_services pop up closed", kNull, kNull);
}
