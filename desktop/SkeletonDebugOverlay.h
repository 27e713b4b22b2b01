// SkeletonDebugOverlay: draws a skeleton's bones and bounds over it, for the viewer.
//
// A sibling of the skeleton it watches, with the same position and scale, drawn above it.
// Bones are thin flat triangles from each bone's origin along its length (a short mark for
// a bone without one), in kBoneColor; the bounds of the current pose are an outline in
// kBoundsColor. Emits Triangles commands without a texture, from buffers it reuses.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/SkeletonAnimation.h"

namespace desktop {

class SkeletonDebugOverlay : public engine::Node {
public:
    static constexpr engine::Color4B kBoneColor{255, 64, 64, 255};
    static constexpr engine::Color4B kBoundsColor{64, 255, 64, 255};
    static constexpr float kLineWidth = 2.0f;  // points, whatever the scale
    static constexpr float kShortBone = 8.0f;  // points drawn for a bone of no length

    static SkeletonDebugOverlay* create(engine::SkeletonAnimation* skeleton);

    void setShowsBones(bool shows) { _bones = shows; }
    bool showsBones() const { return _bones; }
    void setShowsBounds(bool shows) { _bounds = shows; }
    bool showsBounds() const { return _bounds; }

    void draw(engine::DrawList& list, const engine::AffineTransform& transform,
              uint8_t opacity) const override;

private:
    SkeletonDebugOverlay() = default;
    // Appends a line from `a` to `b` (world points) as two triangles.
    void line(engine::Vec2 a, engine::Vec2 b, engine::Color4B color) const;

    engine::RefPtr<engine::SkeletonAnimation> _skeleton;
    bool _bones = false;
    bool _bounds = false;
    mutable std::vector<engine::DrawVertex> _vertices;
    mutable std::vector<uint16_t> _indices;
};

}  // namespace desktop
