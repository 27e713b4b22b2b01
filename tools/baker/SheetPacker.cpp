#include "tools/baker/SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace baker {

namespace {

int nextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

}  // namespace

namespace {

// The top edge of the packed area: a run of segments, left to right, covering the width.
struct Segment {
    int x, y, width;
};

// The lowest y at which a rectangle `width` wide can sit with its left edge on segment `first`
// (it rests on the highest segment it spans), or -1 when it runs past the right edge.
int restingHeight(const std::vector<Segment>& skyline, std::size_t first, int width, int textureWidth) {
    const int left = skyline[first].x;
    if (left + width > textureWidth) return -1;
    int y = 0;
    for (std::size_t i = first; i < skyline.size() && skyline[i].x < left + width; ++i)
        y = std::max(y, skyline[i].y);
    return y;
}

// Raises the skyline under a rectangle placed at (x, y) with size (width, height).
void raise(std::vector<Segment>& skyline, int x, int width, int top) {
    std::vector<Segment> next;
    for (const Segment& s : skyline) {
        const int end = s.x + s.width;
        if (end <= x || s.x >= x + width) {
            next.push_back(s);
            continue;
        }
        if (s.x < x) next.push_back({s.x, s.y, x - s.x});
        if (end > x + width) next.push_back({x + width, s.y, end - (x + width)});
    }
    next.push_back({x, top, width});
    std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
    skyline.clear();
    for (const Segment& s : next) {
        if (!skyline.empty() && skyline.back().y == s.y) {
            skyline.back().width += s.width;  // neighbours at one height merge
        } else {
            skyline.push_back(s);
        }
    }
}

}  // namespace

bool SheetPacker::packAtWidth(const std::vector<PackedRect>& sizes, int width,
                              std::vector<PackedRect>& rects) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    rects.assign(sizes.size(), PackedRect{});
    std::vector<Segment> skyline{{0, 0, width}};
    int used = 0;
    for (std::size_t index : order) {
        // Every rectangle takes its padding on its right and lower side; the texture's left and
        // top edges get theirs from the offset below.
        const int w = sizes[index].width + kPadding, h = sizes[index].height + kPadding;
        int bestY = -1, bestX = 0;
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            const int y = restingHeight(skyline, i, w, width - kPadding);
            if (y >= 0 && (bestY < 0 || y + h < bestY + h || (y == bestY && skyline[i].x < bestX))) {
                bestY = y;
                bestX = skyline[i].x;
            }
        }
        if (bestY < 0) return false;
        rects[index] =
            PackedRect{bestX + kPadding, bestY + kPadding, sizes[index].width, sizes[index].height};
        raise(skyline, bestX, w, bestY + h);
        used = std::max(used, bestY + h);
    }
    // Round up to a multiple of four: some texture paths want aligned rows.
    _width = width;
    _height = (used + 2 * kPadding + 3) / 4 * 4;
    return _height <= kMaxTextureSide;
}

bool SheetPacker::pack(const std::vector<PackedRect>& sizes, std::vector<PackedRect>& rects) {
    int widest = 1;
    for (const PackedRect& s : sizes) widest = std::max(widest, s.width + 2 * kPadding);
    // The narrowest power-of-two width whose layout is no taller than it is wide.
    for (int width = nextPowerOfTwo(widest); width <= kMaxTextureSide; width *= 2) {
        if (packAtWidth(sizes, width, rects) && _height <= width) return true;
    }
    return packAtWidth(sizes, kMaxTextureSide, rects);
}

}  // namespace baker
