package android.view;

/** Stand-in: one touch event with its pointers. */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;

    private final int action;
    private final int index;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private MotionEvent(int action, int index, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.index = index;
        this.ids = ids.clone();
        this.xs = xs.clone();
        this.ys = ys.clone();
    }

    public static MotionEvent hostObtain(int action, int index, int[] ids, float[] xs, float[] ys) {
        return new MotionEvent(action, index, ids, xs, ys);
    }

    public int getActionMasked() {
        return action;
    }

    public int getActionIndex() {
        return index;
    }

    public int getPointerCount() {
        return ids.length;
    }

    public int getPointerId(int i) {
        return ids[i];
    }

    public float getX(int i) {
        return xs[i];
    }

    public float getY(int i) {
        return ys[i];
    }
}
