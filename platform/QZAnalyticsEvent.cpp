/*
 * Assembles the attribute string in the constructor and the add overloads, and passes it to the
 * bridge in send. The number overloads turn their value into text and end in the string overload,
 * so they share its separators.
 */
#include "platform/QZAnalyticsEvent.h"

#include "engine/base/Log.h"
#include "platform/JNICommunicator.h"

namespace {

constexpr const char* kDateKey = "Date";
constexpr const char* kTimeKey = "Time";
constexpr const char* kAppVersionKey = "app_version";
constexpr const char* kUserIdKey = "user_id";
constexpr const char* kSessionIdKey = "Session_id";
constexpr char kKeySeparator = ':';
constexpr char kPairSeparator = '=';
constexpr const char* kLogTag = "analytics";

}  // namespace

QZAnalyticsEvent::QZAnalyticsEvent() {
    JNICommunicator* bridge = JNICommunicator::sharedManager();
    // The first pair is written by hand because add puts '=' in front of its pair, which would
    // open the string with a separator.
    _attributes = std::string(kDateKey) + kKeySeparator + bridge->getCurDate();
    add(kTimeKey, bridge->getCurTime());
    add(kAppVersionKey, bridge->getAppVersion());
    add(kUserIdKey, bridge->getUserID());
    add(kSessionIdKey, bridge->getSessionID());
}

QZAnalyticsEvent& QZAnalyticsEvent::add(const char* key, const std::string& value) {
    _attributes.append(1, kPairSeparator).append(key).append(1, kKeySeparator).append(value);
    return *this;
}

// std::to_string writes exactly what "%d", "%ld" and "%f" write.
QZAnalyticsEvent& QZAnalyticsEvent::add(const char* key, int value) {
    return add(key, std::to_string(value));
}

QZAnalyticsEvent& QZAnalyticsEvent::add(const char* key, long value) {
    return add(key, std::to_string(value));
}

QZAnalyticsEvent& QZAnalyticsEvent::add(const char* key, double value) {
    return add(key, std::to_string(value));
}

// Changes nothing in the event. The returned reference is good only while the event lives, so a
// caller using a temporary must copy it.
const std::string& QZAnalyticsEvent::send(const std::string& name) const {
    JNICommunicator::sharedManager()->TDMapLogEvent(name, _attributes);
    engine::Log::write(engine::LogLevel::Debug, kLogTag, "TD EVENTS------> %s", _attributes.c_str());
    return _attributes;
}
