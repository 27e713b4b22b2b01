#include "gles/GlesGlyphAtlas.h"

#include <ft2build.h>

#include <algorithm>
#include <vector>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "gles/GlesBatch.h"
#include "gles/GlesTextureStore.h"

namespace gles {

namespace {

constexpr const char* kLogTag = "gles";

uint64_t glyphKey(int pixelSize, char32_t codepoint) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

struct GlesGlyphAtlas::Face {
    FT_Face face = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;

    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlesGlyphAtlas::GlesGlyphAtlas(GlesBatch& batch) : _batch(batch) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "FreeType cannot start: text will not show");
        library = nullptr;
    }
    _library = library;
}

GlesGlyphAtlas::~GlesGlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
    _faces.clear();  // faces before the library that made them
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

void GlesGlyphAtlas::releaseGpuResources() {
    _texture = 0;
    forgetGlyphs();
}

void GlesGlyphAtlas::forgetGlyphs() {
    for (auto& [path, face] : _faces) {
        if (face) face->glyphs.clear();
    }
    _shelfX = _shelfY = _shelfHeight = 0;
}

const GlesGlyphAtlas::Glyph* GlesGlyphAtlas::glyph(const std::string& fontPath, int pixelSize,
                                                   char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    Face* entry = face(fontPath);
    if (!entry) return nullptr;
    uint64_t key = glyphKey(pixelSize, codepoint);
    auto found = entry->glyphs.find(key);
    if (found != entry->glyphs.end()) return &found->second;
    Glyph made = rasterise(*entry, pixelSize, codepoint);
    return &entry->glyphs.emplace(key, made).first->second;
}

GlesGlyphAtlas::Face* GlesGlyphAtlas::face(const std::string& fontPath) {
    auto found = _faces.find(fontPath);
    if (found != _faces.end()) return found->second.get();
    std::unique_ptr<Face> loaded;
    FT_Face face = nullptr;
    if (_library && FT_New_Face(static_cast<FT_Library>(_library), fontPath.c_str(), 0, &face) == 0) {
        loaded = std::make_unique<Face>();
        loaded->face = face;
    } else {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "cannot draw text in the font \"%s\"",
                           fontPath.c_str());
    }
    return _faces.emplace(fontPath, std::move(loaded)).first->second.get();
}

bool GlesGlyphAtlas::place(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kAtlasSide || h > kAtlasSide) return false;
    if (_shelfX + w > kAtlasSide) {  // the next shelf
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > kAtlasSide) return false;
    x = _shelfX + kPadding;
    y = _shelfY + kPadding;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

GlesGlyphAtlas::Glyph GlesGlyphAtlas::rasterise(Face& entry, int pixelSize, char32_t codepoint) {
    FT_Face face = entry.face;
    // Unhinted outlines keep the glyph shapes in proportion with the linear metrics that laid
    // the text out (the desktop's renderer rasterises them the same way).
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return {};
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph glyph;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    if (glyph.width == 0 || glyph.height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;

    if (!_texture) {
        // A cleared atlas: the padding around every glyph must read as transparent.
        std::vector<uint8_t> clear(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4, 0);
        _texture = createRgbaTexture(kAtlasSide, kAtlasSide, clear.data());
        if (!_texture) return glyph;
    }
    int x = 0, y = 0;
    if (!place(glyph.width, glyph.height, x, y)) {
        _batch.flush();  // the pending quads still sample the old content
        forgetGlyphs();
        ++_restarts;
        std::vector<uint8_t> clear(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4, 0);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSide, kAtlasSide, GL_RGBA, GL_UNSIGNED_BYTE,
                        clear.data());
        if (!place(glyph.width, glyph.height, x, y)) return glyph;  // larger than the atlas
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(glyph.width) * glyph.height * 4, 255);
    for (int row = 0; row < glyph.height; ++row) {
        const uint8_t* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < glyph.width; ++column)
            rgba[(static_cast<std::size_t>(row) * glyph.width + column) * 4 + 3] = line[column];
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, glyph.width, glyph.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    constexpr float side = kAtlasSide;
    glyph.u0 = static_cast<float>(x) / side;
    glyph.v0 = static_cast<float>(y) / side;
    glyph.u1 = static_cast<float>(x + glyph.width) / side;
    glyph.v1 = static_cast<float>(y + glyph.height) / side;
    glyph.visible = true;
    return glyph;
}

}  // namespace gles
