/*
 * Picks the analytics event for a menu tap by testing and clearing one stored flag in
 * takeFirstTap().
 */
#include "menus/QZMenuTapEvents.h"

#include "app/QZSettingsCatalogue.h"
#include "platform/QZAnalyticsEvents.h"

bool QZMenuTapEvents::takeFirstTap() {
    if (!settings::First_Homescreen.get()) return false;
    // Cleared before the caller sends anything, so the next call, from whichever scene, already
    // gets false.
    settings::First_Homescreen.set(false);
    return true;
}

void QZMenuTapEvents::sendTap(const std::string& action, const std::string& subAction) {
    if (takeFirstTap())
        QZAnalyticsEvents::sendFirstHomescreen(action, subAction);
    else
        QZAnalyticsEvents::sendHomescreen(action, subAction);
}

void QZMenuTapEvents::sendFirstStoreTap(const std::string& subAction) {
    if (takeFirstTap()) QZAnalyticsEvents::sendFirstHomescreen(kStoreAction, subAction);
}
