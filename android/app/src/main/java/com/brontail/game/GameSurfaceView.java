package com.brontail.game;

import android.opengl.GLSurfaceView;
import android.util.Log;
import android.view.MotionEvent;
import android.view.SurfaceHolder;
import com.brontail.engine.BrontailEngine;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GL surface view the game draws in. Its GL thread is the engine's main thread: the
 * renderer's callbacks call the engine directly, everything else is posted with queueEvent.
 *
 * <p>The renderer follows the view's callback sequences: the engine is created in the first
 * onSurfaceChanged (it needs the size) and then told of the context it was created in; a
 * later onSurfaceCreated is a new context (the old one was lost during a pause: textures are
 * uploaded again); every onSurfaceChanged after that is the surface back or resized (the only
 * callback when the context was kept across a pause).
 */
final class GameSurfaceView extends GLSurfaceView {
    private final AppActivity activity;

    GameSurfaceView(AppActivity activity) {
        super(activity);
        this.activity = activity;
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        setPreserveEGLContextOnPause(true);
        setRenderer(new GameRenderer());
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        // Copied here: the event is recycled once this returns.
        int count = event.getPointerCount();
        int[] ids = new int[count];
        float[] xs = new float[count];
        float[] ys = new float[count];
        for (int i = 0; i < count; ++i) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        int action = event.getActionMasked();
        int index = event.getActionIndex();
        queueEvent(() -> BrontailEngine.touchEvent(action, index, ids, xs, ys));
        return true;
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        queueEvent(BrontailEngine::surfaceLost);
        super.surfaceDestroyed(holder);
    }

    private final class GameRenderer implements GLSurfaceView.Renderer {
        private boolean engineMade;  // by this view (GL thread only)
        private boolean ended;

        @Override
        public void onSurfaceCreated(GL10 gl, EGLConfig config) {
            if (engineMade) BrontailEngine.surfaceCreated();
        }

        @Override
        public void onSurfaceChanged(GL10 gl, int width, int height) {
            if (engineMade) {
                BrontailEngine.surfaceChanged(width, height);
                return;
            }
            try {
                BrontailEngine.create(activity.getAssets(), activity.contentFolder(),
                        activity.getFilesDir().getPath(), width, height,
                        activity.getResources().getDisplayMetrics().density);
            } catch (IllegalStateException refused) {
                Log.e(AppActivity.TAG, refused.getMessage());
                ended = true;
                activity.runOnUiThread(activity::finish);
                return;
            }
            engineMade = true;
            BrontailEngine.surfaceCreated();
        }

        @Override
        public void onDrawFrame(GL10 gl) {
            if (ended || !engineMade) return;
            if (BrontailEngine.drawFrame(activity.frameTimeNanos())) return;
            ended = true;  // the game asked to end (its exit popup)
            BrontailEngine.quit();
            activity.runOnUiThread(activity::finish);
        }
    }
}
