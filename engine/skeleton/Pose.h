// Pose: one skeleton's state for a frame: its bones' local values and world transforms, its
// slots' colours and attachments, and the drawing order.
//
// Each frame: `setToSetupPose`, then animations write local values, then
// `updateWorldTransforms` composes them parent first. A bone's local transform is
// translate(x, y) · rotate(rotation + shear) · scale, with rotation counter-clockwise in
// degrees; its world matrix maps its space to the skeleton's (units of the file, y upwards).
// Inheritance modes (the position always follows the parent):
//   normal: the parent's whole matrix; onlyTranslation: none of it;
//   noRotationOrReflection: the parent's scale along the skeleton's axes, no rotation, no
//   mirroring; noScale: the parent's rotation and mirroring, no scale;
//   noScaleOrReflection: the parent's rotation only.
// The pose holds a non-owning pointer to its data, which must outlive it. Updating never
// allocates. It also remembers, per timeline of each of the data's animations, the key the
// last lookup found there, so the next frame's lookup starts from it (Animation::apply).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct BonePose {
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, shearX = 0.0f, shearY = 0.0f;
    // World matrix: columns (a, c) and (b, d), origin (worldX, worldY).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;

    float worldRotation() const;  // degrees, counter-clockwise, of the bone's x axis
};

struct SlotPose {
    Color4F color;
    int attachment = -1;  // index in the data's attachments; -1: nothing shown
};

class Pose {
public:
    explicit Pose(const SkeletonData* data);

    void setToSetupPose();
    void updateWorldTransforms();
    // Shows the attachment `name` on `slot` (the active skin, then the default); "" hides it.
    void setAttachment(int slot, const std::string& name);
    // Chooses the skin searched before the default one; false when there is no such skin.
    bool setSkin(const std::string& name);

    // Writes the attachment's vertices in skeleton space (2 floats each) to `out`, which holds
    // at least 2 × its vertex count.
    void computeWorldVertices(int slot, const Attachment& attachment, float* out) const;
    // Writes the attachment's vertices through `toWorld` (skeleton space to world) with their
    // page texture coordinates to `out`, which holds at least its vertex count.
    void computeDrawVertices(int slot, const Attachment& attachment, const AffineTransform& toWorld,
                             DrawVertex* out) const;
    // The smallest rectangle holding every shown attachment (skeleton space); false when none.
    bool bounds(Rect& out, std::vector<float>& scratch) const;

    const SkeletonData& data() const { return *_data; }
    // The remembered keys of `animation`'s timelines (Animation::timelineCount of them), or
    // null when it is not one of the data's animations as they were when the pose was made.
    int* keyCursors(const Animation& animation);
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder;  // slot indices, first drawn first

private:
    const SkeletonData* _data;  // non-owning
    int _skin = -1;
    std::vector<int> _setupAttachments;  // per slot, in the active skin
    struct CursorRange {
        std::size_t first, count;
    };
    std::vector<CursorRange> _cursorRanges;  // per animation of the data
    std::vector<int> _keyCursors;
};

}  // namespace engine::skeleton
