#include "platform/QZShareAddresses.h"

#include <algorithm>

#include "platform/JavaPackage.h"

namespace {

constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
// FIXME: the studio's published icon address; this placeholder host is reserved, not live.
constexpr const char* kIconImage = "https://brontail.example/images/brontail-icon-512.png";

// The Android application id: the Java package with dots, "com.brontail.game".
std::string applicationId() {
    std::string id = JavaPackage::path();
    std::replace(id.begin(), id.end(), '/', '.');
    return id;
}

}  // namespace

QZShareAddresses QZShareAddresses::defaults() { return {kStorePagePrefix + applicationId(), kIconImage}; }

QZShareAddresses& QZShareAddresses::current() {
    static QZShareAddresses addresses = defaults();
    return addresses;
}
