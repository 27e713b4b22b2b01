package android.util;

/** Stand-in: the density only. */
public class DisplayMetrics {
    public float density;
}
