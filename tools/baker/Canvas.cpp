/*
 * Pixels live in one packed byte vector, four bytes each in r, g, b, a order with no gap between
 * rows, so pixel (x, y) starts at byte (y * width + x) * 4. Each access is checked or cut to the
 * canvas before that offset is formed. Writes replace all four channels and never blend.
 */
#include "tools/baker/Canvas.h"

#include <algorithm>
#include <cstring>

namespace baker {

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::setPixel(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    // With x = -3 and w = 5 on a canvas 10 wide, columns 0 and 1 are filled.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + w), y1 = std::min(_height, y + h);
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        std::uint8_t* p = &_pixels[(static_cast<std::size_t>(row) * _width + x0) * 4];
        for (int col = x0; col < x1; ++col, p += 4) {
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
    }
}

void Canvas::blit(const Canvas& source, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + source._width), y1 = std::min(_height, y + source._height);
    // Without this test a negative x1 - x0 would turn into a huge memcpy length; an empty row
    // range just skips the loop.
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        // Cut-off columns are skipped in the source too: x = -3 starts reading at source column 3.
        const std::uint8_t* from =
            &source._pixels[(static_cast<std::size_t>(row - y) * source._width + (x0 - x)) * 4];
        std::uint8_t* to = &_pixels[(static_cast<std::size_t>(row) * _width + x0) * 4];
        std::memcpy(to, from, static_cast<std::size_t>(x1 - x0) * 4);
    }
}

}  // namespace baker
