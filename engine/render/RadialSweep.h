// RadialSweep: the part of a rectangle a radial progress timer shows, as a triangle fan.
//
// The sweep starts at 12 o'clock and turns `percent` of a full turn, clockwise unless asked
// otherwise, about the rect's centre; it is cut by the rect's border, so the outline runs
// along the border and takes in each corner it passes. The fan's first point is the centre,
// then the border points in sweep order; consecutive border points with the centre make the
// triangles. Node space, y up.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class RadialSweep {
public:
    // The fan of `percent` (clamped to 0..100) of `rect`; empty when nothing shows.
    static std::vector<Vec2> fan(const Rect& rect, float percent, bool clockwise);
    // Reads a radial timer's caption "radial <percent> <cw|ccw>"; false for any other text.
    static bool parseCaption(const std::string& caption, float& percent, bool& clockwise);
};

}  // namespace engine
