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
        parentToWorld = parent->getNodeToWorldTransform();
        parentOpacity = parent->getDisplayedOpacity();
    }
    visit(root, parentToWorld, parentOpacity, out);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
}

void DrawOrder::visit(Node* node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                      std::vector<Entry>& out) {
    if (!node->isVisible()) return;
    const AffineTransform toWorld = parentToWorld * node->getNodeToParentTransform();
    const uint8_t opacity = Node::combineOpacity(node->getOpacity(), parentOpacity);
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], toWorld, opacity, out);
    out.push_back({node, toWorld, opacity});
    for (; i < children.size(); ++i) visit(children[i], toWorld, opacity, out);
}

}  // namespace engine
