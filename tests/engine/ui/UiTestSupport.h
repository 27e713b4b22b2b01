// Shared helpers of the UI node tests: fixture paths and a fixture that starts each test with
// an empty log and drains the autorelease pool afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace uitest {

inline std::string dataPath(const std::string& name) {
    return std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/ui/data/" + name;
}

inline const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Number of error lines that mention `needle`.
inline std::size_t errorLinesNaming(const std::string& needle) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::lines()) {
        if (line.level == engine::LogLevel::Error && line.text.find(needle) != std::string::npos) ++n;
    }
    return n;
}

class UiTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::clear(); }
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

}  // namespace uitest
