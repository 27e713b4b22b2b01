// SheetPacker: places rectangles on one atlas texture.
//
// Frames are sorted tallest first; each goes where its top edge ends lowest on the packed
// area's upper outline (a "skyline"), leftmost on a tie. A gap of kPadding pixels separates frames so
// filtering never bleeds one into its neighbour. The texture's width is the narrowest power of two whose
// layout is no taller than it is wide; its height is what the rows need. Deterministic: the same sizes always
// give the same layout.
#pragma once

#include <vector>

namespace baker {

struct PackedRect {
    int x = 0, y = 0;  // top-left corner in texture pixels
    int width = 0, height = 0;
};

class SheetPacker {
public:
    static constexpr int kPadding = 2;
    static constexpr int kMaxTextureSide = 4096;

    // Packs sizes given as {width, height}; `rects` gets one entry per input, same order.
    // False when a frame cannot fit a kMaxTextureSide texture.
    bool pack(const std::vector<PackedRect>& sizes, std::vector<PackedRect>& rects);

    int textureWidth() const { return _width; }
    int textureHeight() const { return _height; }

private:
    bool packAtWidth(const std::vector<PackedRect>& sizes, int width, std::vector<PackedRect>& rects);

    int _width = 0;
    int _height = 0;
};

}  // namespace baker
