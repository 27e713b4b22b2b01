// ArtSource: reads the drawing sources (assets/src/art/*.art) into one drawing per frame.
//
// A source is a list of lines, blanks between fields, '#' + blank starting a comment:
//   frame <name>                       starts the drawing of a frame (or standalone image)
//   repeat <count> <dx> <dy>           the next shape is drawn <count> times, each <dx>, <dy>
//                                      further on; consecutive repeats multiply (a grid)
//   place <scale> <x> <y> [<deg> [mirror]]  the shapes that follow (to the next place or
//                                      frame) are scaled by <scale> about the frame's corner,
//                                      mirrored left to right if asked, turned <deg> clockwise,
//                                      then moved
//   rect <x> <y> <w> <h> [<radius>]    a rectangle, with rounded corners when radius > 0
//   circle <cx> <cy> <r>
//   ellipse <cx> <cy> <rx> <ry>
//   poly <x>,<y> <x>,<y> <x>,<y> ...   a closed polygon
//   line <x>,<y> <x>,<y> ...           an open line (outline only)
//   star <cx> <cy> <outer> <inner> <tips>
//   path M <x>,<y> L <x>,<y> Q <cx>,<cy> <x>,<y> C <c1> <c2> <x>,<y> Z ...
//   text "<words>" <cx> <cy> <size>    words centred on cx, cy; font=round for the rounded face
// followed by any of these attributes:
//   fill=<paint>  stroke=<paint>  width=<outline width>  shadow=<dx>,<dy>,<blur>,<colour>
//   gloss=<colour>  rotate=<degrees>  font=condensed|round
// where a paint is #rrggbb[aa], linear:<x0>,<y0>,<x1>,<y1>,<colour>,<colour>[,...] or
// radial:<cx>,<cy>,<r>,<colour>,<colour>[,...] (stops spread evenly).
// Every line is checked; the first malformed one fails the whole read with
// "file:line: what is wrong". check() then ties the drawings to the frame manifest: every
// frame whose shape is "art" has exactly one drawing and every drawing names a listed frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/baker/ArtDrawing.h"
#include "tools/baker/FrameManifest.h"
#include "tools/baker/ManifestLine.h"

namespace baker {

class ArtSource {
public:
    // Adds the drawings of `text` (read from `file`); false with `error` set on the first bad
    // line (nothing of that file is kept then).
    bool parse(const std::string& file, const std::string& text, std::string& error);
    // Reads every "*.art" file of `folder`, in name order.
    bool readFolder(const std::string& folder, std::string& error);
    bool check(const FrameManifest& frames, const std::string& framesFile, std::string& error) const;

    // The drawing of a frame or image, or null when it has none.
    const ArtDrawing* find(const std::string& name) const;
    std::size_t size() const { return _drawings.size(); }

private:
    bool parseShape(const ManifestLine& line, ArtShape& shape, std::string& error) const;
    bool parseGeometry(const ManifestLine& line, const std::vector<std::string>& fields, ArtShape& shape,
                       std::string& error) const;
    bool parseAttribute(const ManifestLine& line, const std::string& field, ArtShape& shape,
                        std::string& error) const;

    std::map<std::string, ArtDrawing> _drawings;
};

}  // namespace baker
