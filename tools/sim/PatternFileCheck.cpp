/*
 * Reads a pattern file into lists of slot codes and, the other way, writes one pattern out as a
 * file's text. checkPatternFile walks down from the root: a fault in the outer dictionaries ends
 * the reading, while one in a level, pattern or screen is noted and the walk goes on, so one pass
 * can collect many. What patterns holds is therefore complete only when no fault was added. Both
 * directions go through kSlotNames, so a slot keeps its place in PatternScreen.
 */
#include "tools/sim/PatternFileCheck.h"

#include "engine/content/PlistReader.h"
#include "engine/content/PlistWriter.h"
#include "run/QZGameManager.h"
#include "run/QZPatternFile.h"

namespace sim {

namespace {

std::string where(int level, std::size_t pattern, std::size_t screen) {
    return std::string(kLevelNames[level]) + " pattern " + std::to_string(pattern) + " screen " +
           std::to_string(screen);
}

// A slot that is missing or not a text stays blank in screen; an unknown code is reported but
// still stored.
void checkScreen(const engine::Value& value, const std::string& at, PatternScreen& screen,
                 std::vector<std::string>& faults) {
    if (value.getType() != engine::Value::Type::Map) {
        faults.push_back(at + ": is not a dictionary of slots");
        return;
    }
    const engine::ValueMap& slots = value.asValueMap();
    for (int i = 0; i < 6; ++i) {
        auto slot = slots.find(kSlotNames[i]);
        if (slot == slots.end()) {
            faults.push_back(at + ": slot " + kSlotNames[i] + " is missing");
            continue;
        }
        if (slot->second.getType() != engine::Value::Type::String) {
            faults.push_back(at + ": slot " + kSlotNames[i] + " is not a text");
            continue;
        }
        const std::string code = slot->second.asString();
        // The empty marker is let through before the lookup is asked, as NoObject here means an
        // unknown code.
        if (code != kEmptySlot && QZGameManager::PatternNameStringToEnum(code) == PatternObject::NoObject)
            faults.push_back(at + ": slot " + kSlotNames[i] + " holds '" + code + "', which is no data code");
        screen.slots[i] = code;
    }
    // The loop above looks only for known names, so this one finds the rest. A slot misspelt as
    // TopLft gives two faults: TopLeft is missing, and TopLft is no slot.
    for (const auto& [key, ignored] : slots) {
        bool known = false;
        for (const char* name : kSlotNames) known = known || key == name;
        if (!known) faults.push_back(at + ": '" + key + "' is no slot");
    }
}

}  // namespace

void checkPatternFile(const std::string& path, PatternSet& patterns, std::vector<std::string>& faults) {
    std::string error;
    engine::Value root = engine::PlistReader().readFile(path, &error);
    if (root.isNull()) {
        faults.push_back(path + ": " + (error.empty() ? "cannot be read" : error));
        return;
    }
    if (root.getType() != engine::Value::Type::Map) {
        faults.push_back(path + ": its root is not a dictionary");
        return;
    }
    auto details = root.asValueMap().find(QZPatternFile::kRootKey);
    // The end test comes first, since the iterator must not be read when the key is missing.
    if (details == root.asValueMap().end() || details->second.getType() != engine::Value::Type::Map) {
        faults.push_back(path + ": no \"PatternDetails\" dictionary");
        return;
    }
    const engine::ValueMap& levels = details->second.asValueMap();
    for (int level = 0; level < 3; ++level) {
        auto found = levels.find(kLevelNames[level]);
        if (found == levels.end()) {
            faults.push_back(std::string(kLevelNames[level]) + ": the level is missing");
            continue;
        }
        if (found->second.getType() != engine::Value::Type::Vector || found->second.asValueVector().empty()) {
            faults.push_back(std::string(kLevelNames[level]) +
                             ": the level is not a non-empty list of patterns");
            continue;
        }
        const engine::ValueVector& list = found->second.asValueVector();
        for (std::size_t p = 0; p < list.size(); ++p) {
            const std::string at = std::string(kLevelNames[level]) + " pattern " + std::to_string(p);
            if (list[p].getType() != engine::Value::Type::Vector || list[p].asValueVector().empty()) {
                faults.push_back(at + ": is not a non-empty list of screens");
                // A skipped pattern is not stored, so later ones move down in patterns.levels,
                // while the fault texts keep their positions in the file.
                continue;
            }
            Pattern pattern;
            const engine::ValueVector& screens = list[p].asValueVector();
            for (std::size_t s = 0; s < screens.size(); ++s) {
                PatternScreen screen;
                checkScreen(screens[s], where(level, p, s), screen, faults);
                pattern.push_back(screen);
            }
            patterns.levels[level].push_back(pattern);
        }
    }
}

std::string patternFileWith(const Pattern& pattern) {
    engine::ValueVector screens;
    for (const PatternScreen& screen : pattern) {
        engine::ValueMap slots;
        for (int i = 0; i < 6; ++i) slots[kSlotNames[i]] = engine::Value(screen.slots[i]);
        screens.push_back(engine::Value(slots));
    }
    // Two lists are nested here: the level is a list of one pattern, and that pattern is the list
    // of screens.
    engine::Value level(engine::ValueVector{engine::Value(screens)});
    engine::ValueMap levels;
    // With the same pattern in each level, a run meets it whatever level its score has reached.
    for (const char* name : kLevelNames) levels[name] = level;
    engine::ValueMap root;
    root[QZPatternFile::kRootKey] = engine::Value(levels);
    return engine::PlistWriter::toXml(root);
}

}  // namespace sim
