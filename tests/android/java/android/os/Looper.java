package android.os;

import java.util.ArrayDeque;
import java.util.Queue;

/**
 * Stand-in: the main (UI) thread's message queue. The host test's main thread is the UI
 * thread; what other threads post waits here until the test runs it with hostRunPending.
 */
public final class Looper {
    private static final Looper MAIN = new Looper(Thread.currentThread());
    private final Thread thread;
    private final Queue<Runnable> pending = new ArrayDeque<>();

    private Looper(Thread thread) {
        this.thread = thread;
    }

    public static Looper getMainLooper() {
        return MAIN;
    }

    public Thread getThread() {
        return thread;
    }

    synchronized void post(Runnable task) {
        pending.add(task);
    }

    /** Runs what was posted, on the calling (UI) thread; how many ran. */
    public static int hostRunPending() {
        int ran = 0;
        for (;;) {
            Runnable next;
            synchronized (MAIN) {
                next = MAIN.pending.poll();
            }
            if (next == null) return ran;
            next.run();
            ++ran;
        }
    }
}
