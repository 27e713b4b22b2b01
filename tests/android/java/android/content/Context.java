package android.content;

import android.content.res.AssetManager;
import android.content.res.Resources;
import java.io.File;

/** Stand-in: the few Context methods the sample app calls. */
public class Context {
    /** What getFilesDir answers (the host test's folder). */
    public static File hostFilesDir = new File(".");
    /** What getResources().getDisplayMetrics().density answers. */
    public static float hostDensity = 2.0f;

    private final AssetManager assets = new AssetManager();
    private final Resources resources = new Resources(hostDensity);

    public AssetManager getAssets() {
        return assets;
    }

    public File getFilesDir() {
        return hostFilesDir;
    }

    public Resources getResources() {
        return resources;
    }
}
