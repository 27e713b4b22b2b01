package com.brontail.engine;

/**
 * The engine as an activity and its GL surface view drive it.
 *
 * <p>Every method must be called on the GL thread (the renderer thread of the GLSurfaceView),
 * which is the engine's main thread: the renderer calls {@link #surfaceCreated},
 * {@link #surfaceChanged} and {@link #drawFrame} there itself, and the activity posts
 * everything else there with {@code GLSurfaceView.queueEvent}: {@link #touchEvent} from
 * onTouchEvent, {@link #backPressed}, {@link #pause} from onPause (before the view's own
 * onPause), {@link #resume} from onResume, {@link #surfaceLost} from surfaceDestroyed and
 * {@link #quit} when the activity finishes. The app's own callbacks into the game
 * (TolmekMediationSDK's natives) are posted the same way.
 *
 * <p>Called on another thread, a method does not run there: the input, the lifecycle,
 * {@link #surfaceChanged}, {@link #surfaceLost} and {@link #quit} wait for the GL thread and run
 * before its next call or frame; {@link #drawFrame}, {@link #surfaceCreated} and the queries
 * are refused (logged) and answer their defaults. {@link #create} of a live engine on another
 * thread is a new activity's GL thread: it takes the engine over.
 *
 * <p>Positions are surface pixels, y down from the top-left; pointer ids are MotionEvent's.
 * The class needs nothing of Android, so the JVM host test drives it as the app does.
 */
public final class BrontailEngine {
    static {
        System.loadLibrary("brontail");
    }

    // android.view.MotionEvent's masked actions, named here so the class compiles anywhere.
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private BrontailEngine() {}

    /**
     * Creates and launches the engine: the content from {@code assetManager} (the APK's, on a
     * device) or, with null, from the folder {@code assetRoot}; the settings store in
     * {@code dataFolder} (Context.getFilesDir()); a surface of the given pixels and density.
     * A second call while the engine lives keeps it and takes the new size.
     *
     * @throws IllegalStateException naming what was wrong when the engine cannot start
     */
    public static void create(Object assetManager, String assetRoot, String dataFolder, int widthPixels,
                              int heightPixels, float density) {
        String problem = nativeCreate(assetManager, assetRoot, dataFolder, widthPixels, heightPixels, density);
        if (problem != null) throw new IllegalStateException("the engine cannot start: " + problem);
    }

    /**
     * One frame, stamped on a monotonic clock (Choreographer's frame time or System.nanoTime()).
     *
     * @return false once the game has ended: the activity finishes, then calls {@link #quit}
     */
    public static boolean drawFrame(long frameTimeNanos) {
        return nativeDrawFrame(frameTimeNanos);
    }

    /**
     * One MotionEvent: its getActionMasked() and getActionIndex(), and each of its pointers'
     * getPointerId(i), getX(i) and getY(i). A down or up concerns the pointer at the action
     * index; a move or a cancel concerns them all. Other actions (hover, scroll) are ignored.
     *
     * @throws IllegalArgumentException when the arrays differ in length or the index is outside them
     */
    public static void touchEvent(int actionMasked, int actionIndex, int[] pointerIds, float[] xs, float[] ys) {
        if (pointerIds.length != xs.length || pointerIds.length != ys.length)
            throw new IllegalArgumentException("pointer ids and positions differ in number");
        boolean single = actionMasked == ACTION_DOWN || actionMasked == ACTION_POINTER_DOWN
                || actionMasked == ACTION_UP || actionMasked == ACTION_POINTER_UP;
        if (single && (actionIndex < 0 || actionIndex >= pointerIds.length))
            throw new IllegalArgumentException("action index " + actionIndex + " outside the "
                    + pointerIds.length + " pointers");
        switch (actionMasked) {
            case ACTION_DOWN, ACTION_POINTER_DOWN -> nativeTouchDown(pointerIds[actionIndex], xs[actionIndex], ys[actionIndex]);
            case ACTION_UP, ACTION_POINTER_UP -> nativeTouchUp(pointerIds[actionIndex], xs[actionIndex], ys[actionIndex]);
            case ACTION_MOVE -> {
                for (int i = 0; i < pointerIds.length; ++i) nativeTouchMove(pointerIds[i], xs[i], ys[i]);
            }
            case ACTION_CANCEL -> {
                for (int i = 0; i < pointerIds.length; ++i) nativeTouchCancel(pointerIds[i], xs[i], ys[i]);
            }
            default -> {}
        }
    }

    /** The Back key (onBackPressed, or KEYCODE_BACK's up). */
    public static void backPressed() {
        nativeBackPressed();
    }

    /** The activity left the screen: the game goes to the background. */
    public static void pause() {
        nativePause();
    }

    /** The activity is back on the screen: the game returns to the foreground. */
    public static void resume() {
        nativeResume();
    }

    /** A new GL context is current (onSurfaceCreated): textures are uploaded again. */
    public static void surfaceCreated() {
        nativeSurfaceCreated();
    }

    /** The surface's size in pixels (onSurfaceChanged). */
    public static void surfaceChanged(int widthPixels, int heightPixels) {
        nativeSurfaceChanged(widthPixels, heightPixels);
    }

    /** The surface and its GL context are going away (surfaceDestroyed). */
    public static void surfaceLost() {
        nativeSurfaceLost();
    }

    /** The app is quitting: the game is released; a later create starts afresh. */
    public static void quit() {
        nativeQuit();
    }

    /** The running scene's class name ("" when none), for logs and crash reports. */
    public static String runningScene() {
        return nativeRunningScene();
    }

    /** Whether the game is in the background. */
    public static boolean isPaused() {
        return nativeIsPaused();
    }

    private static native String nativeCreate(Object assetManager, String assetRoot, String dataFolder,
                                              int widthPixels, int heightPixels, float density);

    private static native boolean nativeDrawFrame(long frameTimeNanos);

    private static native void nativeTouchDown(int pointerId, float x, float y);

    private static native void nativeTouchMove(int pointerId, float x, float y);

    private static native void nativeTouchUp(int pointerId, float x, float y);

    private static native void nativeTouchCancel(int pointerId, float x, float y);

    private static native void nativeBackPressed();

    private static native void nativePause();

    private static native void nativeResume();

    private static native void nativeSurfaceCreated();

    private static native void nativeSurfaceChanged(int widthPixels, int heightPixels);

    private static native void nativeSurfaceLost();

    private static native void nativeQuit();

    private static native String nativeRunningScene();

    private static native boolean nativeIsPaused();
}
