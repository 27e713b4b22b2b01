// ScopedSettingsFile: points the settings store at a fresh file in a temporary folder for the
// life of one test, then removes the folder.
#pragma once

#include <string>

class ScopedSettingsFile {
public:
    ScopedSettingsFile();
    ~ScopedSettingsFile();
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

private:
    std::string _folder;
};
