package com.brontail.game;

/**
 * What the game asks of the app, in one place: the studio's games services, ads, analytics,
 * permissions and sharing go behind this interface, and the four bridge classes only forward
 * to it. Every method with an activity runs on the UI thread with the live activity; the
 * queries run on the game's thread and must answer at once (keep the answer cached).
 *
 * <p>{@link #NONE} answers as an offline phone with no services does; install the real one
 * with {@link #install} before the activity is created (in Application.onCreate).
 */
public interface AppServices {
    void unlockAchievement(AppActivity activity, int id);

    void showAchievements(AppActivity activity);

    void showLeaderboard(AppActivity activity);

    void submitScore(AppActivity activity, int score);

    /** The "no video available" alert. */
    void showNoVideoAlert(AppActivity activity);

    /** Asks for the runtime permissions the game uses. */
    void requestPermissions(AppActivity activity);

    void shareText(AppActivity activity, String message);

    /** Shows a rewarded video; its results go to {@link TolmekMediationSDK#videoPlayed} and {@link TolmekMediationSDK#videoClosed}. */
    void showRewardedVideo(AppActivity activity);

    void logEvent(String name, String first, String second);

    void logEventWithAttributes(String name, String attributes);

    boolean isVideoAvailable();

    boolean isAnyPermissionDenied();

    boolean isConnectedToNetwork();

    /** The analytics session's values: "" where the app has none. */
    String sessionValue(String key);

    int lifetimeSessionNumber();

    AppServices NONE = new AppServices() {
        @Override public void unlockAchievement(AppActivity activity, int id) {}
        @Override public void showAchievements(AppActivity activity) {}
        @Override public void showLeaderboard(AppActivity activity) {}
        @Override public void submitScore(AppActivity activity, int score) {}
        @Override public void showNoVideoAlert(AppActivity activity) {}
        @Override public void requestPermissions(AppActivity activity) {}
        @Override public void shareText(AppActivity activity, String message) {}
        @Override public void showRewardedVideo(AppActivity activity) {}
        @Override public void logEvent(String name, String first, String second) {}
        @Override public void logEventWithAttributes(String name, String attributes) {}
        @Override public boolean isVideoAvailable() { return false; }
        @Override public boolean isAnyPermissionDenied() { return false; }
        @Override public boolean isConnectedToNetwork() { return false; }
        @Override public String sessionValue(String key) { return ""; }
        @Override public int lifetimeSessionNumber() { return 1; }
    };

    /** The services in use. */
    static AppServices get() {
        return Installed.services;
    }

    static void install(AppServices services) {
        Installed.services = services == null ? NONE : services;
    }

    /** Holder of the installed services (interfaces cannot have mutable fields). */
    final class Installed {
        private static volatile AppServices services = NONE;

        private Installed() {}
    }
}
