/*
 * Makes textures from a file's path and the size found in its PNG header; no pixel data is decoded
 * here. Both file calls go through readPngSize, which checks the signature and the first chunk
 * before it trusts the dimensions. One overload hands the reason for a failure back to the caller,
 * the other logs it. A texture can also be made from a name and a size without touching a file.
 */
#include "engine/content/Texture2D.h"

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/content/FileReading.h"

namespace engine {

namespace {

// A PNG starts with the 8-byte signature, then the IHDR chunk: length 13, type, width, height.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 8 bytes of signature, then 4 each for chunk length, type, width and height: 8 + 16 = 24.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::uint32_t kIhdrLength = 13;
constexpr std::uint32_t kMaxDimension = 0x7FFFFFFFu;  // the format's own limit

std::uint32_t bigEndian32(const unsigned char* bytes) {
    // Each byte is widened before its shift, so a high first byte cannot overflow a signed int.
    // The bytes 00 00 01 00 give 256 on any machine.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The first kHeaderBytes of the file, through the content readers.
bool readHeader(const std::string& path, unsigned char (&header)[kHeaderBytes], std::string* error) {
    std::string head;
    if (!readFileHead(path, kHeaderBytes, &head, error) || head.size() != kHeaderBytes) return false;
    std::memcpy(header, head.data(), kHeaderBytes);
    return true;
}

bool readPngSize(const std::string& path, Size* size, std::string* error) {
    unsigned char header[kHeaderBytes];
    // Cleared first, so that text found after a failure must come from the file reader; an empty
    // error then gets the general message.
    error->clear();
    // The order matters: header is filled only when readHeader succeeds, and the comparison is
    // skipped otherwise.
    if (!readHeader(path, header, error) || std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0) {
        if (error->empty()) *error = "not a PNG file";
        return false;
    }
    // Offsets count from the file's start: length at 8, type at 12, width at 16, height at 20.
    std::uint32_t width = bigEndian32(header + 16), height = bigEndian32(header + 20);
    if (bigEndian32(header + 8) != kIhdrLength || std::memcmp(header + 12, "IHDR", 4) != 0 || width == 0 ||
        height == 0 || width > kMaxDimension || height > kMaxDimension) {
        *error = "PNG header is damaged";
        return false;
    }
    *size = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string error;
    Texture2D* texture = createWithFile(fullPath, &error);
    if (!texture) Log::error("image %s: %s", fullPath.c_str(), error.c_str());
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath, std::string* error) {
    Size size;
    if (!readPngSize(fullPath, &size, error)) return nullptr;
    auto* texture = new Texture2D(fullPath, size);
    texture->autorelease();
    return texture;
}

// The name and size are taken as given, with no check on either.
Texture2D* Texture2D::createWithSize(const std::string& name, Size pixels) {
    auto* texture = new Texture2D(name, pixels);
    texture->autorelease();
    return texture;
}

}  // namespace engine
