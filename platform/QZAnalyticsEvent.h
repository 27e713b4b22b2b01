// QZAnalyticsEvent: one analytics event's attribute string, built pair by pair, then sent.
//
// The string is a sequence of "key:value" pairs joined by "=". It always opens with the five
// head pairs, read from the bridge when the event is made:
//     Date:<date>=Time:<time>=app_version:<version>=user_id:<user>=Session_id:<session>
// and each `add` appends "=key:value". Values go in as they are, with no quoting or escaping:
// a value may be empty (a getter without an answer), "NULL", a single blank, or hold '=' or
// ':'. Numbers are written in decimal: int as "%d", long as "%ld", double (the game speed) as
// "%f". Main thread only.
#pragma once

#include <string>

class QZAnalyticsEvent {
public:
    // Starts the attribute string with the five head pairs.
    QZAnalyticsEvent();

    QZAnalyticsEvent& add(const char* key, const std::string& value);
    QZAnalyticsEvent& add(const char* key, int value);     // "%d"
    QZAnalyticsEvent& add(const char* key, long value);    // "%ld"
    QZAnalyticsEvent& add(const char* key, double value);  // "%f"

    const std::string& attributes() const { return _attributes; }
    // Hands the event to the bridge's TDMapLogEvent, writes "TD EVENTS------> <attributes>"
    // to the log and returns the attributes.
    const std::string& send(const std::string& name) const;

private:
    std::string _attributes;
};
