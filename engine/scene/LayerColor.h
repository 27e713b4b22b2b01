// LayerColor: a layer that draws one flat rectangle of its colour over its content size.
//
// The colour is the node's colour; its alpha is the node's opacity (so fades work on it).
// Created as large as the visible area, like any layer. Draws one Quad command without a
// texture.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);

    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

protected:
    LayerColor() = default;
};

}  // namespace engine
