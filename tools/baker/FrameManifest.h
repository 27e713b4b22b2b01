// FrameManifest: the readable list of every frame and image the baker draws.
//
// One frame a line:   <sheet> <name> <width> <height> <colour> <shape> [<caption> [<place>]]
//   sheet    a sprite sheet's property-list path ending in ".plist", or "image" for a
//            standalone image file whose path is <name>
//   width, height   design points, 1 to kMaxSide
//   colour   #rrggbb or #rrggbbaa
//   shape    rect panel round ellipse ring heart triangle diamond none (placeholder art), or
//            art: painted from its drawing in the art sources (ArtSource), without a caption
//   caption  short text drawn on the art (quoted when it has blanks); place: middle top bottom
// Every line is checked before anything is written: a malformed line, a duplicate name in a
// sheet, a caption the built-in font cannot draw or that does not fit makes the whole manifest
// fail with "file:line: what is wrong".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/baker/FrameEntry.h"
#include "tools/baker/ManifestLine.h"

namespace baker {

class FrameManifest {
public:
    static constexpr int kMaxSide = 2048;

    // Parses `text` (read from `file`); false with `error` set on the first bad line.
    bool parse(const std::string& file, const std::string& text, std::string& error);

    const std::vector<FrameEntry>& frames() const { return _frames; }
    // The frames of each sheet, by sheet path, in manifest order.
    std::map<std::string, std::vector<FrameEntry>> framesBySheet() const;
    std::vector<FrameEntry> standaloneImages() const;

private:
    bool parseLine(const ManifestLine& line, FrameEntry& spec, std::string& error) const;

    std::vector<FrameEntry> _frames;
};

}  // namespace baker
