package android.os;

/** Stand-in: the saved state, never read by the sample. */
public final class Bundle {}
