// SheetPacker: places rectangles on one atlas texture, in rows ("shelves").
//
// Frames are sorted tallest first and laid left to right; a frame that does not fit the row
// starts a new one. A gap of kPadding pixels separates frames so filtering never bleeds one
// into its neighbour. The texture's width is a power of two wide enough for the widest frame
// and roughly square overall; its height is what the rows need. Deterministic: the same
// sizes always give the same layout.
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
    int _width = 0;
    int _height = 0;
};

}  // namespace baker
