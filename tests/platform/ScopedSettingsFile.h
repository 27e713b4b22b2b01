// ScopedSettingsFile: points the settings store at a fresh file in a temporary folder for the
// life of one test; the folder goes with it.
#pragma once

#include "tests/support/TempDir.h"

class ScopedSettingsFile {
public:
    ScopedSettingsFile();

private:
    testsupport::TempDir _folder;
};
