// SpriteFrameCache: frames of the loaded atlas property lists, by name.
//
// An atlas property list has a "frames" dict (per frame: "frame" rect string, "offset" point
// string, "rotated" bool, "sourceSize" size string; the older "x"/"y"/"width"/"height" keys are
// read too) and a "metadata" dict whose "textureFileName" names the atlas image, relative to
// the property list's folder. Adding a sheet that is already loaded changes nothing. A sheet is
// checked whole before anything is added: a malformed entry, a missing or unusable texture or a
// frame outside its texture adds no frame at all. When two sheets name the same frame, the
// later one wins and owns it.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/content/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads every frame of the atlas property list `plistFile`; false (and one log line
    // naming the file) when the file or its texture is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    // Removes the frames that `plistFile` added.
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame called `name`, or null (no log line: callers that need it log).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAllSpriteFrames();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::unordered_set<std::string>> _framesBySheet;
};

}  // namespace engine
