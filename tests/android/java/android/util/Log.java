package android.util;

/** Stand-in: lines go to standard output. */
public final class Log {
    private Log() {}

    public static int w(String tag, String message) {
        System.out.println("W/" + tag + ": " + message);
        return 0;
    }

    public static int e(String tag, String message) {
        System.out.println("E/" + tag + ": " + message);
        return 0;
    }
}
