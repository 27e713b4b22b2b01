// Shared helpers of the skeleton runtime tests: fixture paths, a fixture that starts each test
// with an empty log and an empty skeleton cache, and the nodes made from the fixture files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/ui/SkeletonAnimation.h"

namespace skeletontest {

inline std::string dataPath(const std::string& name) {
    return std::string(BRONTAIL_SOURCE_DIR) + "/tests/engine/skeleton/data/" + name;
}

// Lines at `level` or above that mention `needle`.
inline std::size_t linesNaming(const std::string& needle,
                               engine::LogLevel level = engine::LogLevel::Warning) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::lines()) {
        if (line.level >= level && line.text.find(needle) != std::string::npos) ++n;
    }
    return n;
}

class SkeletonTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEchoToStderr(false);
        engine::skeleton::SkeletonDataCache::shared().clear();
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::skeleton::SkeletonDataCache::shared().clear();
        engine::Log::setEchoToStderr(true);
    }
    // A node of `json` over `atlas` (fixture names) at scale 1.
    static engine::SkeletonAnimation* load(const std::string& json,
                                           const std::string& atlas = "older.atlas") {
        return engine::SkeletonAnimation::createWithJsonFile(dataPath(json), dataPath(atlas), 1.0f);
    }
};

}  // namespace skeletontest
