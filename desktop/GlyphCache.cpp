#include "desktop/GlyphCache.h"

#include <SDL.h>
#include <ft2build.h>

#include <algorithm>
#include <vector>
#include FT_FREETYPE_H

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr const char* kLogTag = "desktop";

uint64_t glyphKey(int pixelSize, char32_t codepoint) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

struct GlyphCache::Face {
    FT_Face face = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs;

    ~Face() {
        for (auto& [key, glyph] : glyphs) {
            if (glyph.texture) SDL_DestroyTexture(glyph.texture);
        }
        if (face) FT_Done_Face(face);
    }
};

GlyphCache::GlyphCache(SDL_Renderer* renderer) : _renderer(renderer) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        engine::Log::write(engine::LogLevel::Error, kLogTag, "FreeType cannot start: text will not show");
        library = nullptr;
    }
    _library = library;
}

GlyphCache::~GlyphCache() {
    _faces.clear();  // faces before the library that made them
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

void GlyphCache::clear() {
    _faces.clear();
    _glyphCount = 0;
}

const GlyphCache::Glyph* GlyphCache::glyph(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (_glyphCount >= kMaxGlyphs) clear();
    Face* entry = face(fontPath);
    if (!entry) return nullptr;
    uint64_t key = glyphKey(pixelSize, codepoint);
    auto found = entry->glyphs.find(key);
    if (found != entry->glyphs.end()) return &found->second;
    ++_glyphCount;
    return &entry->glyphs.emplace(key, rasterise(*entry, pixelSize, codepoint)).first->second;
}

GlyphCache::Face* GlyphCache::face(const std::string& fontPath) {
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

GlyphCache::Glyph GlyphCache::rasterise(Face& entry, int pixelSize, char32_t codepoint) const {
    FT_Face face = entry.face;
    // Unhinted outlines keep the glyph shapes in proportion with the linear metrics that laid
    // the text out.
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

    std::vector<uint8_t> rgba(static_cast<std::size_t>(glyph.width) * glyph.height * 4, 255);
    for (int y = 0; y < glyph.height; ++y) {
        const uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x)
            rgba[(static_cast<std::size_t>(y) * glyph.width + x) * 4 + 3] = row[x];
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             glyph.width, glyph.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba.data(), glyph.width * 4) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return glyph;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    glyph.texture = texture;
    return glyph;
}

}  // namespace desktop
