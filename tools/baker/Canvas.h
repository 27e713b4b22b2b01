// Canvas: an RGBA pixel buffer, rows from top to bottom, as PNG stores them.
//
// Writes outside the canvas are clipped, so drawing code never has to check bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/baker/FrameEntry.h"

namespace baker {

class Canvas {
public:
    // A fully transparent canvas.
    Canvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    void fillRect(int x, int y, int w, int h, Rgba colour);
    // Copies `source` with its top-left corner at (x, y).
    void blit(const Canvas& source, int x, int y);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace baker
