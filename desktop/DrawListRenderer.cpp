/*
 * Paints a draw list into an SDL renderer, in list order, so later commands cover earlier ones.
 * The frame is cleared, then each visible command has its clip set and goes to the draw method for
 * its kind. Quads and the fills of shapes meet in one polygon routine that maps points to pixels
 * and submits a triangle fan, while triangle commands build their own geometry. The point, vertex
 * and index vectors are scratch space refilled by each draw, so nothing in them may be expected to
 * last. Clip and blend mode are renderer state: code that changes them must leave what the next
 * command expects.
 */
#include "desktop/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/content/FileReading.h"
#include "engine/content/Texture2D.h"
#include "engine/render/CommandLook.h"
#include "engine/render/RadialSweep.h"

namespace desktop {

using engine::AffineTransform;
using engine::Color4B;
using engine::DrawCommand;
using engine::Rect;
using engine::Vec2;

namespace {

SDL_Color sdlColor(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// The corners of `r` clockwise from the top-left.
void appendCorners(const Rect& r, std::vector<Vec2>& points) {
    // The y axis points up here, so the top edge is getMaxY. Neighbours in this order share an
    // edge, which the fan in drawPolygon and the outline in drawShape both need.
    points.insert(points.end(), {{r.getMinX(), r.getMaxY()},
                                 {r.getMaxX(), r.getMaxY()},
                                 {r.getMaxX(), r.getMinY()},
                                 {r.getMinX(), r.getMinY()}});
}

// The mode returned may be one the renderer cannot do, so callers check the result of setting it.
SDL_BlendMode sdlBlendMode(engine::BlendMode mode) {
    switch (mode) {
        case engine::BlendMode::Normal: return SDL_BLENDMODE_BLEND;
        case engine::BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case engine::BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        // SDL has no built-in screen mode, so this case leaves the switch for the composed one:
        // with s and d both 0.5 it gives 0.5 * 0.5 + 0.5 = 0.75.
        case engine::BlendMode::Screen: break;
    }
    // 1 - (1 - d)(1 - s) = s(1 - d) + d; alpha keeps the destination's.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

}  // namespace

// Rounds outwards so that partly covered pixels stay inside: x from 10.4 to 20.2 gives left 10 and
// width 21 - 10 = 11. An inverted rect gets size 0, not a negative one.
SDL_Rect DrawListRenderer::pixelRectOf(const Rect& pixels) {
    const int left = static_cast<int>(std::floor(pixels.getMinX()));
    const int top = static_cast<int>(std::floor(pixels.getMinY()));
    return SDL_Rect{left, top, std::max(0, static_cast<int>(std::ceil(pixels.getMaxX())) - left),
                    std::max(0, static_cast<int>(std::ceil(pixels.getMaxY())) - top)};
}

// The caption font is looked for once, here; a file that appears later is not noticed.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer)
    : _renderer(renderer),
      _textures(renderer),
      _text(renderer),
      _captionFontPresent(engine::isRegularFile(kCaptionFont)) {}

void DrawListRenderer::render(const engine::DrawList& list, const engine::FrameMapping& mapping) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    SDL_RenderClear(_renderer);
    // applyClip reads this for each command, so it must be set before the loop.
    _shown = pixelRectOf(mapping.getShownPixels());
    for (const DrawCommand& command : list.commands()) {
        // Skips the whole command, with a shape's border and caption too, before any clip or
        // texture work.
        if (command.color.a == 0) continue;
        applyClip(command, mapping);
        switch (command.kind) {
            case DrawCommand::Kind::Quad: drawQuad(command, mapping); break;
            case DrawCommand::Kind::Text: drawText(command, mapping); break;
            case DrawCommand::Kind::Shape: drawShape(command, mapping); break;
            case DrawCommand::Kind::Triangles: drawTriangles(list, command, mapping); break;
        }
    }
    // The clip outlives this call; left in place, the last command's rect would also cut whatever
    // is drawn next, such as the overlay.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void DrawListRenderer::applyClip(const DrawCommand& command, const engine::FrameMapping& mapping) {
    // Nothing draws on a letterbox's borders: they are outside the screen the game knows.
    SDL_Rect clip = _shown;
    if (command.clipped) {
        // The command's clip is in design coordinates, so its own transform is not applied to it.
        SDL_Rect own = pixelRectOf(mapping.designToPixelTransform().applyToRect(command.clip));
        // Without an overlap the clip becomes a zero-sized rect. A null one would switch clipping
        // off and show the command everywhere.
        if (!SDL_IntersectRect(&own, &_shown, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    SDL_RenderSetClipRect(_renderer, &clip);
}

void DrawListRenderer::drawQuad(const DrawCommand& command, const engine::FrameMapping& mapping) {
    const Rect& r = command.rect;
    if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
    AffineTransform toPixel = mapping.designToPixelTransform() * command.transform;
    const TextureStore::Entry* image = nullptr;
    if (command.texture) {
        const TextureStore::Entry& entry = _textures.textureFor(command.texture->getPath());
        // When there is no texture `image` stays null and the quad is filled with the command's
        // plain colour, whereas drawTriangles draws nothing in that case.
        if (entry.texture) image = &entry;
    }
    float percent = 0.0f;
    bool clockwise = true;
    // A quad's text is not shown: if it parses as a sweep's caption it gives the percentage and
    // direction, and only that fan of the rect is drawn.
    if (engine::RadialSweep::parseCaption(command.text, percent, clockwise)) {
        drawPolygon(command, engine::RadialSweep::fan(r, percent, clockwise), toPixel, image);
        return;
    }
    _points.clear();
    bool turned = image && command.textureRotated;
    // A turned frame is drawn as four triangles about the centre: SDL's software renderer
    // turns two triangles that form an upright rect into a plain copy, which can flip an
    // image but not turn it.
    if (turned) _points.push_back(Vec2(r.getMidX(), r.getMidY()));
    appendCorners(r, _points);
    // Six points, the centre, four corners and the first corner again, make the fan's four
    // triangles; without the repeat the last side would stay open.
    if (turned) _points.push_back(Vec2(r.getMinX(), r.getMaxY()));  // back to the first corner
    drawPolygon(command, _points, toPixel, image);
}

// Points are in the command's local space, because texelAt needs them before the transform. Each
// must be visible from the first, or the fan's triangles would overlap. `points` may be `_points`
// itself, so that vector must not be touched here.
void DrawListRenderer::drawPolygon(const DrawCommand& command, const std::vector<Vec2>& points,
                                   const AffineTransform& toPixel, const TextureStore::Entry* image) {
    if (points.size() < 3) return;
    _vertices.clear();
    _indices.clear();
    SDL_Color color = sdlColor(command.color);
    for (Vec2 p : points) {
        Vec2 pixel = toPixel.apply(p);
        SDL_FPoint uv{0.0f, 0.0f};
        if (image) {
            Vec2 texel = engine::CommandLook::texelAt(command, p);
            // SDL wants texture coordinates from 0 to 1: texel 64 of a 256 pixel wide image
            // becomes 0.25.
            uv = {texel.x / image->pixels.width, texel.y / image->pixels.height};
        }
        _vertices.push_back(SDL_Vertex{{pixel.x, pixel.y}, color, uv});
    }
    // A fan about the first point (the radial centre, or a quad's first corner).
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        _indices.insert(_indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, image ? image->texture : nullptr, _vertices.data(),
                       static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void DrawListRenderer::drawTriangles(const engine::DrawList& list, const DrawCommand& command,
                                     const engine::FrameMapping& mapping) {
    const std::size_t first = command.firstVertex, count = command.vertexCount;
    // Ranges reaching past the list's vertices or indices drop the command before anything is
    // read.
    if (count == 0 || command.indexCount == 0 || first + count > list.vertices().size() ||
        command.firstIndex + command.indexCount > list.indices().size())
        return;
    const TextureStore::Entry* image = nullptr;
    if (command.texture) {
        const TextureStore::Entry& entry = _textures.textureFor(command.texture->getPath());
        if (!entry.texture) return;  // an image that cannot be decoded: nothing of it shows
        image = &entry;
    }
    // These vertices are already in design space, so unlike a quad's they do not take the
    // command's transform.
    const AffineTransform toPixel = mapping.designToPixelTransform();
    _vertices.clear();
    _indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::DrawVertex& v = list.vertices()[first + i];
        Vec2 pixel = toPixel.apply(v.position);
        SDL_FPoint uv{0.0f, 0.0f};
        if (image) uv = {v.texCoord.x / image->pixels.width, v.texCoord.y / image->pixels.height};
        _vertices.push_back(SDL_Vertex{{pixel.x, pixel.y}, sdlColor(v.color), uv});
    }
    const uint16_t* indices = list.indices().data() + command.firstIndex;
    // Indices count from the command's first vertex. One out of range drops the whole command, and
    // this has to come before the loop below, since appendQuadAsFan looks vertices up unchecked.
    for (uint32_t i = 0; i < command.indexCount; ++i) {
        if (indices[i] >= count) return;
    }
    uint32_t i = 0;
    // Takes six indices at a time, the size of a quad; a remainder is copied as it is. Of 15
    // indices, two groups are tried as quads and the last 3 copied.
    for (; i + 6 <= command.indexCount; i += 6) {
        if (!appendQuadAsFan(indices + i)) _indices.insert(_indices.end(), indices + i, indices + i + 6);
    }
    _indices.insert(_indices.end(), indices + i, indices + command.indexCount);
    SDL_BlendMode blend = sdlBlendMode(command.blend);
    SDL_Texture* texture = image ? image->texture : nullptr;
    // Renderers without custom blending (the software one) take the nearest built-in mode.
    if (texture && SDL_SetTextureBlendMode(texture, blend) != 0)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    // SDL takes the blend mode from the texture when there is one and from the draw state
    // otherwise, hence the two branches.
    if (!texture && SDL_SetRenderDrawBlendMode(_renderer, blend) != 0)
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    // Quads set no blend mode of their own, so one using this texture later would otherwise
    // inherit this command's.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Recognises two triangles indexed as a quad, such as 4 5 6 6 7 4, and appends four about its
// centre instead, for the reason given in drawQuad. On false nothing has been appended, so the
// caller can copy the six indices itself.
bool DrawListRenderer::appendQuadAsFan(const uint16_t* six) {
    const int a = six[0];
    const bool quad = six[1] == a + 1 && six[2] == a + 2 && six[3] == a + 2 && six[4] == a + 3 && six[5] == a;
    if (!quad) return false;
    const SDL_Vertex* v = &_vertices[a];
    // Only a parallelogram (a region's quad) splits the same about its centre.
    constexpr float kSlack = 0.01f;  // pixels
    // In a parallelogram both diagonals share a midpoint, so the sums cancel: corner x of 0, 10,
    // 10, 0 gives 0, while a trapezoid's 0, 10, 8, 2 gives -4 and is refused.
    if (std::fabs(v[0].position.x + v[2].position.x - v[1].position.x - v[3].position.x) > kSlack ||
        std::fabs(v[0].position.y + v[2].position.y - v[1].position.y - v[3].position.y) > kSlack)
        return false;
    SDL_Vertex centre = v[0];
    centre.position = {(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
    centre.tex_coord = {(v[0].tex_coord.x + v[2].tex_coord.x) / 2, (v[0].tex_coord.y + v[2].tex_coord.y) / 2};
    // The centre goes after the existing vertices, so indices already stored stay valid. With a =
    // 4 and c = 12 the triangles are 12 4 5, 12 5 6, 12 6 7 and 12 7 4; the modulo closes the
    // ring.
    const int c = static_cast<int>(_vertices.size());
    _vertices.push_back(centre);  // `v` is not used past this point
    for (int k = 0; k < 4; ++k) _indices.insert(_indices.end(), {c, a + k, a + (k + 1) % 4});
    return true;
}

void DrawListRenderer::drawText(const DrawCommand& command, const engine::FrameMapping& mapping) {
    // No default font steps in: text without a font file draws nothing.
    if (command.text.empty() || command.fontFile.empty()) return;
    _text.drawLine(command.text, command.fontFile, command.fontSize, command.rect,
                   mapping.designToPixelTransform() * command.transform, mapping.getPixelsPerPointY(),
                   command.color);
}

// Fill, border and caption are drawn in that order, so each lies over the one before.
void DrawListRenderer::drawShape(const DrawCommand& command, const engine::FrameMapping& mapping) {
    const Rect& r = command.rect;
    if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
    AffineTransform toPixel = mapping.designToPixelTransform() * command.transform;
    _points.clear();
    appendCorners(r, _points);
    drawPolygon(command, _points, toPixel, nullptr);

    SDL_FPoint outline[5];
    // The fifth point repeats the first to close the outline. `_points` still holds the corners,
    // as drawPolygon only reads them.
    for (int i = 0; i < 5; ++i) {
        Vec2 pixel = toPixel.apply(_points[i % 4]);
        outline[i] = {pixel.x, pixel.y};
    }
    const Color4B& c = command.color;
    const Color4B border = engine::CommandLook::borderOf(c);
    SDL_SetRenderDrawColor(_renderer, border.r, border.g, border.b, border.a);
    SDL_RenderDrawLinesF(_renderer, outline, 5);

    if (!command.text.empty()) {
        // Only the centre goes through the command's transform, so the caption follows a moved or
        // turned shape but stays upright and keeps its size.
        Vec2 centre = command.transform.apply(Vec2(r.getMidX(), r.getMidY()));
        drawCaption(command.text, centre, c, mapping);
    }
}

void DrawListRenderer::drawCaption(const std::string& caption, Vec2 centre, Color4B fill,
                                   const engine::FrameMapping& mapping) {
    if (!_captionFontPresent) return;
    engine::Size size = TextDrawer::measure(caption, kCaptionFont, kCaptionSize);
    // Centres the measured line on the point: a width of 40 about x = 100 starts at 80.
    Rect line(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width, size.height);
    Color4B ink = engine::CommandLook::captionInkOn(fill);
    _text.drawLine(caption, kCaptionFont, kCaptionSize, line, mapping.designToPixelTransform(),
                   mapping.getPixelsPerPointY(), ink);
}

}  // namespace desktop
