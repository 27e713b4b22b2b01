// SentAnalytics: the analytics events the game has sent, as the driver's state line lists them.
//
// The game hands every event to the Java side, which the headless driver does not have; what
// stays visible is the diagnostic line each event writes with its attribute string. `collect`
// moves those lines out of the engine's log recorder and then empties the recorder, so it must
// run often enough that the recorder's limit is never reached between two calls: the session
// collects after every frame and every command. Nothing else in the driver reads the recorder.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace driver {

class SentAnalytics {
public:
    // The log line of a sent event: this prefix, then the event's attribute string.
    static constexpr const char* kEventLinePrefix = "TD EVENTS------> ";

    // Takes the events logged since the last call and empties the log's recorder.
    void collect();
    // The attribute strings collected since the last take, oldest first; the list is emptied.
    std::vector<std::string> take();
    // Every attribute string collected since the launch, oldest first (take does not empty it).
    const std::vector<std::string>& allSinceLaunch() const { return _all; }

private:
    std::vector<std::string> _events;
    std::vector<std::string> _all;
};

}  // namespace driver
