// GlesRenderer: draws the director's DrawList with OpenGL ES 2.0, the renderer a phone runs.
//
// It draws what the desktop's SDL renderer draws, the same way, so the two images of a frame
// match (a test compares them): each frame clears the output to kClearColor, then draws the
// commands in list order, every one cut to the design area's shown part and to its own clip
// rect (a scissor box):
// - Quad with a texture: the source rect of the texture's pixels over the destination rect
//   through the command's transform, tinted by the colour; a frame stored rotated in its
//   atlas (a quarter turn clockwise) is turned back upright; sampling keeps to the frame's own
//   texels (half a texel in from its source rect), so an atlas neighbour never bleeds in. A radial progress
//   timer's quad (caption "radial <percent> <cw|ccw>") draws only its swept part (engine/render/RadialSweep).
// - Quad without a texture, or whose image cannot be decoded: a flat rect of the colour.
// - Text: FreeType glyphs from the glyph atlas, laid out with the engine's font metrics (the
//   baseline one ascender below the line box's top, kerning included), rasterised at the font
//   size times the frame's pixels per point.
// - Shape: a flat placeholder of the colour with a one-pixel darker border and its caption
//   written across its centre, upright and at kCaptionSize points (engine::CommandLook).
// - Triangles: the list's pooled vertices (world space, texture pixels, per-vertex tint),
//   textured (none: flat colours) and blended by the command's mode (GlesBatch has the
//   equations); a texture that cannot be decoded draws nothing.
// Consecutive commands with the same texture, blend and clip share one draw call.
// Surface loss: call `releaseGpuResources` when the context is gone (Android's surface was
// destroyed); every GL object is forgotten and made again on the next `render`, textures
// re-decoded and re-uploaded lazily. The GL state it sets (blending, scissor, the program,
// attribute arrays) is its own: the caller owns the context and nothing else draws into it.
// Main thread; a current GL ES 2 context for every call but `releaseGpuResources`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/CommandLook.h"
#include "engine/scene/DrawList.h"
#include "gles/GlesBatch.h"
#include "gles/GlesFrame.h"
#include "gles/GlesGlyphAtlas.h"
#include "gles/GlesProgram.h"
#include "gles/GlesTextureStore.h"

namespace gles {

class GlesRenderer {
public:
    static constexpr engine::Color4B kClearColor{0, 0, 0, 255};
    static constexpr float kCaptionSize = engine::CommandLook::kCaptionSize;
    // The font of the placeholder captions; without it they are not written.
    static constexpr const char* kCaptionFont = engine::CommandLook::kCaptionFont;

    GlesRenderer();

    // Clears the output and draws `list`; false when the shader program cannot be built.
    bool render(const engine::DrawList& list, const GlesFrame& frame);
    // The context is lost: forget every GL object (made again by the next render).
    void releaseGpuResources();
    // The output's pixels, rows top-down, RGBA (after `render`, before the buffers swap).
    static std::vector<uint8_t> readPixels(int width, int height);

    GlesTextureStore& getTextureStore() { return _textures; }
    GlesGlyphAtlas& getGlyphAtlas() { return _glyphs; }
    // Draw calls of the last frame.
    int getDrawCalls() const { return _batch.getDrawCalls(); }

private:
    void setState(const engine::DrawCommand& command, GLuint texture, engine::BlendMode blend);
    void drawQuad(const engine::DrawCommand& command);
    void drawText(const engine::DrawCommand& command);
    void drawShape(const engine::DrawCommand& command);
    void drawTriangles(const engine::DrawList& list, const engine::DrawCommand& command);
    void drawLine(const std::string& text, const std::string& fontFile, float fontSize,
                  const engine::Rect& line, const engine::AffineTransform& toPixel, engine::Color4B color,
                  const PixelBox& scissor);
    // A fan of `points` (node space) about the first, textured by `image` (null: flat colour).
    void drawFan(const engine::DrawCommand& command, const std::vector<engine::Vec2>& points,
                 const engine::AffineTransform& toPixel, const GlesTextureStore::Entry* image);
    // The scissor box of `command` (the shown part, cut to its clip when it has one).
    PixelBox scissorOf(const engine::DrawCommand& command) const;

    GlesProgram _program;
    GlesTextureStore _textures;
    GlesBatch _batch;
    GlesGlyphAtlas _glyphs;
    GlesFrame _frame;
    PixelBox _shown;
    bool _captionFontPresent = false;
    std::vector<engine::Vec2> _points;  // reused each draw
    std::vector<GlesVertex> _vertices;
};

}  // namespace gles
