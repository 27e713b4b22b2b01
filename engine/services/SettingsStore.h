// SettingsStore: the persistent key-value settings of the installation.
//
// Every set is written through at once. A write goes to a temporary file that is flushed and
// fsync'd, then renamed over the old file, so a crash at any moment leaves the old or the new
// content, never a torn file. A store that cannot be read behaves as empty and the unreadable
// file is kept aside (renamed with a ".corrupt" suffix), never silently overwritten.
// Values are typed (bool, int, float, string); reading a key of another type returns the
// default. The file is an XML property list in the writable path.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class SettingsStore {
public:
    static SettingsStore& shared();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);

    // Points the store at `filePath` and loads it (tests use a temporary folder).
    void openFile(const std::string& filePath);
    const std::string& getFilePath() const { return _path; }
    // Every stored value, for the headless driver's dump.
    const ValueMap& values() const { return _values; }

private:
    SettingsStore();
    void ensureOpen() const;
    void write();

    std::string _path;
    ValueMap _values;
};

}  // namespace engine
