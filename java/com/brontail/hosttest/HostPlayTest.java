package com.brontail.hosttest;

import com.brontail.engine.BrontailEngine;
import com.brontail.game.BridgeRecorder;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The nearest thing to the app that runs here: the real JVM loads libbrontail.so, the engine is
 * created through its Java class with the app's four Java classes as test doubles, and a player
 * goes launch, loading screen, home, Play, taps, background, foreground (the pause popup), Back.
 * Every step is checked from Java: the scene the engine reports, and what the doubles received
 * (the analytics events' names and attribute strings, the session events, the permission ask).
 * A pause and a query made on another thread show the natives' thread guard: the pause waits
 * for the game's thread, the query is refused.
 *
 * <p>Usage: HostPlayTest ASSETS_FOLDER. Exits 0 when every check held, 1 otherwise (each failed
 * check is printed).
 */
public final class HostPlayTest {
    // A phone's screen, taller than the design's 768 x 1212, so the design is cropped at the sides.
    private static final int WIDTH = 720;
    private static final int HEIGHT = 1280;
    private static final float DENSITY = 2.0f;
    private static final float DESIGN_WIDTH = 768.0f;
    private static final float DESIGN_HEIGHT = 1212.0f;
    private static final long FRAME_NANOS = 16_666_667L;
    private static final String SESSION_ID = "host-session-7";

    private final List<String> failures = new ArrayList<>();
    private long clock = 1_000_000_000L;  // the frames' time stamps

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.err.println("usage: HostPlayTest ASSETS_FOLDER");
            System.exit(2);
        }
        HostPlayTest test = new HostPlayTest();
        Path data = Files.createTempDirectory("brontail-host-");
        try {
            test.badSettingsAreRefused(args[0], data);
            test.malformedTouchEventsAreRefused();
            test.playOneSession(args[0], data);
        } finally {
            deleteTree(data);
        }
        for (String failure : test.failures) System.out.println("FAILED: " + failure);
        System.out.println(test.failures.isEmpty() ? "host play: every check held" : "host play: "
                + test.failures.size() + " checks failed");
        System.exit(test.failures.isEmpty() ? 0 : 1);
    }

    private void check(boolean held, String what) {
        if (!held) failures.add(what);
    }

    private void badSettingsAreRefused(String assets, Path data) {
        String[][] cases = {
            {"0", "1280", "2", assets, "the screen size 0x1280 is not positive"},
            {"720", "1280", "0", assets, "the screen density"},
            {"720", "1280", "2", data.resolve("no-such-assets").toString(), "no-such-assets' is not a folder"},
        };
        for (String[] c : cases) {
            try {
                BrontailEngine.create(null, c[3], data.toString(), Integer.parseInt(c[0]), Integer.parseInt(c[1]),
                        Float.parseFloat(c[2]));
                failures.add("created the engine from bad settings: " + String.join(" ", c));
            } catch (IllegalStateException refused) {
                check(refused.getMessage().contains(c[4]), "the refusal names the fault: " + refused.getMessage());
            }
        }
        check(!BrontailEngine.drawFrame(clock), "no engine after refused settings: a frame answers false");
        check(BrontailEngine.runningScene().isEmpty(), "no engine after refused settings: no scene");
    }

    private void malformedTouchEventsAreRefused() {
        Object[][] cases = {
            {BrontailEngine.ACTION_MOVE, 0, new int[] {0, 1}, new float[] {1}, new float[] {1, 2}, "differ in number"},
            {BrontailEngine.ACTION_POINTER_DOWN, 2, new int[] {0, 1}, new float[] {1, 2}, new float[] {1, 2},
                "action index 2 outside the 2 pointers"},
            {BrontailEngine.ACTION_UP, -1, new int[] {0}, new float[] {1}, new float[] {1}, "action index -1"},
        };
        for (Object[] c : cases) {
            try {
                BrontailEngine.touchEvent((Integer) c[0], (Integer) c[1], (int[]) c[2], (float[]) c[3], (float[]) c[4]);
                failures.add("a malformed touch event went through: " + c[5]);
            } catch (IllegalArgumentException refused) {
                check(refused.getMessage().contains((String) c[5]), "the refusal says why: " + refused.getMessage());
            }
        }
    }

    private void playOneSession(String assets, Path data) {
        BridgeRecorder.reset();
        BridgeRecorder.answerText("TolmekAnalytics.getCurrentSessionID", SESSION_ID.getBytes(StandardCharsets.UTF_8));
        BrontailEngine.surfaceCreated();  // before the engine: ignored
        BrontailEngine.create(null, assets, data.toString(), WIDTH, HEIGHT, DENSITY);
        BrontailEngine.surfaceCreated();
        BrontailEngine.surfaceChanged(WIDTH, HEIGHT);

        // Launch: the session starts before any scene; the loading screen shows.
        List<String> launch = takeCalls();
        check(count(launch, "TDMapLogEvent(Game_Start_sesion, ") == 1, "one session start at launch: " + launch);
        check(anyHolds(launch, "Session_id:" + SESSION_ID), "the events carry the session id: " + launch);
        frames(1);
        check(BrontailEngine.runningScene().equals("QZLoadingScreen"), "the loading screen first, not "
                + BrontailEngine.runningScene());

        // Two seconds later the home scene, with the first launch's permission popup, which Back closes.
        seconds(2.1);
        check(BrontailEngine.runningScene().equals("QZHomeScene"), "home after the loading screen, not "
                + BrontailEngine.runningScene());
        takeCalls();
        BrontailEngine.backPressed();
        frames(1);
        List<String> back = takeCalls();
        check(count(back, "AppActivity.accessPermission()") == 1, "Back on the permission popup asks for them: "
                + back);

        // Play, then taps in the run.
        tap(384, 300);
        frames(1);
        check(BrontailEngine.runningScene().equals("QZGameScene"), "Play opens the run, not "
                + BrontailEngine.runningScene());
        List<String> play = takeCalls();
        check(count(play, "=Action:Tap_play=") == 1, "the home scene reports the tap on Play: " + play);
        check(count(play, "=Action:Run_Starts=") == 1, "the run reports its start: " + play);
        check(count(play, "=Action:TapScreentojump=") == 1, "the run's tutorial asks for a tap: " + play);
        seconds(1.2);
        tap(384, 606);  // past the tutorial's first text: the hero leaps
        seconds(1.2);
        tap(384, 606);
        seconds(0.5);
        check(BrontailEngine.runningScene().equals("QZGameScene"), "still in the run after the taps");
        takeCalls();

        // Called on another thread (an activity that forgot queueEvent, an SDK's callback), the
        // engine's natives wait for the game's thread, or refuse what must answer at once.
        String[] sceneSeenElsewhere = {null};
        Thread elsewhere = new Thread(() -> {
            sceneSeenElsewhere[0] = BrontailEngine.runningScene();
            BrontailEngine.pause();
        }, "not-the-game");
        elsewhere.start();
        try {
            elsewhere.join();
        } catch (InterruptedException interrupted) {
            throw new IllegalStateException(interrupted);
        }
        check("".equals(sceneSeenElsewhere[0]), "a query off the game's thread is refused, not answered with "
                + sceneSeenElsewhere[0]);
        check(takeCalls().isEmpty(), "nothing of the game ran on the other thread");

        // Background: the session ends, naming the run as the page left.
        check(BrontailEngine.isPaused(), "the engine reports the background (the queued pause ran first)");
        check(BridgeRecorder.lastCallThread().equals(Thread.currentThread().getName()),
                "the pause ran on the game's thread, not " + BridgeRecorder.lastCallThread());
        BrontailEngine.surfaceLost();
        List<String> away = takeCalls();
        check(count(away, "TDMapLogEvent(Game_End_Session, ") == 1, "one session end in the background: " + away);
        check(count(away, "=Previous_page_of_user_before_exit:GamePlayScreen=") == 1,
                "the session end names the run as the page left: " + away);

        // Foreground on a new GL context: a new session and the pause popup over the run.
        BrontailEngine.surfaceCreated();
        BrontailEngine.surfaceChanged(WIDTH, HEIGHT);
        BrontailEngine.resume();
        check(!BrontailEngine.isPaused(), "the engine reports the foreground");
        frames(1);
        List<String> returned = takeCalls();
        check(count(returned, "TDMapLogEvent(Game_Start_sesion, ") == 1, "one session start on return: " + returned);
        check(count(returned, "=Action:Paused)") == 1, "the return opens the pause popup: " + returned);

        // Back on the pause popup resumes the run.
        seconds(0.5);
        takeCalls();
        BrontailEngine.backPressed();
        frames(1);
        List<String> resumed = takeCalls();
        check(count(resumed, "=Action:Resume)") == 1, "Back on the pause popup resumes: " + resumed);
        check(BrontailEngine.runningScene().equals("QZGameScene"), "the run goes on after Back");

        check(Files.isRegularFile(data.resolve("settings.plist")), "the settings store is in the data folder");

        BrontailEngine.quit();
        check(!BrontailEngine.drawFrame(clock), "after quitting a frame answers false");
        check(BrontailEngine.runningScene().isEmpty(), "after quitting no scene runs");
    }

    // ---- the player's hands ---------------------------------------------------------------

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += FRAME_NANOS;
            check(BrontailEngine.drawFrame(clock), "the game goes on");
        }
    }

    private void seconds(double seconds) {
        frames((int) Math.round(seconds * 60.0));
    }

    /** A finger down and up at a design point, through the surface's pixels as the phone reports them. */
    private void tap(float designX, float designY) {
        float scale = Math.max(WIDTH / DESIGN_WIDTH, HEIGHT / DESIGN_HEIGHT);
        float x = designX * scale - (DESIGN_WIDTH * scale - WIDTH) / 2.0f;
        float y = HEIGHT - (designY * scale - (DESIGN_HEIGHT * scale - HEIGHT) / 2.0f);
        int[] ids = {0};
        float[] xs = {x};
        float[] ys = {y};
        BrontailEngine.touchEvent(BrontailEngine.ACTION_DOWN, 0, ids, xs, ys);
        BrontailEngine.touchEvent(BrontailEngine.ACTION_UP, 0, ids, xs, ys);
    }

    // ---- what the doubles received --------------------------------------------------------

    private static List<String> takeCalls() {
        List<String> calls = new ArrayList<>();
        for (byte[] call : BridgeRecorder.takeCalls()) calls.add(new String(call, StandardCharsets.UTF_8));
        return calls;
    }

    private static long count(List<String> calls, String part) {
        return calls.stream().filter(call -> call.contains(part)).count();
    }

    private static boolean anyHolds(List<String> calls, String part) {
        return count(calls, part) > 0;
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(path);
        }
    }
}
