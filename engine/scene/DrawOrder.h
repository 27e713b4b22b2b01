// DrawOrder: the visible nodes of a tree in the order they are drawn.
//
// Order: by global z-order (lower first), then the tree walk: a node's children with a local
// z-order below 0, the node itself, then its other children (children are kept sorted).
// Invisible nodes and their whole subtrees are left out. A node whose ancestors clip their
// children carries the clip rect (world space) they leave it. The draw list is built from this
// order and touch listeners are asked in its reverse (the topmost node first).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class DrawOrder {
public:
    struct Entry {
        Node* node;               // non-owning: valid while the tree is not changed
        AffineTransform toWorld;  // node space -> world space
        uint8_t opacity;          // displayed opacity
        bool clipped;             // true: only `clip` of the node is drawn and touchable
        Rect clip;                // world space
    };

    // Fills `out` (cleared first) with the visible nodes under and including `root`.
    static void collect(Node* root, std::vector<Entry>& out);

private:
    struct Clip {
        bool active = false;
        Rect rect;
    };
    static void visit(Node* node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                      const Clip& clip, std::vector<Entry>& out);
};

}  // namespace engine
