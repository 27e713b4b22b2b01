/*
 * Picks the pattern data a run schedules from: a replacement plist in an outside folder when it
 * passes every structure check, otherwise the plist shipped with the game. Both routes parse
 * through readRoot and are judged by faultOf, but with different strictness: one fault rejects the
 * override whole, while the shipped data is kept with a warning. The result also records which
 * source was used.
 */
#include "run/QZPatternFile.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/content/PlistReader.h"
#include "run/QZGameManager.h"

namespace {

#if defined(__ANDROID__)
// The device's external storage, where a tester drops the override.
constexpr const char* kOverrideFolder = "/sdcard/";
#endif
constexpr const char* kOverrideFileName = "PatternDetails.plist";

}  // namespace

std::string QZPatternFile::overridePath() {
#if defined(__ANDROID__)
    return std::string(kOverrideFolder) + kOverrideFileName;
#else
    // The name is appended without a separator, so the folder must already end in a slash.
    return engine::FileUtils::shared().getWritablePath() + kOverrideFileName;
#endif
}

QZPatternFile::Contents QZPatternFile::load() {
    Contents contents;
    std::string path = overridePath();
    // An absent override leads to the shipped file without a log line; a rejected one leaves
    // contents.patternDetails untouched, so nothing of it mixes with the shipped data.
    if (engine::FileUtils::shared().isFileExist(path) && readOverride(path, contents.patternDetails)) {
        contents.loadedFrom = kLoadedOverride;
        return contents;
    }
    contents.patternDetails = readShipped();
    contents.loadedFrom = kLoadedShipped;
    return contents;
}

bool QZPatternFile::readOverride(const std::string& path, engine::ValueMap& patternDetails) {
    engine::ValueMap root;
    std::string fault;
    // The structure is checked only once parsing has succeeded; otherwise fault keeps the reader's
    // message. An empty fault means the override is accepted.
    if (readRoot(path, root, fault)) fault = faultOf(root);
    if (!fault.empty()) {
        engine::Log::write(engine::LogLevel::Warning, QZGameManager::kLogTag,
                           "pattern override %s rejected: %s; using %s", path.c_str(), fault.c_str(),
                           kShippedFile);
        return false;
    }
    patternDetails = std::move(root[kRootKey].asValueMap());
    return true;
}

engine::ValueMap QZPatternFile::readShipped() {
    std::string path = engine::FileUtils::shared().fullPathForFilename(kShippedFile);
    engine::ValueMap root;
    std::string error = path.empty() ? "not found" : "";
    if (path.empty() || !readRoot(path, root, error)) {
        engine::Log::write(engine::LogLevel::Error, QZGameManager::kLogTag,
                           "pattern file %s unusable: %s; no screen gets objects", kShippedFile,
                           error.c_str());
        return {};
    }
    // A structural fault only warns here, because there is no further source to fall back on and
    // the sound levels can still be used.
    if (std::string fault = faultOf(root); !fault.empty())
        engine::Log::write(engine::LogLevel::Warning, QZGameManager::kLogTag,
                           "pattern file %s: %s; such screens stay empty", kShippedFile, fault.c_str());
    return std::move(root[kRootKey].asValueMap());
}

bool QZPatternFile::readRoot(const std::string& fullPath, engine::ValueMap& root, std::string& error) {
    engine::Value value = engine::PlistReader().readFile(fullPath, &error);
    if (value.isNull()) return false;
    if (value.getType() != engine::Value::Type::Map) {
        error = "its root is not a dictionary";
        return false;
    }
    root = std::move(value.asValueMap());
    return true;
}

// Returns the first fault found, or an empty string for none. Only the levels listed in kLevels
// are required; extra ones pass unnoticed.
std::string QZPatternFile::faultOf(const engine::ValueMap& root) {
    auto details = root.find(kRootKey);
    if (details == root.end()) return std::string("no \"") + kRootKey + "\"";
    if (details->second.getType() != engine::Value::Type::Map)
        return std::string("\"") + kRootKey + "\" is not a dictionary";
    const engine::ValueMap& levels = details->second.asValueMap();
    for (const char* level : kLevels) {
        auto patterns = levels.find(level);
        if (patterns == levels.end()) return std::string("no level \"") + level + "\"";
        if (std::string fault = faultOfLevel(level, patterns->second); !fault.empty()) return fault;
    }
    return "";
}

// Patterns are counted from 0 in the text: if the third pattern of "Easy" has no screens, the
// result reads: level "Easy" pattern 2 is empty.
std::string QZPatternFile::faultOfLevel(const char* level, const engine::Value& patterns) {
    std::string name = std::string("level \"") + level + "\"";
    if (patterns.getType() != engine::Value::Type::Vector) return name + " is not a list";
    const engine::ValueVector& list = patterns.asValueVector();
    if (list.empty()) return name + " is empty";
    for (std::size_t index = 0; index < list.size(); ++index) {
        std::string pattern = name + " pattern " + std::to_string(index);
        if (list[index].getType() != engine::Value::Type::Vector) return pattern + " is not a list";
        const engine::ValueVector& screens = list[index].asValueVector();
        if (screens.empty()) return pattern + " is empty";
        // The check stops at the screen's type; its entries are not examined, so a misspelt object
        // code still passes.
        for (const engine::Value& screen : screens)
            if (screen.getType() != engine::Value::Type::Map)
                return pattern + " has a screen that is not a dictionary";
    }
    return "";
}
