#include "engine/render/PngImage.h"

#include <png.h>

#include <cassert>
#include <cstring>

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
    image = PngImage();
    std::string file, problem;
    if (!readWholeFile(path, kMaxFileBytes, &file, &problem)) {
        if (error) *error = problem;
        return false;
    }
    return decode(file, image, error);
}

bool PngImage::decode(const std::string& file, PngImage& image, std::string* error) {
    image = PngImage();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        if (error) *error = std::string("not a readable PNG (") + png.message + ")";
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        if (error)
            *error = "image of " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                     " pixels is outside 1.." + std::to_string(kMaxSide) + " a side";
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    PngImage decoded(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, decoded._bytes.data(), 0, nullptr)) {
        if (error) *error = std::string("damaged PNG (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool PngImage::write(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "an empty image has nothing to write";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, _bytes.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot write the PNG (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

Color4B PngImage::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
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
