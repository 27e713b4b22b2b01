// QZShareAddresses: where a shared post points, the app's settings for sharing.
//
// `storePage` is the game's page in its store, `iconImage` the game's icon on the web. The
// defaults are the app's own: the store page follows the Java package (the Android
// application id). A build for another store, or a test, replaces `current()`; the share
// layer reads it at the moment it shares. Main thread only.
#pragma once

#include <string>

struct QZShareAddresses {
    std::string storePage;
    std::string iconImage;

    // The app's own addresses.
    static QZShareAddresses defaults();
    // The addresses shares use now (initially the defaults).
    static QZShareAddresses& current();
};
