/*
 * Loads PNG files into GL textures on first request and keeps the result by path. `textureFor`
 * calls `upload` on a miss, which decodes the file and passes its pixels to `createRgbaTexture`,
 * the function the glyph atlas uses too. Failures come back as an entry with texture 0, which
 * callers must check before drawing.
 */
#include "gles/GlesTextureStore.h"

#include "engine/base/Log.h"
#include "engine/render/PngImage.h"

namespace gles {

namespace {

constexpr const char* kLogTag = "gles";

}  // namespace

// Returns 0 on failure and leaves the new texture bound on success, so a caller's earlier binding
// is lost.
GLuint createRgbaTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Empties older errors first, so that the check after the upload reports on that upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

const GlesTextureStore::Entry& GlesTextureStore::textureFor(const std::string& fullPath) {
    auto found = _entries.find(fullPath);
    if (found != _entries.end()) return found->second;
    ++_decodes;
    // A failed result is stored as well, so a bad file is decoded and logged once, until the
    // entries are cleared.
    return _entries.emplace(fullPath, upload(fullPath)).first->second;
}

GLuint GlesTextureStore::white() {
    static constexpr unsigned char kWhite[] = {255, 255, 255, 255};
    if (!_white) _white = createRgbaTexture(1, 1, kWhite);
    return _white;
}

// Deletes the textures, so their context must be current; `releaseGpuResources` alone only forgets
// the names.
void GlesTextureStore::clear() {
    for (auto& [path, entry] : _entries) {
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    }
    if (_white) glDeleteTextures(1, &_white);
    releaseGpuResources();
}

void GlesTextureStore::releaseGpuResources() {
    _entries.clear();
    _white = 0;
}

GlesTextureStore::Entry GlesTextureStore::upload(const std::string& fullPath) const {
    engine::PngImage image;
    std::string error;
    // An empty path is refused before any read and gets its own message.
    if (fullPath.empty() || !engine::PngImage::read(fullPath, image, &error)) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot draw the image \"%s\": %s",
                           fullPath.c_str(), fullPath.empty() ? "the texture has no file" : error.c_str());
        return {};
    }
    GLuint texture = createRgbaTexture(image.getWidth(), image.getHeight(), image.bytes().data());
    if (!texture) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot upload the image \"%s\" (%dx%d)",
                           fullPath.c_str(), image.getWidth(), image.getHeight());
        return {};
    }
    return {texture,
            engine::Size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()))};
}

}  // namespace gles
