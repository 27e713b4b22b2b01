// The PNG codec of the native builds: libpng's simplified API.
#include <png.h>

#include <cstring>
#include <string>

#include "engine/render/PngImage.h"

namespace engine {

// Works in two stages: the header is parsed first, so the size can be checked before any pixel
// memory is allocated, and the pixels are decoded after. `file` must stay unchanged until then, as
// libpng reads from its bytes.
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
        // A begun read holds libpng state until it is finished, so leaving early has to free it.
        png_image_free(&png);
        return false;
    }
    // Asks libpng to convert whatever the file stores, palette or grey included, to four bytes a
    // pixel.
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
    // The zeros ask for no 8-bit conversion and for a row stride worked out from the width, which
    // fits the tightly packed bytes.
    if (!png_image_write_to_file(&png, path.c_str(), 0, _bytes.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot write the PNG (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace engine
