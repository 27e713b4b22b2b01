#include "engine/services/SettingsStore.h"

#include <fcntl.h>     // open: the temporary file and the folder to fsync
#include <sys/stat.h>  // lstat: is the store or a kept-aside name there
#include <unistd.h>    // write, fsync, close, unlink

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"

namespace engine {

namespace {

constexpr const char* kDefaultFileName = "settings.plist";
constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kKeptAsideSuffix = ".corrupt";
constexpr int kMaxKeptAsideNames = 1000;

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `bytes` to `path` durably; the name of the failed step otherwise (errno says why).
const char* writeDurably(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + kTemporarySuffix;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "creating the temporary file";
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return written ? "renaming the temporary file" : "writing the temporary file";
    }
    // The rename is durable only once the folder entry is.
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return "opening the folder";
    bool synced = ::fsync(folder) == 0;
    savedErrno = errno;
    ::close(folder);
    errno = savedErrno;
    return synced ? nullptr : "syncing the folder";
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

void SettingsStore::openFile(const std::string& filePath) {
    _opened = true;
    _path = filePath;
    _values.clear();
    _saveBlocked = false;
    load();
}

void SettingsStore::load() {
    if (!exists(_path)) return;  // a fresh installation
    std::string error;
    Value root = PlistReader().readFile(_path, &error);
    if (root.getType() == Value::Type::Map) {
        _values = std::move(root.asValueMap());
        return;
    }
    keepAside(root.isNull() ? error : "root is not a dict");
}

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
    if (_values.erase(key) != 0) write();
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
    write();
}

void SettingsStore::write() {
    if (_saveBlocked) return;  // the unreadable file is still in place: never overwrite it
    if (const char* failedStep = writeDurably(_path, PlistWriter::toXml(_values)))
        Log::error("settings %s not saved: %s failed (%s)", _path.c_str(), failedStep, std::strerror(errno));
}

}  // namespace engine
