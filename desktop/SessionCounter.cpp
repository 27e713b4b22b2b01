/*
 * Keeps a launch number in a small text file: one call reads the old number, raises it by one and
 * writes it back before returning it. Reading turns a missing or unusable file into 0, so the
 * result is at least 1. Write failures are logged and do not reach the caller.
 */
#include "desktop/SessionCounter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "desktop";

}  // namespace

SessionCounter::SessionCounter(std::string path) : _path(std::move(path)) {}

int SessionCounter::countLaunch() {
    if (_path.empty()) return 1;
    int count = read();
    // The cap is the largest int, so one more would overflow.
    if (count < kMaxCount) ++count;
    save(count);
    return count;
}

int SessionCounter::read() const {
    std::ifstream in(_path);
    if (!in) return 0;  // the installation's first launch
    std::stringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    int count = 0;
    auto result = std::from_chars(line.data(), line.data() + line.size(), count);
    // The number must fill the whole line: "12x" stops early, "-3" is negative and an oversized
    // value sets ec, so each restarts from 0.
    if (result.ec == std::errc() && result.ptr == line.data() + line.size() && count >= 0) return count;
    engine::Log::write(engine::LogLevel::Warning, kLogTag,
                       "%s holds no count of launches: counting starts again", _path.c_str());
    return 0;
}

void SessionCounter::save(int count) const {
    std::string temporary = _path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << count << '\n';
        // Flushing brings a late write error into the stream state before it is tested.
        out.flush();
        if (!out) {
            engine::Log::write(engine::LogLevel::Error, kLogTag,
                               "cannot write %s: this launch is not counted", temporary.c_str());
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot replace %s: this launch is not counted",
                           _path.c_str());
        std::remove(temporary.c_str());
    }
}

}  // namespace desktop
