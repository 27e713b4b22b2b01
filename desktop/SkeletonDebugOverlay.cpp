/*
 * Draws a skeleton's bounding box and bones as thin quads in world coordinates. Each draw reads
 * the current pose, rebuilds the shared vertex and index buffers through `line`, and submits them
 * as one triangle command, so `line` relies on `draw` having cleared them. The transform passed to
 * `draw` is unused because the points are already in world space.
 */
#include "desktop/SkeletonDebugOverlay.h"

#include <cmath>

#include "engine/scene/DrawList.h"

namespace desktop {

using engine::Vec2;

SkeletonDebugOverlay* SkeletonDebugOverlay::create(engine::SkeletonAnimation* skeleton) {
    auto* overlay = new SkeletonDebugOverlay();
    overlay->init();
    overlay->_skeleton = skeleton;
    overlay->autorelease();
    return overlay;
}

void SkeletonDebugOverlay::line(Vec2 a, Vec2 b, engine::Color4B color) const {
    Vec2 along = b - a;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A zero length has no direction and would divide by zero below.
    if (length <= 0.0f) return;
    // The perpendicular scaled to half the line width: from (0,0) to (10,0) it is (0, kLineWidth /
    // 2).
    Vec2 side = Vec2(-along.y, along.x) * (kLineWidth / 2 / length);
    // Indices count from the quad's first vertex: the second line starts at 4 and adds 4, 5, 6, 6,
    // 7, 4.
    auto first = static_cast<uint16_t>(_vertices.size());
    for (Vec2 p : {a - side, a + side, b + side, b - side}) _vertices.push_back({p, Vec2(), color});
    for (int k : {0, 1, 2, 2, 3, 0}) _indices.push_back(static_cast<uint16_t>(first + k));
}

void SkeletonDebugOverlay::draw(engine::DrawList& list, const engine::AffineTransform&,
                                uint8_t opacity) const {
    const engine::skeleton::Pose* pose = _skeleton ? _skeleton->getPose() : nullptr;
    if (!pose || !_skeleton->getParent()) return;
    // The skeleton's own transform to the world, as the director hands it to its draw.
    engine::AffineTransform toWorld =
        _skeleton->getNodeToWorldTransform() * _skeleton->getSkeletonToNodeTransform();
    _vertices.clear();
    _indices.clear();
    if (_bounds) {
        engine::Rect box = _skeleton->getSkeletonBounds();
        // The bounds take the node's transform alone, whereas bone positions also need the
        // skeleton-to-node step in `toWorld`.
        engine::AffineTransform toParent = _skeleton->getNodeToWorldTransform();
        Vec2 corners[4] = {
            toParent.apply({box.getMinX(), box.getMinY()}), toParent.apply({box.getMaxX(), box.getMinY()}),
            toParent.apply({box.getMaxX(), box.getMaxY()}), toParent.apply({box.getMinX(), box.getMaxY()})};
        for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], kBoundsColor);
    }
    if (_bones) {
        const engine::skeleton::SkeletonData& data = pose->data();
        for (std::size_t i = 0; i < pose->bones.size(); ++i) {
            const engine::skeleton::BonePose& bone = pose->bones[i];
            Vec2 origin = toWorld.apply({bone.worldX, bone.worldY});
            float length = data.bones[i].length;
            // (a, c) is the bone's x axis in skeleton space, so origin x 10, a 1 and length 20 put
            // the tip at x 30. A bone without length gets a short mark to the right, since `line`
            // would skip it.
            Vec2 tip = length > 0.0f
                           ? toWorld.apply({bone.worldX + bone.a * length, bone.worldY + bone.c * length})
                           : origin + Vec2(kShortBone, 0.0f);
            line(origin, tip, kBoneColor);
        }
    }
    if (_vertices.empty()) return;
    engine::DrawCommand base;
    base.color = {255, 255, 255, opacity};
    base.globalZOrder = getGlobalZOrder();
    list.addTriangles(base, _vertices.data(), static_cast<uint32_t>(_vertices.size()), _indices.data(),
                      static_cast<uint32_t>(_indices.size()));
}

}  // namespace desktop
