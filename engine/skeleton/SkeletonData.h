// SkeletonData: everything a skeleton file and its atlas describe, read once and shared.
//
// Bones are listed parents first (a parent's index is below its children's); slots in the
// setup drawing order. Attachments live in one list; skins map (slot, name) to an index in it.
// The skin "default" is always searched after the active one. A region attachment is stored
// as a four-vertex mesh, so drawing has one path. Vertices are in the bone's space (unweighted)
// or given per bone with weights; texture coordinates are already in the page's pixels. An
// attachment whose region the atlas lacks keeps `region` null and draws nothing.
// The data never changes after reading; skeletons (Pose) keep their own per-frame state.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

// What a bone takes from its parent's world transform (the position always follows it).
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0.0f;
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, shearX = 0.0f, shearY = 0.0f;
    Inherit inherit = Inherit::Normal;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // the setup attachment's name; "" for none
    BlendMode blend = BlendMode::Normal;
};

struct Attachment {
    enum class Kind { Region, Mesh };
    Kind kind = Kind::Region;
    std::string name;
    std::string path;  // the atlas region's name
    Color4F color;
    const AtlasRegion* region = nullptr;  // non-owning: in the data's atlas; null when missing
    int vertexCount = 0;
    // Unweighted: two floats per vertex. Weighted: per vertex, a bone count n then n times
    // (bone, x, y, weight), the bone index stored as a float.
    std::vector<float> vertices;
    bool weighted = false;
    std::vector<float> regionUVs;  // 0..1 in the region's original image, v downwards
    std::vector<float> uvs;        // the same in page pixels
    std::vector<uint16_t> triangles;
};

struct Skin {
    std::string name;
    // Per slot: (attachment name, index in SkeletonData::attachments).
    std::vector<std::vector<std::pair<std::string, int>>> bySlot;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class SkeletonData : public Ref {
public:
    static constexpr const char* kDefaultSkin = "default";

    float width = 0.0f, height = 0.0f, x = 0.0f, y = 0.0f;  // the setup pose's bounds
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<Attachment> attachments;
    std::vector<EventData> events;
    std::vector<Animation> animations;
    RefPtr<Atlas> atlas;
    int defaultSkin = -1;  // the index of "default" in `skins`, -1 when there is none

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findSkin(const std::string& name) const;
    int findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    // The attachment `name` of `slot` in `skin`, else in the default skin; -1 when neither has it.
    int findAttachment(int skin, int slot, const std::string& name) const;
};

}  // namespace engine::skeleton
