package android.content.res;

import android.util.DisplayMetrics;

/** Stand-in: only the display metrics. */
public class Resources {
    private final DisplayMetrics metrics = new DisplayMetrics();

    public Resources(float density) {
        metrics.density = density;
    }

    public DisplayMetrics getDisplayMetrics() {
        return metrics;
    }
}
