// SettingsStore: the persistent key-value settings of the installation.
//
// Every set is written through at once (a set that changes nothing writes nothing). A write
// goes to a temporary file beside the store ("<file>.tmp") that is fsync'd, then renamed over
// the old file, and the folder is fsync'd, so a crash at any moment leaves the old or the new
// content, never a torn file; a temporary file left by a crash is never read.
// A store that cannot be read behaves as empty and the unreadable file is kept aside, renamed
// "<file>.corrupt" (or "<file>.corrupt.N" when that name is taken), never overwritten; if it
// cannot be moved, nothing is saved in this session rather than overwrite it. A failed write
// logs one line and keeps the value in memory; the file keeps its previous content.
// Values are typed (bool, int, float, string); reading a key of another type returns the
// default (a float read accepts any real the file holds). The file is an XML property list,
// by default "settings.plist" in the writable path, opened on first use.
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
    const ValueMap& values() const;
    // How many changes since `openFile` did not reach the file (a failed write, or saving
    // blocked): a program that ends with some says that the player's data was not saved.
    int unsavedChanges() const { return _unsavedChanges; }

private:
    SettingsStore() = default;
    // Opens the default file unless a file is open already.
    void ensureOpen() const;
    void load();
    // Renames the unreadable file aside; blocks saving when it cannot.
    void keepAside(const std::string& reason);
    // Stores `value` under `key` and writes the file when that changed anything.
    void set(const std::string& key, Value value);
    void write();
    // The value under `key` when it has type `type`, else null.
    const Value& typed(const std::string& key, Value::Type type) const;

    bool _opened = false;  // the getters open the default file on first use too
    std::string _path;
    ValueMap _values;
    bool _saveBlocked = false;
    int _unsavedChanges = 0;
};

}  // namespace engine
