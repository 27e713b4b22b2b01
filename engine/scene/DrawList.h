// DrawList: what one frame asks a backend to draw, in drawing order.
//
// The director walks the running scene (global z-order first, then the tree walk: children
// below local z-order 0, the node, the others) and every visible node appends its commands.
// The headless backend ignores the list or hands it to tests; the desktop backend renders it.
// Nodes describe themselves here and never call a graphics API.
//
// Textured triangles (skeletons, and any node that wants arbitrary geometry) keep their
// vertices and indices in two pools owned by the list, so a steady frame reuses the pools'
// capacity and allocates nothing; a Triangles command names its ranges in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// How a command's pixels combine with what is already drawn (premultiplied alpha is not used:
// colours are straight, as the texture files store them).
enum class BlendMode {
    Normal,    // source over
    Additive,  // source x alpha added
    Multiply,  // destination x source
    Screen,    // 1 - (1 - destination)(1 - source)
};

// One vertex of a Triangles command: already in world space, with its texture coordinate in
// texture pixels (0..width, 0..height from the image's top-left) and its own tint.
struct DrawVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

struct DrawCommand {
    enum class Kind {
        Quad,       // a rectangle of a texture (or a flat colour when `texture` is null)
        Text,       // a label's text with its font
        Shape,      // a flat placeholder shape (skeletons, particles)
        Triangles,  // indexed textured triangles from the list's pools (see DrawVertex)
    };
    Kind kind = Kind::Quad;
    AffineTransform transform;  // node space -> world space
    Rect rect;                  // destination rect in node space
    const Texture2D* texture = nullptr;
    Rect textureRect;  // source rect in texture pixels
    bool textureRotated = false;
    Color4B color;     // tint, with the displayed opacity in `a`
    std::string text;  // Text: the string; Shape: a short caption
    std::string fontFile;
    float fontSize = 0.0f;
    float globalZOrder = 0.0f;
    bool clipped = false;  // true: draw only inside `clip`
    Rect clip;             // world space, from the clipping ancestors
    BlendMode blend = BlendMode::Normal;
    // Triangles: ranges in the list's pools; indices count from `firstVertex`.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void clear() {
        _commands.clear();
        _vertices.clear();
        _indices.clear();
    }
    void add(DrawCommand command) { _commands.push_back(std::move(command)); }
    const std::vector<DrawCommand>& commands() const { return _commands; }

    // Appends a Triangles command over `vertices` (world space) and `indices` (each < the
    // vertex count, three per triangle). The command's other fields come from `base`.
    void addTriangles(DrawCommand base, const DrawVertex* vertices, uint32_t vertexCount,
                      const uint16_t* indices, uint32_t indexCount) {
        base.kind = DrawCommand::Kind::Triangles;
        base.firstVertex = static_cast<uint32_t>(_vertices.size());
        base.vertexCount = vertexCount;
        base.firstIndex = static_cast<uint32_t>(_indices.size());
        base.indexCount = indexCount;
        _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
        _indices.insert(_indices.end(), indices, indices + indexCount);
        _commands.push_back(std::move(base));
    }
    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    const std::vector<uint16_t>& indices() const { return _indices; }
    // Clips every command from index `first` on to `clip` (world space).
    void clipFrom(std::size_t first, const Rect& clip) {
        for (std::size_t i = first; i < _commands.size(); ++i) {
            _commands[i].clipped = true;
            _commands[i].clip = clip;
        }
    }

private:
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
