// BuiltAssetsTest: a fixture that points the engine's file utilities at the built assets
// folder, with the search paths the game sets ("IPAD" first, then the root).
//
// The folder is BRONTAIL_ASSETS (set by ctest) or <build>/assets. Each test starts and ends
// with an empty frame cache and log, so what one test loads cannot answer for another.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"

namespace assetstest {

class BuiltAssetsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole file under the assets folder (found through the search paths); "" if missing.
    static std::string readAsset(const std::string& name);
    // Loads the four sprite sheets the game uses.
    static void loadAllSheets();
    // The untrimmed size of a loaded frame; a zero size (and a test failure) when it is missing.
    static engine::Size frameSize(const std::string& name);
};

}  // namespace assetstest
