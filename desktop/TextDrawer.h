// TextDrawer: draws one line of text with FreeType glyphs where the engine's Label put it.
//
// A line arrives as a Label's Text command: a box in node space one line high, its left edge
// at the pen's start and its bottom on the line's descent, plus the font file and size. The
// baseline lies one ascender below the box's top and each glyph advances by the engine's own
// FontFace metrics (kerning included), so the drawn text fills exactly the box the engine
// measured. Glyphs are rasterised at the font size times the window's scale (GlyphCache) and
// their quads go through the command's transform, so rotated and scaled labels turn and
// scale with their node. A font the engine cannot read draws nothing. Main thread only.
#pragma once

#include <string>

#include "desktop/GlyphCache.h"
#include "engine/base/Geometry.h"

struct SDL_Renderer;

namespace desktop {

class TextDrawer {
public:
    // `renderer` is not owned and must outlive the drawer.
    explicit TextDrawer(SDL_Renderer* renderer) : _renderer(renderer), _glyphs(renderer) {}

    // Draws `text` (UTF-8) in the line box `line` (node space); `toPixel` maps node space to
    // renderer pixels and `pixelsPerPoint` is the window's scale (it picks the raster size).
    void drawLine(const std::string& text, const std::string& fontPath, float fontSize,
                  const engine::Rect& line, const engine::AffineTransform& toPixel, float pixelsPerPoint,
                  engine::Color4B color);
    // Width and height of `text` on one line as the engine measures it (zero without the font).
    static engine::Size measure(const std::string& text, const std::string& fontPath, float fontSize);

    GlyphCache& getGlyphCache() { return _glyphs; }

private:
    SDL_Renderer* _renderer;  // non-owning
    GlyphCache _glyphs;
};

}  // namespace desktop
