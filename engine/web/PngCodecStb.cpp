// The PNG codec of the web build, where libpng has no WebAssembly build: stb_image decodes and
// stb_image_write encodes (Debian's libstb-dev). The limits and the errors are the native
// codec's: a file too large a side is refused before its pixels are decoded.
#include <cstring>
#include <string>

#include "engine/render/PngImage.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

constexpr int kChannels = 4;

}  // namespace

bool PngImage::decode(const std::string& file, PngImage& image, std::string* error) {
    image = PngImage();
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(file.size());
    int width = 0, height = 0, channels = 0;
    if (file.size() > kMaxFileBytes || !stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        if (error) *error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        if (error)
            *error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels is outside 1.." + std::to_string(kMaxSide) + " a side";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, kChannels);
    if (pixels == nullptr) {
        if (error) *error = std::string("damaged PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    PngImage decoded(width, height);
    std::memcpy(decoded._bytes.data(), pixels, decoded._bytes.size());
    stbi_image_free(pixels);
    image = std::move(decoded);
    return true;
}

bool PngImage::write(const std::string& path, std::string* error) const {
    if (isEmpty()) {
        if (error) *error = "an empty image has nothing to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), _width, _height, kChannels, _bytes.data(), _width * kChannels)) {
        if (error) *error = "cannot write the PNG";
        return false;
    }
    return true;
}

}  // namespace engine
