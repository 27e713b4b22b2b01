// The main of every test program: silences the log's stderr echo (tests read the recorder)
// and points every writable file at a fresh temporary folder, so no test can touch a real
// installation's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/services/SettingsStore.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::setEchoToStderr(false);

    std::string pattern = (std::filesystem::temp_directory_path() / "brontail-test-XXXXXX").string();
    const char* folder = mkdtemp(pattern.data());
    if (folder == nullptr) return 2;
    engine::FileUtils::shared().setWritablePath(std::string(folder) + "/");
    engine::SettingsStore::shared().openFile(std::string(folder) + "/settings.plist");

    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
