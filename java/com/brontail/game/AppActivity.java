package com.brontail.game;

/**
 * Test double of the app's activity: games services, permissions, the no-video alert and the
 * share intent. The bridge allocates it without construction, so the constructor records
 * itself: a test that sees "AppActivity.<init>" knows a constructor ran.
 */
public class AppActivity {
    public AppActivity() {
        BridgeRecorder.record("AppActivity.<init>");
    }

    public void unlockAchievement(int id) {
        BridgeRecorder.record("AppActivity.unlockAchievement", id);
    }

    public void showAlert() {
        BridgeRecorder.record("AppActivity.showAlert");
    }

    public void accessPermission() {
        BridgeRecorder.record("AppActivity.accessPermission");
    }

    public static boolean onPermissionDenied() {
        BridgeRecorder.record("AppActivity.onPermissionDenied");
        return BridgeRecorder.booleanAnswer("AppActivity.onPermissionDenied");
    }

    public void UpdateLeaderBoardScore(int score) {
        BridgeRecorder.record("AppActivity.UpdateLeaderBoardScore", score);
    }

    public void showAchievement() {
        BridgeRecorder.record("AppActivity.showAchievement");
    }

    public void showLeaderBoard() {
        BridgeRecorder.record("AppActivity.showLeaderBoard");
    }

    public void GoogleShareWithMessage(String message) {
        BridgeRecorder.record("AppActivity.GoogleShareWithMessage", message);
    }
}
