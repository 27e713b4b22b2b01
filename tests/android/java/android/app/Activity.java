package android.app;

import android.content.Context;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.view.View;

/**
 * Stand-in of the few Activity methods the sample app uses. As on a device, runOnUiThread
 * reads fields the activity's construction sets (its UI thread and handler): on an object
 * allocated without a constructor it throws a NullPointerException.
 */
public class Activity extends Context {
    private final Thread mUiThread;
    private final Handler mHandler;
    private boolean finishing;
    private View content;

    public Activity() {
        mUiThread = Looper.getMainLooper().getThread();
        mHandler = new Handler(Looper.getMainLooper());
    }

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    public void onBackPressed() {
        finish();
    }

    public void setContentView(View view) {
        content = view;
    }

    public View hostContentView() {
        return content;
    }

    public final void runOnUiThread(Runnable action) {
        if (Thread.currentThread() != mUiThread) {
            mHandler.post(action);
        } else {
            action.run();
        }
    }

    public void finish() {
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }
}
