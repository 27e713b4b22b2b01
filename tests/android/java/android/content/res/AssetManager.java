package android.content.res;

/** Stand-in: the APK's asset manager (off a device the library reads a folder instead). */
public final class AssetManager {}
