/*
 * Keeps the pixels in one packed byte vector and loads files in two steps: `read` brings the whole
 * file into memory, then `decode` turns it into pixels.
 */
#include "engine/render/PngImage.h"

#include <cassert>

#include "engine/content/FileReading.h"

namespace engine {

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

PngImage::PngImage(int width, int height, Color4B fill)
    : _width(width), _height(height), _bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel) {
    if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;  // the bytes start as zeros
    for (std::size_t i = 0; i < _bytes.size(); i += kBytesPerPixel) {
        _bytes[i] = fill.r;
        _bytes[i + 1] = fill.g;
        _bytes[i + 2] = fill.b;
        _bytes[i + 3] = fill.a;
    }
}

bool PngImage::read(const std::string& path, PngImage& image, std::string* error) {
    // Cleared first, so a file that cannot be read leaves no earlier picture behind.
    image = PngImage();
    std::string file, problem;
    if (!readWholeFile(path, kMaxFileBytes, &file, &problem)) {
        if (error) *error = problem;
        return false;
    }
    return decode(file, image, error);
}

Color4B PngImage::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    // In an image 5 wide, pixel (2, 1) starts at byte (1 × 5 + 2) × 4 = 28; the cast widens before
    // multiplying, so the product is not computed in int.
    const uint8_t* p = &_bytes[(static_cast<std::size_t>(y) * _width + x) * kBytesPerPixel];
    return {p[0], p[1], p[2], p[3]};
}

void PngImage::setPixel(int x, int y, Color4B color) {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    uint8_t* p = &_bytes[(static_cast<std::size_t>(y) * _width + x) * kBytesPerPixel];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace engine
