/*
 * Keeps typed settings in an in-memory map and saves the whole map to one property list file.
 * Getters and setters open the default file on first use, and getters then read only the map. An
 * effective set or delete goes through changed(), which either writes at once or marks the store
 * as owing a write; flush() settles that debt when the outermost batch ends or before another file
 * is opened. A file that cannot be parsed is renamed out of the way, and if that fails, write()
 * refuses to touch the path.
 */
#include "engine/services/SettingsStore.h"

#include <sys/stat.h>  // lstat: is the store or a kept-aside name there

#include <cerrno>
#include <cstdio>  // rename: the unreadable file is kept aside
#include <cstring>

#include "engine/base/Log.h"
#include "engine/content/DurableFile.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"

namespace engine {

namespace {

constexpr const char* kDefaultFileName = "settings.plist";
constexpr const char* kKeptAsideSuffix = ".corrupt";
constexpr int kMaxKeptAsideNames = 1000;

// lstat does not follow symbolic links, so a dangling link counts as present and its name is not
// taken for a kept-aside file.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore instance;
    return instance;
}

void SettingsStore::ensureOpen() const {
    if (_opened) return;
    // The default file is opened on first use, after the program has chosen its paths. The
    // one store is never a const object, so a const getter may load it.
    const_cast<SettingsStore*>(this)->openFile(FileUtils::shared().getWritablePath() + kDefaultFileName);
}

SettingsStore::WriteBatch::WriteBatch() { ++shared()._batches; }

// Only the drop to zero flushes: with two nested batches the inner end takes the count from 2 to 1
// and writes nothing, the outer takes it to 0 and writes once.
SettingsStore::WriteBatch::~WriteBatch() {
    SettingsStore& store = shared();
    if (--store._batches == 0) store.flush();
}

void SettingsStore::flush() {
    _deferred = false;
    if (!_owed) return;
    _owed = false;
    write();
}

void SettingsStore::changed() {
    if (_batches > 0 || _deferred)
        _owed = true;
    else
        write();
}

void SettingsStore::openFile(const std::string& filePath) {
    // Must come before _path and _values change, because write() uses both: later, the owed values
    // would be lost or go to the wrong file.
    flush();
    _opened = true;
    _path = filePath;
    _values.clear();
    _saveBlocked = false;
    _unsavedChanges = 0;
    load();
}

void SettingsStore::load() {
    // Returning here keeps a missing file apart from an unreadable one; in keepAside its rename
    // would fail and block saving for the session.
    if (!exists(_path)) return;  // a fresh installation
    std::string error;
    Value root = PlistReader().readFile(_path, &error);
    if (root.getType() == Value::Type::Map) {
        _values = std::move(root.asValueMap());
        return;
    }
    keepAside(root.isNull() ? error : "root is not a dict");
}

// Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999". Each name is checked first because
// rename silently replaces an existing file. The first failed rename ends the search, and its
// errno text is taken at once, before another call can change it.
void SettingsStore::keepAside(const std::string& reason) {
    std::string whyNot = "every kept-aside name is taken";
    for (int n = 0; n < kMaxKeptAsideNames; ++n) {
        std::string aside = _path + kKeptAsideSuffix + (n == 0 ? "" : "." + std::to_string(n));
        if (exists(aside)) continue;
        if (::rename(_path.c_str(), aside.c_str()) == 0) {
            Log::error("settings %s unreadable (%s): kept as %s, starting empty", _path.c_str(),
                       reason.c_str(), aside.c_str());
            return;
        }
        whyNot = std::strerror(errno);
        break;
    }
    _saveBlocked = true;
    Log::error("settings %s unreadable (%s) and cannot be moved aside (%s): nothing is saved this session",
               _path.c_str(), reason.c_str(), whyNot.c_str());
}

// The result may refer into _values, so use it before the next change to the store. A stored
// Double satisfies a Float request, but a stored Integer does not: getFloatForKey then returns its
// default.
const Value& SettingsStore::typed(const std::string& key, Value::Type type) const {
    ensureOpen();
    auto found = _values.find(key);
    if (found == _values.end()) return Value::null();
    Value::Type stored = found->second.getType();
    bool real = type == Value::Type::Float && stored == Value::Type::Double;
    return stored == type || real ? found->second : Value::null();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value& value = typed(key, Value::Type::Boolean);
    return value.isNull() ? defaultValue : value.asBool();
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value& value = typed(key, Value::Type::Integer);
    return value.isNull() ? defaultValue : value.asInt();
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value& value = typed(key, Value::Type::Float);
    return value.isNull() ? defaultValue : value.asFloat();
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value& value = typed(key, Value::Type::String);
    return value.isNull() ? defaultValue : value.asString();
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

bool SettingsStore::hasKey(const std::string& key) const {
    ensureOpen();
    return _values.count(key) != 0;
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    ensureOpen();
    if (_values.erase(key) != 0) changed();
}

const ValueMap& SettingsStore::values() const {
    ensureOpen();
    return _values;
}

void SettingsStore::set(const std::string& key, Value value) {
    ensureOpen();
    Value& stored = _values[key];
    if (stored == value) return;
    stored = std::move(value);
    changed();
}

// Each write carries the whole map, so a success also saves values that an earlier failed write
// left only in memory. Blocked calls raise _unsavedChanges but not _writes; five sets in one batch
// count as one.
void SettingsStore::write() {
    if (_saveBlocked) {  // the unreadable file is still in place: never overwrite it
        ++_unsavedChanges;
        return;
    }
    ++_writes;
    if (const char* failedStep = writeFileDurably(_path, PlistWriter::toXml(_values))) {
        ++_unsavedChanges;
        Log::error("settings %s not saved: %s failed (%s)", _path.c_str(), failedStep, std::strerror(errno));
    }
}

}  // namespace engine
