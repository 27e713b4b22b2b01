package com.brontail.game;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.os.Looper;
import android.view.MotionEvent;
import com.brontail.engine.BrontailEngine;
import java.io.IOException;
import java.lang.reflect.Field;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The sample app's activity (android/app) run on the real JVM with libbrontail.so, against
 * stand-ins of the Android classes it calls: its own lifecycle code drives the engine through
 * the GL surface view's callback sequences (launch; Home and back with the context kept and
 * with it lost; a size change; a touch; the activity made again in the same process, whose new
 * GL thread takes the engine over; finishing), and the bridge's calls into the activity
 * (made on bare allocations, as the native bridge makes them) reach the services on the UI
 * thread with the live activity.
 *
 * <p>Usage: SampleActivityHostTest ASSETS_FOLDER. Exits 0 when every check held, 1 otherwise.
 */
public final class SampleActivityHostTest {
    private static final int WIDTH = 720;
    private static final int HEIGHT = 1280;
    private static final long FRAME_NANOS = 16_666_667L;

    /** The sample activity with the content read from the host's folder and a display's clock. */
    static final class HostActivity extends AppActivity {
        private final String assets;
        private long stamp = 1_000_000_000L;

        HostActivity(String assets) {
            this.assets = assets;
        }

        @Override
        protected String contentFolder() {
            return assets;
        }

        @Override
        protected long frameTimeNanos() {
            return stamp += FRAME_NANOS;
        }
    }

    /** Services that note each call with its activity and thread. */
    static final class RecordingServices implements AppServices {
        final List<String> calls = new ArrayList<>();
        final List<Object> activities = new ArrayList<>();
        final List<Thread> threads = new ArrayList<>();

        private synchronized void note(String call, AppActivity activity) {
            calls.add(call);
            activities.add(activity);
            threads.add(Thread.currentThread());
        }

        @Override public void unlockAchievement(AppActivity a, int id) { note("unlockAchievement " + id, a); }
        @Override public void showAchievements(AppActivity a) { note("showAchievements", a); }
        @Override public void showLeaderboard(AppActivity a) { note("showLeaderboard", a); }
        @Override public void submitScore(AppActivity a, int score) { note("submitScore " + score, a); }
        @Override public void showNoVideoAlert(AppActivity a) { note("showNoVideoAlert", a); }
        @Override public void requestPermissions(AppActivity a) { note("requestPermissions", a); }
        @Override public void shareText(AppActivity a, String message) { note("shareText", a); }
        @Override public void showRewardedVideo(AppActivity a) { note("showRewardedVideo", a); }
        @Override public void logEvent(String name, String first, String second) { note("logEvent " + name, null); }
        @Override public void logEventWithAttributes(String name, String attributes) { note("event " + name, null); }
        @Override public boolean isVideoAvailable() { return false; }
        @Override public boolean isAnyPermissionDenied() { return false; }
        @Override public boolean isConnectedToNetwork() { return true; }
        @Override public String sessionValue(String key) { return "host-" + key; }
        @Override public int lifetimeSessionNumber() { return 3; }

        synchronized List<String> take() {
            List<String> taken = new ArrayList<>(calls);
            calls.clear();
            activities.clear();
            threads.clear();
            return taken;
        }
    }

