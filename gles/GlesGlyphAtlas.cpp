/*
 * Turns a font path, pixel size and character into a placed, cached glyph. A cache miss in `glyph`
 * rasterises the image, and the two `place` overloads find it a cell and upload it. The shelf
 * cursor and the per-font maps describe the content of a single texture, so `forgetGlyphs` resets
 * them together. Callers read the texture name after asking for a glyph, since that request may
 * create it.
 */
#include "gles/GlesGlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "gles/GlesBatch.h"
#include "gles/GlesTextureStore.h"

namespace gles {

namespace {

// The size fills the upper 32 bits and the character the lower 32, so the pairs cannot collide:
// size 32 with 'A' (65) gives 32 * 2^32 + 65.
uint64_t glyphKey(int pixelSize, char32_t codepoint) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

GlesGlyphAtlas::~GlesGlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// The name is dropped without glDeleteTextures because it died with its context; the restart count
// is kept.
void GlesGlyphAtlas::releaseGpuResources() {
    _texture = 0;
    forgetGlyphs();
}

void GlesGlyphAtlas::forgetGlyphs() {
    _fonts.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
}

const GlesGlyphAtlas::Glyph* GlesGlyphAtlas::glyph(const std::string& fontPath, int pixelSize,
                                                   char32_t codepoint) {
    // Clamping comes before the key is made, so requests for 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (!_raster.hasFont(fontPath)) return nullptr;
    uint64_t key = glyphKey(pixelSize, codepoint);
    auto found = _fonts[fontPath].find(key);
    if (found != _fonts[fontPath].end()) return &found->second;
    engine::GlyphRaster::Image image;
    _raster.rasterise(fontPath, pixelSize, codepoint, image);
    Glyph placed = place(image);  // may start the atlas over, emptying every font's glyphs
    return &_fonts[fontPath].emplace(key, placed).first->second;
}

// Shelf packing: a 10 x 12 image takes a 12 x 14 cell, so in an empty atlas it lands at (1, 1) and
// the next image starts at x = 13. On false, x and y are left unset.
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

GlesGlyphAtlas::Glyph GlesGlyphAtlas::place(const engine::GlyphRaster::Image& image) {
    Glyph glyph;
    glyph.left = image.left;
    glyph.top = image.top;
    glyph.width = image.width;
    glyph.height = image.height;
    // A blank image returns before any texture work, but the caller still caches it, so a space is
    // rasterised once.
    if (image.width == 0 || image.height == 0) return glyph;
    // A cleared atlas: the padding around every glyph must read as transparent.
    auto cleared = [] {
        return std::vector<uint8_t>(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4, 0);
    };
    if (!_texture) {
        _texture = createRgbaTexture(kAtlasSide, kAtlasSide, cleared().data());
        if (!_texture) return glyph;
    }
    int x = 0, y = 0;
    if (!place(image.width, image.height, x, y)) {
        _batch.flush();  // the pending quads still sample the old content
        forgetGlyphs();
        ++_restarts;
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSide, kAtlasSide, GL_RGBA, GL_UNSIGNED_BYTE,
                        cleared().data());
        if (!place(image.width, image.height, x, y)) return glyph;  // larger than the atlas
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    constexpr float side = kAtlasSide;
    glyph.u0 = static_cast<float>(x) / side;
    glyph.v0 = static_cast<float>(y) / side;
    glyph.u1 = static_cast<float>(x + image.width) / side;
    glyph.v1 = static_cast<float>(y + image.height) / side;
    // Half a texel in from the edges: x = 1 and width 10 give 1.5/1024 to 10.5/1024.
    glyph.bounds = TexelBounds{(x + 0.5f) / side, (y + 0.5f) / side, (x + image.width - 0.5f) / side,
                               (y + image.height - 0.5f) / side};
    glyph.visible = true;
    return glyph;
}

}  // namespace gles
