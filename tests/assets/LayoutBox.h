// LayoutBox: an axis-aligned box in design points, for checking where art lands.
#pragma once

#include <algorithm>
#include <ostream>

#include "engine/base/Geometry.h"

namespace assetstest {

struct LayoutBox {
    float left = 0, right = 0, bottom = 0, top = 0;

    // A box of `size` whose anchor point (ax, ay) sits at (x, y).
    static LayoutBox anchored(float x, float y, engine::Size size, float ax, float ay) {
        return {x - ax * size.width, x + (1 - ax) * size.width, y - ay * size.height,
                y + (1 - ay) * size.height};
    }
    static LayoutBox span(float left, float right) { return {left, right, 0, 1}; }

    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // Strict overlap, as the engine's rectangle intersection test has it.
    bool overlapsX(const LayoutBox& o) const { return left < o.right && o.left < right; }
    bool overlaps(const LayoutBox& o) const { return overlapsX(o) && bottom < o.top && o.bottom < top; }
    bool containsX(const LayoutBox& o) const { return left <= o.left && o.right <= right; }
    bool contains(const LayoutBox& o) const { return containsX(o) && bottom <= o.bottom && o.top <= top; }
};

inline std::ostream& operator<<(std::ostream& out, const LayoutBox& b) {
    return out << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

}  // namespace assetstest
