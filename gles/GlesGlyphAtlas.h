// GlesGlyphAtlas: glyph images rasterised with FreeType, packed into one atlas texture.
//
// A glyph is rasterised once per (font file, pixel size, character) by engine::GlyphRaster
// (the SDL renderer's rasteriser: white with the coverage in alpha, so the vertex colour tints
// it) and copied into the next free place of a
// kAtlasSide-square texture, row by row (shelves as tall as their tallest glyph, a pixel of
// clear border around each so linear filtering never bleeds a neighbour in). When a glyph no
// longer fits the atlas starts over empty; the batch is flushed first, since the quads it
// holds still point into the old content. Layout never comes from here (the renderer places
// glyphs with the engine's font metrics). Surface loss: `releaseGpuResources` forgets the
// texture and every placed glyph; they are rasterised again on demand. A font file FreeType
// cannot read is logged once and draws nothing. Main thread, current context.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphRaster.h"
#include "gles/GlesBatch.h"

namespace gles {

class GlesBatch;

class GlesGlyphAtlas {
public:
    static constexpr int kAtlasSide = 1024;  // pixels
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    static constexpr int kPadding = 1;  // clear pixels around each glyph

    struct Glyph {
        bool visible = false;  // false for a blank glyph (a space) or one that failed
        int width = 0, height = 0;
        int left = 0;                          // from the pen position to the image's left edge
        int top = 0;                           // from the baseline up to the image's top edge
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its place in the atlas, top-left to bottom-right
        TexelBounds bounds = kWholeTexture;    // the same, inset by half a texel
    };

    // `batch` is flushed before the atlas starts over; not owned, must outlive the atlas.
    explicit GlesGlyphAtlas(GlesBatch& batch) : _batch(batch) {}
    ~GlesGlyphAtlas();
    GlesGlyphAtlas(const GlesGlyphAtlas&) = delete;
    GlesGlyphAtlas& operator=(const GlesGlyphAtlas&) = delete;

    // The glyph (pixel size clamped to kMinPixelSize..kMaxPixelSize); null when the font
    // cannot be read. Valid until the next call.
    const Glyph* glyph(const std::string& fontPath, int pixelSize, char32_t codepoint);
    // The atlas texture (0 before the first visible glyph).
    GLuint getTexture() const { return _texture; }
    // Times the atlas started over because it was full.
    int getRestarts() const { return _restarts; }
    void releaseGpuResources();

private:
    using GlyphMap = std::unordered_map<uint64_t, Glyph>;  // by pixel size and character

    Glyph place(const engine::GlyphRaster::Image& image);
    // Finds room for a `width` × `height` image; false when the atlas is full.
    bool place(int width, int height, int& x, int& y);
    void forgetGlyphs();

    GlesBatch& _batch;  // non-owning
    engine::GlyphRaster _raster;
    std::unordered_map<std::string, GlyphMap> _fonts;
    GLuint _texture = 0;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _restarts = 0;
};

}  // namespace gles
