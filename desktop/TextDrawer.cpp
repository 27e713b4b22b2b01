/*
 * Lays text out along a pen that moves right in node space and draws each glyph as a textured
 * quad. Positions come from the font's metrics at the exact font size, bitmaps from the glyph
 * cache at a whole pixel size. measure adds up the same advances without drawing.
 */
#include "desktop/TextDrawer.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/ui/FontCache.h"

namespace desktop {

using engine::AffineTransform;
using engine::decodeUtf8;
using engine::Vec2;

namespace {

SDL_Vertex vertex(const AffineTransform& toPixel, Vec2 point, SDL_Color color, float u, float v) {
    Vec2 pixel = toPixel.apply(point);
    return SDL_Vertex{{pixel.x, pixel.y}, color, {u, v}};
}

}  // namespace

void TextDrawer::drawLine(const std::string& text, const std::string& fontPath, float fontSize,
                          const engine::Rect& line, const AffineTransform& toPixel, float pixelsPerPoint,
                          engine::Color4B color) {
    engine::FontFace* face = engine::FontCache::shared().face(fontPath);
    if (!face || fontSize <= 0.0f || color.a == 0) return;
    int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerPoint));
    pixelSize = std::max(GlyphCache::kMinPixelSize, std::min(pixelSize, GlyphCache::kMaxPixelSize));
    // Taken from the clamped size, so clamping changes the sharpness but not the drawn size. 16
    // points at scale 1.5 raster at 24 pixels, each 2/3 of a point.
    float pointsPerPixel = fontSize / static_cast<float>(pixelSize);
    float baseline = line.getMaxY() - face->ascender(fontSize);
    float pen = line.getMinX();
    SDL_Color tint{color.r, color.g, color.b, color.a};
    static const int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

    char32_t previous = 0;
    for (char32_t codepoint : decodeUtf8(text)) {
        float advance = face->advance(0, codepoint, fontSize);
        // If the advance is 10 alone and 9 after the previous character, the pen moves back 1
        // before drawing and on 10 afterwards, a net 9 as in measure.
        pen += face->advance(previous, codepoint, fontSize) - advance;  // the kerning with the previous
        previous = codepoint;
        const GlyphCache::Glyph* glyph = _glyphs.glyph(fontPath, pixelSize, codepoint);
        // A glyph without a texture draws nothing but still moves the pen.
        if (glyph && glyph->texture) {
            float left = pen + static_cast<float>(glyph->left) * pointsPerPixel;
            float top = baseline + static_cast<float>(glyph->top) * pointsPerPixel;
            float right = left + static_cast<float>(glyph->width) * pointsPerPixel;
            // Node space has y pointing up, so the bottom is top minus height, while texture v
            // runs from 0 at the top to 1 at the bottom.
            float bottom = top - static_cast<float>(glyph->height) * pointsPerPixel;
            SDL_Vertex corners[] = {vertex(toPixel, {left, top}, tint, 0.0f, 0.0f),
                                    vertex(toPixel, {right, top}, tint, 1.0f, 0.0f),
                                    vertex(toPixel, {right, bottom}, tint, 1.0f, 1.0f),
                                    vertex(toPixel, {left, bottom}, tint, 0.0f, 1.0f)};
            SDL_RenderGeometry(_renderer, glyph->texture, corners, 4, kQuadIndices, 6);
        }
        pen += advance;
    }
}

engine::Size TextDrawer::measure(const std::string& text, const std::string& fontPath, float fontSize) {
    engine::FontFace* face = engine::FontCache::shared().face(fontPath);
    if (!face) return {};
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t codepoint : decodeUtf8(text)) {
        width += face->advance(previous, codepoint, fontSize);
        previous = codepoint;
    }
    // The height does not depend on the text: an empty string is 0 wide and one line high.
    return {width, face->lineHeight(fontSize)};
}

}  // namespace desktop
