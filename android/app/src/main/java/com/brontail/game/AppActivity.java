package com.brontail.game;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;
import com.brontail.engine.BrontailEngine;

/**
 * The game's activity: one full-screen GL surface view that drives the engine, and the
 * methods the game's native bridge calls.
 *
 * <p>Lifecycle: every engine call is posted to the GL thread with {@code queueEvent} (the
 * renderer's own callbacks are already there, see {@link GameSurfaceView}). {@code onPause}
 * posts the pause before the view stops its GL thread; {@code onResume} restarts the view
 * first, then posts the resume.
 *
 * <p>The bridge's methods ({@link #showAlert}, {@link #accessPermission}, ...) arrive on the
 * game's thread on an object the bridge allocated without running any constructor: it is not
 * the activity on screen and none of its fields is set, so they must not touch {@code this}
 * (no {@code runOnUiThread}, no context, no view). They reach the live activity through
 * {@link #onUiThread}, which posts the work to the UI thread with it.
 */
public class AppActivity extends Activity {
    static final String TAG = "Brontail";

    /** The activity on screen (set in onCreate, cleared in onDestroy); any thread reads it. */
    private static volatile AppActivity live;

    private GameSurfaceView glView;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        live = this;
        glView = new GameSurfaceView(this);
        setContentView(glView);
    }

    @Override
    protected void onResume() {
        super.onResume();
        glView.onResume();
        glView.queueEvent(BrontailEngine::resume);
    }

    @Override
    protected void onPause() {
        glView.queueEvent(BrontailEngine::pause);
        glView.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (isFinishing()) glView.queueEvent(BrontailEngine::quit);
        if (live == this) live = null;
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        glView.queueEvent(BrontailEngine::backPressed);
    }

    /** The content's folder inside the APK's assets ("" for the top). */
    protected String contentFolder() {
        return "";
    }

    /** The stamp of the frame being drawn, on a monotonic clock. */
    protected long frameTimeNanos() {
        return System.nanoTime();
    }

    GameSurfaceView getSurfaceView() {
        return glView;
    }

    // ---- called by the game's bridge on a bare allocation: never use `this` ----------------

    public void unlockAchievement(int id) {
        onUiThread(activity -> AppServices.get().unlockAchievement(activity, id));
    }

    public void showAlert() {
        onUiThread(activity -> AppServices.get().showNoVideoAlert(activity));
    }

    public void accessPermission() {
        onUiThread(activity -> AppServices.get().requestPermissions(activity));
    }

    public static boolean onPermissionDenied() {
        return AppServices.get().isAnyPermissionDenied();
    }

    public void UpdateLeaderBoardScore(int score) {
        onUiThread(activity -> AppServices.get().submitScore(activity, score));
    }

    public void showAchievement() {
        onUiThread(activity -> AppServices.get().showAchievements(activity));
    }

    public void showLeaderBoard() {
        onUiThread(activity -> AppServices.get().showLeaderboard(activity));
    }

    public void GoogleShareWithMessage(String message) {
        onUiThread(activity -> AppServices.get().shareText(activity, message));
    }

    /** Work for the UI thread with the live activity. */
    interface UiWork {
        void run(AppActivity activity);
    }

    /** Posts `work` to the UI thread with the live activity; without one it is dropped (logged). */
    static void onUiThread(UiWork work) {
        AppActivity activity = live;
        if (activity == null) {
            Log.w(TAG, "no activity on screen: a call from the game was dropped");
            return;
        }
        activity.runOnUiThread(() -> work.run(activity));
    }
}
