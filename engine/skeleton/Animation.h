// Animation: one named set of keyed timelines, shared by every skeleton of its data.
//
// Timelines hold their keys sorted by time; a value before the first key leaves the pose as
// it is (the setup pose, or what a lower track set), after the last key it holds the last one.
// Applying with `alpha` below 1 moves the pose that fraction of the way to the animated values
// (rotations the short way round): this is how a mix fades one animation into the next.
// Attachment and draw-order keys cannot be blended; they apply whenever alpha is above 0.
// Events are not applied: the animation state fires them as the track time passes their keys.
// The duration is the latest key time of all timelines. Applying never allocates. Each
// timeline's key lookup starts from the key the pose found there last (a frame later it is
// that key or the next); time that went backwards or jumped is searched afresh.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

class Pose;

// What a bone timeline keys, in the order property ids count them.
enum class BoneProperty { Rotate, Translate, Scale, Shear };
constexpr int kBonePropertyCount = 4;

struct BoneTimeline {
    BoneProperty property = BoneProperty::Rotate;
    int bone = 0;
    std::vector<float> times;
    std::vector<float> values;  // two per key (x, y); a rotation keeps its angle in the first
    std::vector<Curve> curves;  // two per key (x's, then y's): from it to the next
    bool sharedCurves = false;  // every key's two curves alike (finish works it out)
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;  // four per key (r, g, b, a): from it to the next
    bool sharedCurves = false;  // every key's four curves alike (finish works it out)
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // "" hides the slot
};

struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // slot indices in drawing order; empty: the setup order
};

// One keyed event, with the event's defaults filled in where the key gives no value.
struct SkeletonEvent {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class Animation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline drawOrder;
    std::vector<SkeletonEvent> events;  // sorted by time

    // Sets `duration` and the keyed-property table from the timelines (after reading).
    void finish(int boneCount, int slotCount);
    // Poses `pose` at `time` (seconds into the animation) with `alpha`; the properties that
    // `shared` also keys take `sharedAlpha` instead (a mix's outgoing animation keeps full
    // weight where the incoming one will blend over it, and fades out everywhere else).
    void apply(Pose& pose, float time, float alpha, const Animation* shared = nullptr,
               float sharedAlpha = 1.0f) const;
    // Bone, colour, attachment and draw-order timelines, counted in that order: a pose keeps
    // one remembered key per timeline of each animation (Pose::keyCursors).
    std::size_t timelineCount() const;
    // True when this animation keys the property (see the ids below).
    bool keys(int property) const {
        return property >= 0 && property < static_cast<int>(_keyed.size()) && _keyed[property];
    }

    static int boneProperty(int bone, BoneProperty property) {
        return bone * kBonePropertyCount + static_cast<int>(property);
    }
    int colorProperty(int slot) const { return _slotBase + slot * 2; }
    int attachmentProperty(int slot) const { return _slotBase + slot * 2 + 1; }
    int drawOrderProperty() const { return static_cast<int>(_keyed.size()) - 1; }

private:
    std::vector<char> _keyed;
    int _slotBase = 0;
};

}  // namespace engine::skeleton
