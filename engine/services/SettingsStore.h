// SettingsStore: the persistent key-value settings of the installation.
//
// A set is written through at once (a set that changes nothing writes nothing), except inside
// a write batch: then the file is written once, when the outermost batch ends, if anything
// changed. The director makes each frame a batch, and the launch defers its sets to the end
// of the first frame, so a frame's sets cost one write at its end, none comes before the first
// frame, and a kill loses at most the frame in progress; what happens
// between frames (a platform's callback while the app is in the background, a script's set)
// is written at once. A write goes to a temporary file beside the store ("<file>.tmp") that is fsync'd, then
// renamed over the old file, and the folder is fsync'd, so a crash at any moment leaves the old or the new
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

    // While one lives, sets are written when the outermost batch ends (once, if anything
    // changed) rather than each at once. Batches nest.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };
    // Holds what is stored from now on back to the end of the next batch to end: the launch's
    // sets go out with the first frame's. `flush` writes them at once.
    void deferToNextBatch() { _deferred = true; }
    // Writes what a running batch or a deferral holds back, if anything changed.
    void flush();
    // Writes of the file (tried, failed ones too) since the process started.
    long writeCount() const { return _writes; }

    // Points the store at `filePath` and loads it (tests use a temporary folder); what the
    // previous file was owed is written to it first.
    void openFile(const std::string& filePath);
    const std::string& getFilePath() const { return _path; }
    // Every stored value, for the headless driver's dump.
    const ValueMap& values() const;
    // How many writes since `openFile` did not reach the file (a failed write, or saving
    // blocked): a program that ends with some says that the player's data was not saved.
    int unsavedChanges() const { return _unsavedChanges; }

private:
    SettingsStore() = default;
    // Opens the default file unless a file is open already.
    void ensureOpen() const;
    void load();
    // Renames the unreadable file aside; blocks saving when it cannot.
    void keepAside(const std::string& reason);
    // Stores `value` under `key` and writes the file (now or at the batch's end) when that
    // changed anything.
    void set(const std::string& key, Value value);
    void changed();
    void write();
    // The value under `key` when it has type `type`, else null.
    const Value& typed(const std::string& key, Value::Type type) const;

    bool _opened = false;  // the getters open the default file on first use too
    std::string _path;
    ValueMap _values;
    bool _saveBlocked = false;
    int _unsavedChanges = 0;
    int _batches = 0;        // write batches running
    bool _owed = false;      // a change a batch holds back
    bool _deferred = false;  // held back to the next batch's end
    long _writes = 0;
};

}  // namespace engine
