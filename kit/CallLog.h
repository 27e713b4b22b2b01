// CallLog: every call made to the kit, in order, for tests and the headless driver.
//
// The desktop/test kit talks to no service; what it was asked to do is what there is to check.
// Each entry names the call ("facebook.login", "facebook.dialog", "share.init", ...) and a
// detail text (the share fields, the result delivered). Main thread only.
#pragma once

#include <string>
#include <vector>

namespace kit {

struct KitCall {
    std::string name;
    std::string detail;
};

class CallLog {
public:
    // Appends one entry.
    static void record(const std::string& name, const std::string& detail = {});
    static const std::vector<KitCall>& entries();
    // Number of entries called `name`.
    static std::size_t count(const std::string& name);
    // The last entry called `name`, or null.
    static const KitCall* last(const std::string& name);
    static void clear();
};

}  // namespace kit
