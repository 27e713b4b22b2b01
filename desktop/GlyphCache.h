// GlyphCache: glyph images rasterised with FreeType, as SDL textures, for drawing text.
//
// A glyph is rasterised once per (font file, pixel size, character): white with the coverage
// in alpha, so the vertex colour tints it. The text drawer picks the pixel size from the font
// size and the window's scale only (not from each label's own scale), which keeps the number
// of sizes small; past kMaxGlyphs the cache starts over rather than growing without bound.
// Layout never comes from here: the drawer places glyphs with the engine's own font metrics,
// so text lands where the engine measured it. Owns its textures and faces; it must go before
// the renderer it was made for. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

class GlyphCache {
public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    static constexpr std::size_t kMaxGlyphs = 4096;

    // One rasterised glyph; sizes in pixels of the size it was rasterised at.
    struct Glyph {
        SDL_Texture* texture = nullptr;  // owned by the cache; null for a blank glyph (a space)
        int width = 0;
        int height = 0;
        int left = 0;  // from the pen position to the image's left edge
        int top = 0;   // from the baseline up to the image's top edge
    };

    // `renderer` is not owned and must outlive the cache.
    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of `codepoint` in the font at `fontPath` at `pixelSize` (clamped to
    // kMinPixelSize..kMaxPixelSize); null when the font cannot be read (logged once per file).
    // The glyph stays valid until the next call (which may start the cache over).
    const Glyph* glyph(const std::string& fontPath, int pixelSize, char32_t codepoint);
    std::size_t getGlyphCount() const { return _glyphCount; }
    void clear();

private:
    using GlyphMap = std::unordered_map<uint64_t, Glyph>;  // by pixel size and character

    Glyph upload(const engine::GlyphRaster::Image& image) const;

    SDL_Renderer* _renderer;  // non-owning
    engine::GlyphRaster _raster;
    std::unordered_map<std::string, GlyphMap> _fonts;
    std::size_t _glyphCount = 0;
};

}  // namespace desktop
