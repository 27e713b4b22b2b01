/*
 * Rasterises a glyph the first time it is asked for, uploads it as a texture and hands out the
 * stored entry from then on. Entries sit in one map per font path, keyed by size and character.
 * clear() releases every texture, both when the cache is full and on destruction.
 */
#include "desktop/GlyphCache.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

namespace {

uint64_t glyphKey(int pixelSize, char32_t codepoint) {
    // Size 2 with character 65 gives 0x200000041; the character fills at most the low 32 bits, so
    // two pairs never share a key.
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer) : _renderer(renderer) {}

GlyphCache::~GlyphCache() { clear(); }

void GlyphCache::clear() {
    for (auto& [path, glyphs] : _fonts) {
        for (auto& [key, glyph] : glyphs) {
            if (glyph.texture) SDL_DestroyTexture(glyph.texture);
        }
    }
    _fonts.clear();
    _glyphCount = 0;
}

const GlyphCache::Glyph* GlyphCache::glyph(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    // Clamped before the key is built, so requests for 300 and 256 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Checked before the lookup, so the entry returned below is never the one being cleared; at
    // the cap even a cached glyph is rasterised again.
    if (_glyphCount >= kMaxGlyphs) clear();
    if (!_raster.hasFont(fontPath)) return nullptr;
    GlyphMap& glyphs = _fonts[fontPath];
    uint64_t key = glyphKey(pixelSize, codepoint);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return &found->second;
    engine::GlyphRaster::Image image;
    _raster.rasterise(fontPath, pixelSize, codepoint, image);
    ++_glyphCount;
    return &glyphs.emplace(key, upload(image)).first->second;
}

GlyphCache::Glyph GlyphCache::upload(const engine::GlyphRaster::Image& image) const {
    Glyph glyph;
    glyph.left = image.left;
    glyph.top = image.top;
    glyph.width = image.width;
    glyph.height = image.height;
    if (image.width == 0 || image.height == 0) return glyph;
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        // The metrics are kept without a texture, and glyph() stores that result, so the upload is
        // not tried again until the cache is cleared.
        return glyph;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    glyph.texture = texture;
    return glyph;
}

}  // namespace desktop
