// Texture2D: an image file known to the engine by its full path and pixel size.
//
// Headless, a texture holds no pixels: only what layout needs (the size read from the PNG
// header). The desktop backend uploads the pixels on first draw, keyed by the path.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Reads the size of the PNG at `fullPath` (signature and IHDR chunk); null (and one log
    // line naming the file) when it is missing or not a PNG.
    static Texture2D* createWithFile(const std::string& fullPath);
    // The same without the log line: `*error` says what was wrong.
    static Texture2D* createWithFile(const std::string& fullPath, std::string* error);
    // A texture of a known size that has no file (solid-colour placeholders, tests).
    static Texture2D* createWithSize(const std::string& name, Size pixels);

    const std::string& getPath() const { return _path; }
    // Size in pixels (equal to points: content scale is applied by the director).
    Size getContentSize() const { return _size; }
    float getPixelsWide() const { return _size.width; }
    float getPixelsHigh() const { return _size.height; }

private:
    Texture2D(std::string path, Size size) : _path(std::move(path)), _size(size) {}

    std::string _path;
    Size _size;
};

}  // namespace engine
