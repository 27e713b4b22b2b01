// DrawListRenderer: draws the director's DrawList with an SDL_Renderer.
//
// Each frame clears the output to kClearColor, then draws the commands in list order (the
// list is already in drawing order) through the FrameMapping, so design points land where the
// design resolution puts them and the NO_BORDER crop falls outside the window:
// - Quad with a texture: the source rect of the texture's pixels (TextureStore) over the
//   destination rect through the command's transform, as two triangles tinted by the colour
//   (its alpha is the displayed opacity). A frame stored rotated in its atlas is turned back
//   upright. A radial progress timer's quad (caption "radial ...") draws only its swept part.
// - Quad without a texture, or whose image cannot be decoded: a flat rect of the colour.
// - Text: the line through TextDrawer, in the command's colour and transform.
// - Shape: a flat placeholder of the colour with a darker border and its caption written
//   across its centre, upright and at kCaptionSize points whatever the node's scale.
// - Triangles: the command's vertices from the list's pools (world space, texture pixels,
//   per-vertex tint), textured by its image (none: flat colours), blended by its mode:
//   normal (source over), additive, multiply, screen; a renderer without custom blending
//   draws screen as additive. An image that cannot be decoded draws nothing.
// Everything is blended with straight alpha and cut to the design area's shown part, so a
// letterbox's borders stay clear. Main thread only.
#pragma once

#include <SDL_rect.h>

#include <vector>

#include "desktop/TextDrawer.h"
#include "desktop/TextureStore.h"
#include "engine/render/CommandLook.h"
#include "engine/render/FrameMapping.h"
#include "engine/scene/DrawList.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace desktop {

class DrawListRenderer {
public:
    static constexpr engine::Color4B kClearColor{0, 0, 0, 255};
    static constexpr float kCaptionSize = engine::CommandLook::kCaptionSize;
    // The font of the placeholder captions; without it they are not written.
    static constexpr const char* kCaptionFont = engine::CommandLook::kCaptionFont;

    // `renderer` is not owned and must outlive this object.
    explicit DrawListRenderer(SDL_Renderer* renderer);

    // Clears the output and draws `list`.
    void render(const engine::DrawList& list, const engine::FrameMapping& mapping);

    TextureStore& getTextureStore() { return _textures; }
    TextDrawer& getTextDrawer() { return _text; }

private:
    // The whole pixels covering `pixels`.
    static SDL_Rect pixelRectOf(const engine::Rect& pixels);
    // Limits drawing to the command's clip rect within the shown part of the design area.
    void applyClip(const engine::DrawCommand& command, const engine::FrameMapping& mapping);
    void drawQuad(const engine::DrawCommand& command, const engine::FrameMapping& mapping);
    void drawText(const engine::DrawCommand& command, const engine::FrameMapping& mapping);
    void drawTriangles(const engine::DrawList& list, const engine::DrawCommand& command,
                       const engine::FrameMapping& mapping);
    // Appends the six indices as four triangles about the quad's centre when they are a
    // region's quad (a, a+1, a+2, a+2, a+3, a over a parallelogram): SDL's software renderer
    // turns two triangles that form an upright rect into a plain copy, which cannot turn a
    // region stored rotated. False (nothing appended) otherwise.
    bool appendQuadAsFan(const uint16_t* six);
    void drawShape(const engine::DrawCommand& command, const engine::FrameMapping& mapping);
    void drawCaption(const std::string& caption, engine::Vec2 centre, engine::Color4B fill,
                     const engine::FrameMapping& mapping);
    // Draws the triangle fan of `points` about the first one (node space), textured by `image`
    // (null: flat colour).
    void drawPolygon(const engine::DrawCommand& command, const std::vector<engine::Vec2>& points,
                     const engine::AffineTransform& toPixel, const TextureStore::Entry* image);

    SDL_Renderer* _renderer;  // non-owning
    SDL_Rect _shown{};        // the frame's pixels showing the design area, this frame
    TextureStore _textures;
    TextDrawer _text;
    bool _captionFontPresent = false;
    std::vector<engine::Vec2> _points;  // reused each draw
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace desktop
