/*
 * Picks the event lines out of the engine's log by their prefix and stores the rest of each line
 * in two lists, one emptied by take and one kept whole.
 */
#include "tools/driver/SentAnalytics.h"

#include <string_view>
#include <utility>

#include "engine/base/Log.h"

namespace driver {

void SentAnalytics::collect() {
    const std::string_view prefix(kEventLinePrefix);
    for (const engine::LogLine& line : engine::Log::lines()) {
        std::string_view text(line.text);
        if (text.substr(0, prefix.size()) != prefix) continue;
        _events.emplace_back(text.substr(prefix.size()));
        _all.push_back(_events.back());
    }
    // Without this the next collect would add the same events again; lines without the prefix are
    // dropped here too.
    engine::Log::clear();
}

std::vector<std::string> SentAnalytics::take() { return std::exchange(_events, {}); }

}  // namespace driver
