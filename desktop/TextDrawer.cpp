#include "desktop/TextDrawer.h"

#include <SDL.h>

#include <cmath>

#include "engine/ui/FontCache.h"

namespace desktop {

using engine::AffineTransform;
using engine::Vec2;

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Byte length of the UTF-8 sequence that `lead` starts (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Decodes UTF-8 the way the engine's Label does: a malformed sequence reads as one
// replacement character for its first byte, so both count the same characters.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = sequenceLength(lead);
        bool valid = lead < 0x80 || (length > 1 && i + length <= text.size());
        char32_t codepoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3Fu);
        }
        out.push_back(valid ? codepoint : kReplacement);
        i += valid ? length : 1;
    }
    return out;
}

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
    float pointsPerPixel = fontSize / static_cast<float>(pixelSize);
    float baseline = line.getMaxY() - face->ascender(fontSize);
    float pen = line.getMinX();
    SDL_Color tint{color.r, color.g, color.b, color.a};
    static const int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

    char32_t previous = 0;
    for (char32_t codepoint : decodeUtf8(text)) {
        float advance = face->advance(0, codepoint, fontSize);
        pen += face->advance(previous, codepoint, fontSize) - advance;  // the kerning with the previous
        previous = codepoint;
        const GlyphCache::Glyph* glyph = _glyphs.glyph(fontPath, pixelSize, codepoint);
        if (glyph && glyph->texture) {
            float left = pen + static_cast<float>(glyph->left) * pointsPerPixel;
            float top = baseline + static_cast<float>(glyph->top) * pointsPerPixel;
            float right = left + static_cast<float>(glyph->width) * pointsPerPixel;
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
    return {width, face->lineHeight(fontSize)};
}

}  // namespace desktop
