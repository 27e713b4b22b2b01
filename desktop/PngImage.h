// PngImage: an RGBA8 picture read from or written to a PNG file with libpng.
//
// Rows run top-down, four bytes a pixel (red, green, blue, alpha, straight alpha). Reading
// refuses anything that is not a PNG, is damaged, or is larger than kMaxSide on a side (so a
// bad file cannot ask for gigabytes); the reason comes back in `*error` and the image stays
// empty. Writing replaces the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

class PngImage {
public:
    static constexpr int kMaxSide = 8192;  // pixels

    PngImage() = default;
    // A `width` × `height` image filled with `fill`.
    PngImage(int width, int height, engine::Color4B fill = {0, 0, 0, 0});

    // Reads the PNG at `path`; false (and `*error` says why) when it cannot.
    static bool read(const std::string& path, PngImage& image, std::string* error);
    // Writes the image to `path` as an RGBA PNG; false (and `*error`) when it cannot.
    bool write(const std::string& path, std::string* error) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    // The pixel at column `x`, row `y` from the top; must be inside the image.
    engine::Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, engine::Color4B color);
    // The bytes, rows top-down (width × 4 bytes a row).
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t>& bytes() { return _bytes; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace desktop
