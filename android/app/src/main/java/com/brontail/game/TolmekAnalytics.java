package com.brontail.game;

import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;

/**
 * The analytics calls of the game's bridge, forwarded to {@link AppServices}. The events come
 * on the game's thread on a bare allocation (no constructor ran): they use nothing of
 * {@code this}. The getters answer at once from what the services hold.
 */
public class TolmekAnalytics {
    public void logEvent(String name, String first, String second) {
        AppServices.get().logEvent(name, first, second);
    }

    public void TDMapLogEvent(String name, String attributes) {
        AppServices.get().logEventWithAttributes(name, attributes);
    }

    public static String getCurrentDate() {
        return new SimpleDateFormat("yyyy-MM-dd", Locale.US).format(new Date());
    }

    public static String getCurrentTime() {
        return new SimpleDateFormat("HH:mm:ss", Locale.US).format(new Date());
    }

    public static String getCurrentAppVersion() {
        return AppServices.get().sessionValue("app_version");
    }

    public static String getCurrentSessionID() {
        return AppServices.get().sessionValue("session_id");
    }

    public static String getCurrentUserID() {
        return AppServices.get().sessionValue("user_id");
    }

    public static int getCurrentLifeTimeSessionNumber() {
        return AppServices.get().lifetimeSessionNumber();
    }

    public static String getInstallationSrc() {
        return AppServices.get().sessionValue("installation_source");
    }

    public static String getADNetwork() {
        return AppServices.get().sessionValue("ad_network");
    }
}
