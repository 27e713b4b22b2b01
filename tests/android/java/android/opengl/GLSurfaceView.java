package android.opengl;

import android.content.Context;
import android.view.SurfaceHolder;
import android.view.SurfaceView;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Stand-in of GLSurfaceView with its GL thread, calling the renderer in the sequences the real
 * view does: a new EGL context gives onSurfaceCreated, then onSurfaceChanged; a window surface
 * made again on a kept context (a return from a pause, a surface destroyed and created again)
 * gives onSurfaceChanged alone; a new size gives onSurfaceChanged. onPause always drops the EGL
 * surface and drops the context unless it is preserved; queued events run on the GL thread
 * before it draws, also while paused.
 *
 * <p>The test plays the window system (surfaceCreated/Changed/Destroyed on the UI thread) and
 * the display (hostFrames: that many passes of the GL thread's loop, each drawing once when
 * it can). hostCallbacks lists what the renderer was called with.
 */
public class GLSurfaceView extends SurfaceView implements SurfaceHolder.Callback {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    private final ExecutorService glThread = Executors.newSingleThreadExecutor(task -> new Thread(task, "GLThread"));
    private final List<Runnable> events = new ArrayList<>();
    private final List<String> callbacks = new ArrayList<>();  // GL thread only
    private Renderer renderer;
    private int clientVersion;
    private int[] config;
    private boolean preserve;
    // The GL thread's state (GL thread only).
    private boolean hasSurface;
    private boolean paused;
    private boolean haveContext;
    private boolean haveEglSurface;
    private boolean sizeChanged;
    private int width;
    private int height;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {
        clientVersion = version;
    }

    public void setEGLConfigChooser(int red, int green, int blue, int alpha, int depth, int stencil) {
        config = new int[] {red, green, blue, alpha, depth, stencil};
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        preserve = preserveOnPause;
    }

    public void setRenderer(Renderer renderer) {
        if (this.renderer != null) throw new IllegalStateException("setRenderer has already been called");
        this.renderer = renderer;
    }

    public void queueEvent(Runnable event) {
        synchronized (events) {
            events.add(event);
        }
    }

    public void onPause() {
        onGlThread(() -> {
            runEvents();
            paused = true;
            haveEglSurface = false;
            if (!preserve) haveContext = false;
            return null;
        });
    }

    public void onResume() {
        onGlThread(() -> {
            paused = false;
            return null;
        });
    }

    @Override
    public void surfaceCreated(SurfaceHolder holder) {
        onGlThread(() -> {
            hasSurface = true;
            return null;
        });
    }

    @Override
    public void surfaceChanged(SurfaceHolder holder, int format, int w, int h) {
        onGlThread(() -> {
            width = w;
            height = h;
            sizeChanged = true;
            return null;
        });
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        onGlThread(() -> {
            runEvents();
            hasSurface = false;
            haveEglSurface = false;
            return null;
        });
    }

    // ---- the host test's controls ------------------------------------------------------------

    /** `count` passes of the GL thread's loop; each runs the queued events and draws when it can. */
    public void hostFrames(int count) {
        onGlThread(() -> {
            for (int i = 0; i < count; ++i) loopOnce();
            return null;
        });
    }

    /** The device dropped the EGL context (low memory, a GPU with one context) while paused. */
    public void hostLoseContext() {
        onGlThread(() -> {
            haveContext = false;
            return null;
        });
    }

    /** Runs `call` on the GL thread and answers its result. */
    public <T> T hostOnGlThread(Callable<T> call) {
        return onGlThread(call);
    }

    /** The renderer's calls since the last take: "created", "changed WxH", "draw". */
    public List<String> hostTakeCallbacks() {
        return onGlThread(() -> {
            List<String> taken = new ArrayList<>(callbacks);
            callbacks.clear();
            return taken;
        });
    }

    public int hostClientVersion() {
        return clientVersion;
    }

    public int[] hostConfig() {
        return config;
    }

    public boolean hostPreservesContext() {
        return preserve;
    }

    public boolean hostHasRenderer() {
        return renderer != null;
    }

    public void hostShutDown() {
        glThread.shutdown();
    }

    private void loopOnce() {
        runEvents();
        if (paused || !hasSurface || width <= 0 || height <= 0) return;
        boolean newContext = false;
        if (!haveContext) {
            haveContext = true;
            newContext = true;
        }
        if (!haveEglSurface) {
            haveEglSurface = true;
            sizeChanged = true;
        }
        if (newContext) {
            callbacks.add("created");
            renderer.onSurfaceCreated(null, null);
        }
        if (sizeChanged) {
            sizeChanged = false;
            callbacks.add("changed " + width + "x" + height);
            renderer.onSurfaceChanged(null, width, height);
        }
        callbacks.add("draw");
        renderer.onDrawFrame(null);
    }

    private void runEvents() {
        for (;;) {
            Runnable next;
            synchronized (events) {
                if (events.isEmpty()) return;
                next = events.remove(0);
            }
            next.run();
        }
    }

    private <T> T onGlThread(Callable<T> call) {
        Future<T> done = glThread.submit(call);
        try {
            return done.get();
        } catch (InterruptedException | ExecutionException failed) {
            throw new IllegalStateException("the GL thread failed", failed);
        }
    }
}
