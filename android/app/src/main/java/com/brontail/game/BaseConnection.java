package com.brontail.game;

/** Whether the phone is online, asked by the game on its thread: answered at once by the services. */
public class BaseConnection {
    public static boolean isConnectedToNetwork() {
        return AppServices.get().isConnectedToNetwork();
    }
}
