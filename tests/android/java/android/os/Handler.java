package android.os;

/** Stand-in: posts to a looper's queue. */
public class Handler {
    private final Looper looper;

    public Handler(Looper looper) {
        this.looper = looper;
    }

    public final boolean post(Runnable task) {
        looper.post(task);
        return true;
    }
}
