/*
 * Builds the smallest complete pattern file as a tree of engine values and writes it as XML. All
 * three levels share the same content.
 */
#include "tests/support/PatternOverride.h"

#include "engine/base/Value.h"
#include "engine/content/PlistWriter.h"

namespace testsupport {

std::string patternOverrideXml(const std::map<std::string, std::string>& codes) {
    engine::ValueMap slots;
    for (const char* slot :
         {"BottomLeft", "BottomRight", "MiddleLeft", "MiddleRight", "TopLeft", "TopRight"}) {
        auto code = codes.find(slot);
        // A key in `codes` that is none of the six slots is ignored.
        slots[slot] = engine::Value(code == codes.end() ? std::string("NULL") : code->second);
    }
    // From the outside in: a list of patterns, each a list of screens, each a map of slots.
    engine::Value level(engine::ValueVector{engine::Value(engine::ValueVector{engine::Value(slots)})});
    engine::ValueMap details;
    for (const char* levelName : {"Easy", "Medium", "Hard"}) details[levelName] = level;
    engine::ValueMap root;
    root["PatternDetails"] = engine::Value(details);
    return engine::PlistWriter::toXml(root);
}

}  // namespace testsupport
