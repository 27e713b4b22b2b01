/*
 * Builds the outline of a pie-shaped part of a rectangle, fanning out from its centre, and parses
 * the caption that describes such a sweep. The percentage becomes an angle clockwise from up, the
 * angles needed are projected onto the border, and a counter-clockwise sweep is mirrored at the
 * end.
 */
#include "engine/render/RadialSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr float kFullTurn = 2.0f * 3.14159265358979323846f;
constexpr float kFullPercent = 100.0f;

// Where the ray from the centre at `angle` (clockwise from up) leaves a box of half-size `half`.
Vec2 borderPoint(Vec2 centre, Vec2 half, float angle) {
    Vec2 direction(std::sin(angle), std::cos(angle));
    // A direction almost parallel to a pair of sides never reaches them, so that distance is
    // infinite and the other one wins.
    float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : INFINITY;
    float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : INFINITY;
    return centre + direction * std::min(tx, ty);
}

}  // namespace

std::vector<Vec2> RadialSweep::fan(const Rect& rect, float percent, bool clockwise) {
    float sweep = std::clamp(percent, 0.0f, kFullPercent) / kFullPercent * kFullTurn;
    if (sweep <= 0.0f || rect.size.width <= 0.0f || rect.size.height <= 0.0f) return {};
    Vec2 centre(rect.getMidX(), rect.getMidY());
    Vec2 half(rect.size.width * 0.5f, rect.size.height * 0.5f);
    float corner = std::atan2(half.x, half.y);  // the top-right corner's angle
    const float corners[] = {corner, kFullTurn * 0.5f - corner, kFullTurn * 0.5f + corner,
                             kFullTurn - corner};

    std::vector<Vec2> points{centre, borderPoint(centre, half, 0.0f)};
    // For a square the corners lie at 45°, 135°, 225° and 315°, so 30% (108°) adds only the first
    // and gives four points; 100% adds all four and gives seven, the last back at the top middle.
    for (float angle : corners) {
        if (angle < sweep) points.push_back(borderPoint(centre, half, angle));
    }
    points.push_back(borderPoint(centre, half, sweep));
    // Counter-clockwise is the clockwise sweep mirrored about the vertical through the centre.
    if (!clockwise) {
        for (Vec2& p : points) p.x = 2.0f * centre.x - p.x;
    }
    return points;
}

bool RadialSweep::parseCaption(const std::string& caption, float& percent, bool& clockwise) {
    char direction[4] = {};
    int consumed = 0;
    // %n is not counted in the result, hence 2; its value rejects trailing text, as in "radial 40
    // ccwx", where it is 13 of 14.
    if (std::sscanf(caption.c_str(), "radial %f %3s%n", &percent, direction, &consumed) != 2 ||
        static_cast<std::size_t>(consumed) != caption.size()) {
        return false;
    }
    if (std::strcmp(direction, "cw") == 0) {
        clockwise = true;
    } else if (std::strcmp(direction, "ccw") == 0) {
        clockwise = false;
    } else {
        return false;
    }
    // %f also accepts "nan" and "inf"; a finite value out of range passes, and `fan` clamps it.
    return std::isfinite(percent);
}

}  // namespace engine
