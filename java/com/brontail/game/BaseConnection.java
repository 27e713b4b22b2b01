package com.brontail.game;

/** Test double of the network-state helper. */
public class BaseConnection {
    public BaseConnection() {
        BridgeRecorder.record("BaseConnection.<init>");
    }

    public static boolean isConnectedToNetwork() {
        BridgeRecorder.record("BaseConnection.isConnectedToNetwork");
        return BridgeRecorder.booleanAnswer("BaseConnection.isConnectedToNetwork");
    }
}
