// Layer: a node as large as the visible area, the usual base of a screen's content.
//
// Anchor (0,0): its position is its bottom-left corner, and scaling or rotating it turns about
// that corner unless the game sets another anchor.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    // Takes the visible size as content size.
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
