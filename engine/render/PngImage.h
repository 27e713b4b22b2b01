// PngImage: an RGBA8 picture read from or written to a PNG file with libpng, for both
// renderers (the SDL one and the GL ES one the phone runs) and the tests' screenshots.
//
// Rows run top-down, four bytes a pixel (red, green, blue, alpha, straight alpha). The file is
// read whole through the content readers (engine/content/FileReading.h), so a path under an
// installed ContentSource's root (the APK's assets) is read from the source, and decoded from
// memory. Reading refuses a file over kMaxFileBytes, anything that is not a PNG, is damaged,
// or is larger than kMaxSide on a side (so a bad file cannot ask for gigabytes); the reason
// comes back in `*error` and the image stays empty. Writing replaces the file (a file of the
// file system: screenshots and test images, never content).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class PngImage {
public:
    static constexpr int kMaxSide = 8192;                              // pixels
    static constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;  // the PNG file itself

    PngImage() = default;
    // A `width` × `height` image filled with `fill`.
    PngImage(int width, int height, Color4B fill = {0, 0, 0, 0});

    // Reads the PNG at `path`; false (and `*error` says why) when it cannot.
    static bool read(const std::string& path, PngImage& image, std::string* error);
    // Decodes the PNG file held in `file`; false (and `*error`) when it cannot.
    static bool decode(const std::string& file, PngImage& image, std::string* error);
    // Writes the image to `path` as an RGBA PNG; false (and `*error`) when it cannot.
    bool write(const std::string& path, std::string* error) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    // The pixel at column `x`, row `y` from the top; must be inside the image.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    // The bytes, rows top-down (width × 4 bytes a row).
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t>& bytes() { return _bytes; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
