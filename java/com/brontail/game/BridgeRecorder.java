package com.brontail.game;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the native tests see of the Java side: every call made on the doubles, the answers the
 * doubles give and the methods scripted to throw.
 *
 * All state is static because the bridge calls instance methods on objects it allocates
 * without running a constructor. A call is recorded as "Class.method(arg, arg)". Texts cross
 * the test boundary as UTF-8 byte arrays, decoded and encoded by Java's own charset, so the
 * native tests never rely on the bridge's converter to check the bridge's converter.
 */
public final class BridgeRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Object[]> records = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();
    private static String lastCallThread = "";

    private BridgeRecorder() {}

    // ---- used by the doubles ------------------------------------------------------------

    /** Records one call; throws when the test scripted `method` to fail. */
    static synchronized void record(String method, Object... args) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) call.append(", ");
            call.append(args[i]);
        }
        calls.add(call.append(')').toString());
        lastCallThread = Thread.currentThread().getName();
        Object[] entry = new Object[args.length + 1];
        entry[0] = method;
        System.arraycopy(args, 0, entry, 1, args.length);
        records.add(entry);
        if (failing.contains(method)) throw new IllegalStateException("scripted failure of " + method);
    }

    static synchronized boolean booleanAnswer(String method) {
        Object answer = answers.get(method);
        return answer instanceof Boolean && (Boolean) answer;
    }

    static synchronized int intAnswer(String method) {
        Object answer = answers.get(method);
        return answer instanceof Integer ? (Integer) answer : 0;
    }

    /** The scripted text, or "" when none was scripted (null when null was scripted). */
    static synchronized String textAnswer(String method) {
        if (!answers.containsKey(method)) return "";
        Object answer = answers.get(method);
        return answer == null ? null : (String) answer;
    }

    // ---- used by the native tests -------------------------------------------------------

    /** The name of the thread the last recorded call was made on ("" before any). */
    public static synchronized String lastCallThread() {
        return lastCallThread;
    }

    public static synchronized void reset() {
        calls.clear();
        records.clear();
        answers.clear();
        failing.clear();
    }

    /** The calls recorded since the last take, each as UTF-8. */
    public static synchronized byte[][] takeCalls() {
        byte[][] taken = new byte[calls.size()][];
        for (int i = 0; i < taken.length; ++i) taken[i] = calls.get(i).getBytes(StandardCharsets.UTF_8);
        calls.clear();
        records.clear();
        return taken;
    }

    /**
     * The calls recorded since the last take, each as its method's "Class.method" then its
     * arguments, every one UTF-8 behind a kind byte: 'i' for an int, 's' for anything else
     * (written with String.valueOf). The headless driver reads them with their types.
     */
    public static synchronized byte[][][] takeCallRecords() {
        byte[][][] taken = new byte[records.size()][][];
        for (int i = 0; i < taken.length; ++i) {
            Object[] entry = records.get(i);
            taken[i] = new byte[entry.length][];
            taken[i][0] = ((String) entry[0]).getBytes(StandardCharsets.UTF_8);
            for (int a = 1; a < entry.length; ++a) {
                String kind = entry[a] instanceof Integer ? "i" : "s";
                taken[i][a] = (kind + String.valueOf(entry[a])).getBytes(StandardCharsets.UTF_8);
            }
        }
        records.clear();
        calls.clear();
        return taken;
    }

    public static synchronized void answerText(String method, byte[] utf8) {
        answers.put(method, utf8 == null ? null : new String(utf8, StandardCharsets.UTF_8));
    }

    public static synchronized void answerBoolean(String method, boolean answer) {
        answers.put(method, answer);
    }

    public static synchronized void answerInt(String method, int answer) {
        answers.put(method, answer);
    }

    public static synchronized void fail(String method) {
        failing.add(method);
    }
}
