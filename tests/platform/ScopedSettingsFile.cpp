/*
 * Opens the shared store on UserDefault.xml once the folder member exists.
 */
#include "tests/platform/ScopedSettingsFile.h"

#include "engine/services/SettingsStore.h"

ScopedSettingsFile::ScopedSettingsFile() {
    engine::SettingsStore::shared().openFile(_folder.file("UserDefault.xml"));
}