    private final List<String> failures = new ArrayList<>();
    private final RecordingServices services = new RecordingServices();

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: SampleActivityHostTest ASSETS_FOLDER");
            System.exit(2);
        }
        SampleActivityHostTest test = new SampleActivityHostTest();
        Path data = Files.createTempDirectory("brontail-sample-");
        try {
            Context.hostFilesDir = data.toFile();
            test.theBridgesObjectsAreBareSoOnlyTheLiveActivityMayRunOnTheUiThread();
            test.run(args[0], data);
        } finally {
            deleteTree(data);
        }
        for (String failure : test.failures) System.out.println("FAILED: " + failure);
        System.out.println(test.failures.isEmpty() ? "sample activity: every check held"
                : "sample activity: " + test.failures.size() + " checks failed");
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    private void check(boolean held, String what) {
        if (!held) failures.add(what);
    }

    /** What the native bridge does: an object of the class, no constructor run. */
    private static AppActivity bareAllocation() throws ReflectiveOperationException {
        Class<?> unsafeClass = Class.forName("sun.misc.Unsafe");
        Field theUnsafe = unsafeClass.getDeclaredField("theUnsafe");
        theUnsafe.setAccessible(true);
        Object unsafe = theUnsafe.get(null);
        return (AppActivity) unsafeClass.getMethod("allocateInstance", Class.class).invoke(unsafe, AppActivity.class);
    }

    private void theBridgesObjectsAreBareSoOnlyTheLiveActivityMayRunOnTheUiThread() throws Exception {
        AppActivity bare = bareAllocation();
        Thread gameThread = new Thread(() -> {
            try {
                bare.runOnUiThread(() -> {});
                failures.add("runOnUiThread on a bare allocation went through");
            } catch (NullPointerException expected) {
                // As on a device: the activity's UI thread and handler were never set.
            }
        }, "game");
        gameThread.start();
        gameThread.join();
    }

    private void run(String assets, Path data) throws Exception {
        AppServices.install(services);
        HostActivity activity = new HostActivity(assets);
        activity.onCreate(null);
        GameSurfaceView view = activity.getSurfaceView();
        check(activity.hostContentView() == view, "the activity shows its GL surface view");
        check(view.hostClientVersion() == 2, "GL ES 2 is asked for");
        check(Arrays.equals(view.hostConfig(), new int[] {8, 8, 8, 8, 24, 8}), "RGBA8888, depth 24, stencil 8");
        check(view.hostPreservesContext(), "the context is kept across pauses where the device can");
        check(view.hostHasRenderer(), "the view has its renderer");

        // Launch: the first onResume comes before the engine exists; the window then gets its surface.
        activity.onResume();
        view.surfaceCreated(null);
        view.surfaceChanged(null, 1, WIDTH, HEIGHT);
        view.hostFrames(1);
        check(view.hostTakeCallbacks().equals(List.of("created", "changed 720x1280", "draw")), "created, changed, drawn");
        check(scene(view).equals("QZLoadingScreen"), "the loading screen first, not " + scene(view));
        List<String> launch = services.take();
        check(launch.contains("event Game_Start_sesion"), "the session starts at launch: " + launch);
        view.hostFrames(130);  // 2.17 s of a 60 Hz display
        check(scene(view).equals("QZHomeScene"), "home after the loading screen, not " + scene(view));

        // Back on the first launch's permission popup: the game asks the activity, on a bare
        // allocation on the GL thread; the services hear it on the UI thread with the live activity.
        services.take();
        activity.onBackPressed();
        view.hostFrames(1);
        check(!services.take().contains("requestPermissions"), "nothing reaches the services off the UI thread");
        check(Looper.hostRunPending() >= 1, "the activity posted the request to the UI thread");
        List<String> asked = new ArrayList<>(services.calls);
        check(asked.equals(List.of("requestPermissions")), "the permission request reached the services: " + asked);
        check(!services.activities.isEmpty() && services.activities.get(0) == activity, "with the live activity");
        check(!services.threads.isEmpty() && services.threads.get(0) == Thread.currentThread(), "on the UI thread");
        services.take();

        // Home and back with the context kept: the surface goes, and only its size comes back.
        view.hostTakeCallbacks();
        activity.onPause();
        view.surfaceDestroyed(null);
        check(paused(view), "the engine is in the background");
        view.hostFrames(3);
        view.surfaceCreated(null);
        view.surfaceChanged(null, 1, WIDTH, HEIGHT);
        activity.onResume();
        view.hostFrames(1);
        check(view.hostTakeCallbacks().equals(List.of("changed 720x1280", "draw")), "context kept: changed, drawn");
        check(!paused(view), "the engine is back in the foreground");
        check(scene(view).equals("QZHomeScene"), "still home after the return");

        // Home and back with the context lost: a new context, its size, drawn.
        activity.onPause();
        view.surfaceDestroyed(null);
        view.hostLoseContext();
        view.surfaceCreated(null);
        view.surfaceChanged(null, 1, WIDTH, HEIGHT);
        activity.onResume();
        view.hostFrames(1);
        check(view.hostTakeCallbacks().equals(List.of("created", "changed 720x1280", "draw")),
                "context lost: created, changed, drawn");
        check(!paused(view), "in the foreground after a lost context");

        // A size change, then Play tapped on the new surface.
        view.surfaceChanged(null, 1, 1080, 1920);
        view.hostFrames(1);
        check(view.hostTakeCallbacks().equals(List.of("changed 1080x1920", "draw")), "a size change: changed, drawn");
        tap(view, 1080, 1920, 384, 300);
        view.hostFrames(2);
        check(scene(view).equals("QZGameScene"), "Play opens the run, not " + scene(view));

        // The system destroys the activity without finishing it and makes it again in the same
        // process: the new view's GL thread takes the engine over, which keeps its run.
        activity.onPause();
        view.surfaceDestroyed(null);
        activity.onDestroy();
        view.hostShutDown();  // the old view's GL thread ends with its window
        HostActivity again = new HostActivity(assets);
        again.onCreate(null);
        GameSurfaceView newView = again.getSurfaceView();
        again.onResume();
        newView.surfaceCreated(null);
        newView.surfaceChanged(null, 1, WIDTH, HEIGHT);
        newView.hostFrames(1);
        check(newView.hostTakeCallbacks().equals(List.of("created", "changed 720x1280", "draw")),
                "the new view: created, changed, drawn");
        check(scene(newView).equals("QZGameScene"), "the run goes on in the new activity, not " + scene(newView));
        check(!paused(newView), "the new activity's resume reached the engine");

        // Finishing: the engine quits on the GL thread.
        again.finish();
        again.onPause();
        newView.surfaceDestroyed(null);
        again.onDestroy();
        newView.hostFrames(1);
        check(scene(newView).isEmpty(), "after the activity finished no scene runs");
        Looper.hostRunPending();
        AppActivity.onUiThread(a -> failures.add("a call reached an activity that is gone"));
        newView.hostShutDown();
        check(Files.isRegularFile(data.resolve("settings.plist")), "the settings store is in the files folder");
    }

    private static String scene(GLSurfaceView view) {
        return view.hostOnGlThread(BrontailEngine::runningScene);
    }

    private static boolean paused(GLSurfaceView view) {
        return view.hostOnGlThread(BrontailEngine::isPaused);
    }

    /** A finger down and up at a design point of the 768 x 1212 design on a `w` x `h` surface. */
    private static void tap(GameSurfaceView view, int w, int h, float designX, float designY) {
        float scale = Math.max(w / 768.0f, h / 1212.0f);
        float x = designX * scale - (768.0f * scale - w) / 2.0f;
        float y = h - (designY * scale - (1212.0f * scale - h) / 2.0f);
        int[] ids = {0};
        view.onTouchEvent(MotionEvent.hostObtain(MotionEvent.ACTION_DOWN, 0, ids, new float[] {x}, new float[] {y}));
        view.onTouchEvent(MotionEvent.hostObtain(MotionEvent.ACTION_UP, 0, ids, new float[] {x}, new float[] {y}));
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(path);
        }
    }
}
