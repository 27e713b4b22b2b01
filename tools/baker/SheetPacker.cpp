#include "tools/baker/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace baker {

namespace {

int nextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

}  // namespace

bool SheetPacker::pack(const std::vector<PackedRect>& sizes, std::vector<PackedRect>& rects) {
    rects.assign(sizes.size(), PackedRect{});
    double area = 0.0;
    int widest = 1;
    for (const PackedRect& s : sizes) {
        area += static_cast<double>(s.width + kPadding) * (s.height + kPadding);
        widest = std::max(widest, s.width + 2 * kPadding);
    }
    _width = nextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(area) * 1.1)));
    if (_width > kMaxTextureSide) return false;

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    int x = kPadding, y = kPadding, rowHeight = 0;
    for (std::size_t index : order) {
        const PackedRect& s = sizes[index];
        if (x + s.width + kPadding > _width) {
            y += rowHeight + kPadding;
            x = kPadding;
            rowHeight = 0;
        }
        rects[index] = PackedRect{x, y, s.width, s.height};
        x += s.width + kPadding;
        rowHeight = std::max(rowHeight, s.height);
    }
    _height = y + rowHeight + kPadding;
    // Round up to a multiple of four: some texture paths want aligned rows.
    _height = (_height + 3) / 4 * 4;
    return _height <= kMaxTextureSide;
}

}  // namespace baker
