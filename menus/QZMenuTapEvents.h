// QZMenuTapEvents: the menu taps the analytics count, shared by home, shop and settings.
//
// The first such tap of the installation, in any of the three scenes, goes out as
// "First_Homescreen" and clears the stored "First_Homescreen"; later home and settings taps go
// out as "Homescreen", later shop taps not at all (the home scene is where they are counted).
// Main thread only.
#pragma once

#include <string>

class QZMenuTapEvents {
public:
    // Home and settings: "First_Homescreen" the first time, "Homescreen" afterwards.
    static void sendTap(const std::string& action, const std::string& subAction);
    // Shop: "First_Homescreen" the first time, nothing afterwards. Every shop tap shares the
    // action "Tap_Store"; what was tapped is the sub-action.
    static void sendFirstStoreTap(const std::string& subAction);

    static constexpr const char* kStoreAction = "Tap_Store";

private:
    // True (and the flag cleared) when this is the installation's first tap.
    static bool takeFirstTap();
};
