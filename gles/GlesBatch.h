// GlesBatch: gathers consecutive triangles that share a texture, a blend mode and a scissor
// box, and draws them with one call.
//
// `setState` flushes what is pending when any of the three changes, so the drawing order of
// the list is kept exactly; `flush` also runs when the indices would pass 16 bits. Vertices
// are in output pixels (y down), texture coordinates 0..1, straight-alpha colours. Blending
// (straight alpha; alpha written as the desktop's renderer writes it):
//   Normal    rgb = src.rgb * src.a + dst.rgb * (1 - src.a), a = src.a + dst.a * (1 - src.a)
//   Additive  rgb = src.rgb * src.a + dst.rgb,                a = dst.a
//   Multiply  rgb = src.rgb * dst.rgb + dst.rgb * (1 - src.a), a = dst.a
//   Screen    rgb = src.rgb * (1 - dst.rgb) + dst.rgb,        a = dst.a
// The vertices live in client memory (GL ES 2 reads them at the draw), so nothing here is a
// GL object and surface loss needs nothing of the batch. Needs a current context to flush.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/scene/DrawList.h"

namespace gles {

// The part of a texture a vertex's primitive may sample (0..1, already inset by half a texel):
// an atlas frame's source rect, so linear filtering at its edge never pulls in a neighbour.
struct TexelBounds {
    float u0, v0, u1, v1;
};
inline constexpr TexelBounds kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

struct GlesVertex {
    float x, y;  // output pixels
    float u, v;  // 0..1
    engine::Color4B color;
    TexelBounds bounds;
};

// A scissor box in output pixels, y down from the top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

class GlesBatch {
public:
    static constexpr std::size_t kMaxVertices = 65535;

    // The output's height (pixels), which turns y-down scissor boxes into GL's y-up ones.
    void begin(int outputHeight);
    void setState(GLuint texture, engine::BlendMode blend, const PixelBox& scissor);
    // Appends vertices and triangles; `indices` count from the first vertex appended here.
    void add(const GlesVertex* vertices, std::size_t vertexCount, const uint16_t* indices,
             std::size_t indexCount);
    // A fan about the first of `vertices`.
    void addFan(const GlesVertex* vertices, std::size_t vertexCount);
    void flush();
    // The context is gone: drops what is pending and the state, without a GL call.
    void forget();
    // Draw calls since `begin`.
    int getDrawCalls() const { return _drawCalls; }

private:
    void applyState() const;

    std::vector<GlesVertex> _vertices;
    std::vector<uint16_t> _indices;
    GLuint _texture = 0;
    engine::BlendMode _blend = engine::BlendMode::Normal;
    PixelBox _scissor;
    int _outputHeight = 0;
    int _drawCalls = 0;
};

}  // namespace gles
