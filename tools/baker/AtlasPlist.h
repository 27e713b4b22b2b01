// AtlasPlist: the sprite-sheet property list that tells the engine where each frame lies.
//
// Format 2 of the common atlas layout: a "frames" dict (per frame "frame" {{x,y},{w,h}},
// "offset" {0,0}, "rotated" false, "sourceColorRect", "sourceSize" {w,h}; frames are never
// trimmed nor rotated) and a "metadata" dict whose "textureFileName" is the atlas image,
// relative to the property list's folder.
#pragma once

#include <string>
#include <vector>

#include "tools/baker/SheetPacker.h"

namespace baker {

struct AtlasEntry {
    std::string name;
    PackedRect rect;
};

class AtlasPlist {
public:
    static std::string write(const std::vector<AtlasEntry>& entries, const std::string& textureFileName,
                             int textureWidth, int textureHeight);
    // Text made safe for an XML element.
    static std::string escape(const std::string& text);
};

}  // namespace baker
