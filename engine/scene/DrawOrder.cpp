/*
 * Flattens a node tree into a list of entries in drawing order. collect first gathers the
 * transform, opacity and clip that the root inherits from its ancestors, visit then carries them
 * down the tree and appends the visible nodes, and a final sort applies the global z-order. Each
 * entry holds its own world transform, opacity and clip, so sorting cannot separate a node from
 * them.
 */
#include "engine/scene/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void DrawOrder::collect(Node* root, std::vector<Entry>& out) {
    out.clear();
    if (!root) return;
    AffineTransform parentToWorld;
    uint8_t parentOpacity = 255;
    if (Node* parent = root->getParent()) {
        for (Node* ancestor = parent; ancestor; ancestor = ancestor->getParent()) {
            const Vec2& shift = ancestor->getDrawOffset();
            // Walking upwards, each ancestor multiplies on the left, so the outermost transform is
            // applied last.
            parentToWorld = AffineTransform::translation(shift.x, shift.y) *
                            ancestor->getNodeToParentTransform() * parentToWorld;
        }
        parentOpacity = parent->getOpacityForChildren();
    }
    Clip clip;
    for (Node* ancestor = root->getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->clipsChildren()) continue;
        const Size size = ancestor->getContentSize();
        Rect box = ancestor->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
        clip.rect = clip.active ? clip.rect.intersection(box) : box;
        clip.active = true;
    }
    visit(root, parentToWorld, parentOpacity, clip, out);
    // The sort must be stable: nodes with equal global z-order keep their tree order. Walk order
    // A(0), B(-1), C(0) becomes B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
}

void DrawOrder::visit(Node* node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                      const Clip& clip, std::vector<Entry>& out) {
    if (!node->isVisible()) return;
    const Vec2& shift = node->getDrawOffset();
    const AffineTransform toWorld =
        parentToWorld * AffineTransform::translation(shift.x, shift.y) * node->getNodeToParentTransform();
    const uint8_t opacity = Node::combineOpacity(node->getOpacity(), parentOpacity);
    // Without cascading, the node's own opacity is skipped: under a parent opacity of 255, a node
    // at 128 still passes 255 on.
    const uint8_t childOpacity = node->isCascadeOpacityEnabled() ? opacity : parentOpacity;
    Clip childClip = clip;
    if (node->clipsChildren()) {
        const Size size = node->getContentSize();
        Rect box = toWorld.applyToRect(Rect(0, 0, size.width, size.height));
        childClip.rect = clip.active ? clip.rect.intersection(box) : box;
        childClip.active = true;
    }
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Stops at the first child not below 0, so it relies on the children being sorted.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], toWorld, childOpacity, childClip, out);
    // Uses the inherited clip, not childClip: a clipping node does not clip itself.
    out.push_back({node, toWorld, opacity, clip.active, clip.rect});
    for (; i < children.size(); ++i) visit(children[i], toWorld, childOpacity, childClip, out);
}

}  // namespace engine
