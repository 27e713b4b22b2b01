package com.brontail.game;

/**
 * Test double of the rewarded-video mediation. Like the app, it loads the game's library and
 * delivers the video and sign-in results through the library's native methods; the
 * `simulate...` methods play the Java side's part for the tests.
 */
public class TolmekMediationSDK {
    static {
        System.loadLibrary("brontail");
    }

    public TolmekMediationSDK() {
        BridgeRecorder.record("TolmekMediationSDK.<init>");
    }

    public static void showVideo() {
        BridgeRecorder.record("TolmekMediationSDK.showVideo");
    }

    public static boolean isVideoAvailable() {
        BridgeRecorder.record("TolmekMediationSDK.isVideoAvailable");
        return BridgeRecorder.booleanAnswer("TolmekMediationSDK.isVideoAvailable");
    }

    // ---- the Java side's moments, driven by the tests -----------------------------------

    /** The player watched the video to the end, then its screen closed. */
    public static void simulateVideoWatched() {
        onVideoPlayed();
        onVideoClosed();
    }

    /** The player closed the video screen before earning the reward. */
    public static void simulateVideoAbandoned() {
        onVideoClosed();
    }

    /** The reward alone (the driver sends the close as a step of its own). */
    public static void simulateVideoPlayed() {
        onVideoPlayed();
    }

    /** The video screen closed. */
    public static void simulateVideoClosed() {
        onVideoClosed();
    }

    public static void simulateDeactivation() {
        onDeactivateState();
    }

    public static void simulateSignInPopUpOpened() {
        onGooglePopUpOpen();
    }

    public static void simulateSignInPopUpClosed() {
        onGooglePopUpClosed();
    }

    public static void simulateSignInCompleted() {
        onGoogleSignInComplete();
    }

    private static native void onVideoPlayed();

    private static native void onVideoClosed();

    private static native void onDeactivateState();

    private static native void onGooglePopUpOpen();

    private static native void onGooglePopUpClosed();

    private static native void onGoogleSignInComplete();
}
