package com.brontail.game;

/**
 * The rewarded videos: the game asks through {@link #showVideo} and {@link #isVideoAvailable};
 * the app's ad SDK reports back through {@link #videoPlayed} and {@link #videoClosed} (and the
 * sign-in flow through the three sign-in methods), from whatever thread it calls back on. They
 * post the game's natives to the GL thread; the library would queue a call from another thread
 * to it too, but posting keeps them in order with the activity's own events.
 */
public class TolmekMediationSDK {
    static {
        System.loadLibrary("brontail");
    }

    public static void showVideo() {
        AppActivity.onUiThread(activity -> AppServices.get().showRewardedVideo(activity));
    }

    public static boolean isVideoAvailable() {
        return AppServices.get().isVideoAvailable();
    }

    /** The player watched far enough to earn the reward (before {@link #videoClosed}). */
    public static void videoPlayed() {
        toGame(TolmekMediationSDK::onVideoPlayed);
    }

    /** The video's screen closed, watched or not. */
    public static void videoClosed() {
        toGame(TolmekMediationSDK::onVideoClosed);
    }

    public static void signInPopUpOpened() {
        toGame(TolmekMediationSDK::onGooglePopUpOpen);
    }

    public static void signInPopUpClosed() {
        toGame(TolmekMediationSDK::onGooglePopUpClosed);
    }

    public static void signInCompleted() {
        toGame(TolmekMediationSDK::onGoogleSignInComplete);
    }

    /** The app went inactive for the SDK (a diagnostic: the game only logs it). */
    public static void deactivated() {
        toGame(TolmekMediationSDK::onDeactivateState);
    }

    private static void toGame(Runnable call) {
        AppActivity.onUiThread(activity -> activity.getSurfaceView().queueEvent(call));
    }

    private static native void onVideoPlayed();

    private static native void onVideoClosed();

    private static native void onDeactivateState();

    private static native void onGooglePopUpOpen();

    private static native void onGooglePopUpClosed();

    private static native void onGoogleSignInComplete();
}
