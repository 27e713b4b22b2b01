// DrawList: what one frame asks a backend to draw, in drawing order.
//
// The director walks the running scene (global z-order first, then the tree walk: children
// below local z-order 0, the node, the others) and every visible node appends its commands.
// The headless backend ignores the list or hands it to tests; the desktop backend renders it.
// Nodes describe themselves here and never call a graphics API.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

struct DrawCommand {
    enum class Kind {
        Quad,   // a rectangle of a texture (or a flat colour when `texture` is null)
        Text,   // a label's text with its font
        Shape,  // a flat placeholder shape (skeletons, particles)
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
};

class DrawList {
public:
    void clear() { _commands.clear(); }
    void add(DrawCommand command) { _commands.push_back(std::move(command)); }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    // Clips every command from index `first` on to `clip` (world space).
    void clipFrom(std::size_t first, const Rect& clip) {
        for (std::size_t i = first; i < _commands.size(); ++i) {
            _commands[i].clipped = true;
            _commands[i].clip = clip;
        }
    }

private:
    std::vector<DrawCommand> _commands;
};

}  // namespace engine
