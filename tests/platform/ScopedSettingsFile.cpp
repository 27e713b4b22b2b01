#include "tests/platform/ScopedSettingsFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/services/SettingsStore.h"

ScopedSettingsFile::ScopedSettingsFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brontail-platform-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    _folder = pattern;
    engine::SettingsStore::shared().openFile(_folder + "/UserDefault.xml");
}

ScopedSettingsFile::~ScopedSettingsFile() {
    if (_folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}
