package com.brontail.game;

/** Test double of the analytics service: records events, answers the session getters. */
public class TolmekAnalytics {
    public TolmekAnalytics() {
        BridgeRecorder.record("TolmekAnalytics.<init>");
    }

    public void logEvent(String name, String first, String second) {
        BridgeRecorder.record("TolmekAnalytics.logEvent", name, first, second);
    }

    public void TDMapLogEvent(String name, String attributes) {
        BridgeRecorder.record("TolmekAnalytics.TDMapLogEvent", name, attributes);
    }

    public static String getCurrentDate() {
        return text("getCurrentDate");
    }

    public static String getCurrentTime() {
        return text("getCurrentTime");
    }

    public static String getCurrentAppVersion() {
        return text("getCurrentAppVersion");
    }

    public static String getCurrentSessionID() {
        return text("getCurrentSessionID");
    }

    public static String getCurrentUserID() {
        return text("getCurrentUserID");
    }

    public static int getCurrentLifeTimeSessionNumber() {
        BridgeRecorder.record("TolmekAnalytics.getCurrentLifeTimeSessionNumber");
        return BridgeRecorder.intAnswer("TolmekAnalytics.getCurrentLifeTimeSessionNumber");
    }

    public static String getInstallationSrc() {
        return text("getInstallationSrc");
    }

    public static String getADNetwork() {
        return text("getADNetwork");
    }

    private static String text(String getter) {
        BridgeRecorder.record("TolmekAnalytics." + getter);
        return BridgeRecorder.textAnswer("TolmekAnalytics." + getter);
    }
}
