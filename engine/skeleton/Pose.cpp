/*
 * Keeps one skeleton's bones, slots and drawing order for a frame and turns its attachments into
 * vertices. The constructor resolves the setup attachments and lays out the key cursors, then
 * calls setToSetupPose and updateWorldTransforms, so a new pose starts with valid matrices. Once
 * local bone values change, updateWorldTransforms has to run before worldRotation,
 * computeWorldVertices, computeDrawVertices or bounds, which use the matrices it leaves in
 * `bones`. The active skin acts through _setupAttachments, which setSkin refills and
 * setToSetupPose copies back into the slots.
 */
#include "engine/skeleton/Pose.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::skeleton {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
// Below this squared axis length a parent's scale is taken as zero (no direction to inherit).
constexpr float kDegenerate = 1e-8f;

// out = m · l for 2×2 matrices stored (a, b, c, d) with columns (a, c), (b, d).
void multiply(float ma, float mb, float mc, float md, const float l[4], BonePose& out) {
    out.a = ma * l[0] + mb * l[2];
    out.b = ma * l[1] + mb * l[3];
    out.c = mc * l[0] + md * l[2];
    out.d = mc * l[1] + md * l[3];
}

// Calls emit(i, x, y) with each vertex of a weighted attachment in skeleton space: the sum of
// its bones' transforms of its offsets, each times its weight. The vertices are stored per
// vertex as a bone count, then (bone index, x, y, weight) for each bone.
template <typename Emit>
void forEachWeightedVertex(const std::vector<BonePose>& bones, const Attachment& attachment, Emit emit) {
    // The array is walked without bounds checks, relying on the layout having been checked when it
    // was read (checkWeights in the JSON reader). A vertex on two bones takes 1 + 2 × 4 = 9
    // floats. Weights are used as given, not normalised, and a vertex with no bones lands at (0,
    // 0).
    const std::vector<float>& v = attachment.vertices;
    std::size_t k = 0;
    for (int i = 0; i < attachment.vertexCount; ++i) {
        int count = static_cast<int>(v[k++]);
        float wx = 0.0f, wy = 0.0f;
        for (int j = 0; j < count; ++j, k += 4) {
            const BonePose& bone = bones[static_cast<std::size_t>(v[k])];
            float x = v[k + 1], y = v[k + 2], weight = v[k + 3];
            wx += (bone.a * x + bone.b * y + bone.worldX) * weight;
            wy += (bone.c * x + bone.d * y + bone.worldY) * weight;
        }
        emit(i, wx, wy);
    }
}

}  // namespace

// The angle of the world x axis (a, c), within -180..180: a = 0, c = 2 gives 90. The y axis plays
// no part, so shear or mirroring of y does not change it.
float BonePose::worldRotation() const { return std::atan2(c, a) / kDegrees; }

Pose::Pose(const SkeletonData* data) : _data(data) {
    bones.resize(data->bones.size());
    slots.resize(data->slots.size());
    drawOrder.resize(data->slots.size());
    _setupAttachments.resize(data->slots.size());
    // No skin is chosen yet (_skin is -1), so these names resolve through the default skin alone.
    for (std::size_t i = 0; i < slots.size(); ++i)
        setAttachment(static_cast<int>(i), data->slots[i].attachment);
    // Keeps the resolved indices, so that setToSetupPose needs no search by name each frame.
    for (std::size_t i = 0; i < slots.size(); ++i) _setupAttachments[i] = slots[i].attachment;
    std::size_t cursors = 0;
    for (const Animation& animation : data->animations) {
        // Each animation owns a run of the shared cursor array: timeline counts 3 and 5 give the
        // ranges {0, 3} and {3, 5} and 8 cursors in all.
        _cursorRanges.push_back({cursors, animation.timelineCount()});
        cursors += animation.timelineCount();
    }
    _keyCursors.assign(cursors, 0);
    setToSetupPose();
    updateWorldTransforms();
}

// Resets local values only; the world matrices keep their last state until updateWorldTransforms
// runs. Attachments set since the last reset are dropped, while the chosen skin stays.
void Pose::setToSetupPose() {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& setup = _data->bones[i];
        BonePose& bone = bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
        bone.shearX = setup.shearX;
        bone.shearY = setup.shearY;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = _data->slots[i].color;
        slots[i].attachment = _setupAttachments[i];
        drawOrder[i] = static_cast<int>(i);
    }
}

int* Pose::keyCursors(const Animation& animation) {
    const std::vector<Animation>& animations = _data->animations;
    // std::less orders pointers from unrelated objects, which the plain < does not guarantee. The
    // range test comes before the subtraction below, which is defined only inside one array.
    std::less<const Animation*> before;
    if (animations.empty() || before(&animation, animations.data()) || before(&animations.back(), &animation))
        return nullptr;
    const auto index = static_cast<std::size_t>(&animation - animations.data());
    // A changed timeline count would make the stored range too short or too long, so such an
    // animation gets no cursors.
    if (index >= _cursorRanges.size() || _cursorRanges[index].count != animation.timelineCount())
        return nullptr;
    return _keyCursors.data() + _cursorRanges[index].first;
}

void Pose::setAttachment(int slot, const std::string& name) {
    // A name found in neither skin also gives -1, so it hides the slot just as "" does. The slot
    // index is not checked here.
    slots[slot].attachment = name.empty() ? -1 : _data->findAttachment(_skin, slot, name);
}

// An unknown name leaves the pose untouched. A known one puts every slot back to its setup
// attachment as the new skin resolves it, replacing whatever was shown.
bool Pose::setSkin(const std::string& name) {
    int skin = _data->findSkin(name);
    if (skin < 0) return false;
    _skin = skin;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        setAttachment(static_cast<int>(i), _data->slots[i].attachment);
        _setupAttachments[i] = slots[i].attachment;
    }
    return true;
}

void Pose::updateWorldTransforms() {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& setup = _data->bones[i];
        BonePose& bone = bones[i];
        float rx = (bone.rotation + bone.shearX) * kDegrees;
        float cosX = std::cos(rx), sinX = std::sin(rx);
        // Without shear the y axis is the x axis turned a quarter: no second sine and cosine.
        float cosY = -sinX, sinY = cosX;
        // Equal shears that are not zero qualify too, since both axes turn alike: rotation 30 with
        // shears of 10 puts x at 40° and y at 130°.
        if (bone.shearY != bone.shearX) {
            float ry = (bone.rotation + 90.0f + bone.shearY) * kDegrees;
            cosY = std::cos(ry);
            sinY = std::sin(ry);
        }
        const float local[4] = {cosX * bone.scaleX, cosY * bone.scaleY, sinX * bone.scaleX,
                                sinY * bone.scaleY};
        if (setup.parent < 0) {
            multiply(1, 0, 0, 1, local, bone);
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        // The parent's index is lower than the child's, so its matrix was already updated in this
        // pass.
        const BonePose& p = bones[setup.parent];
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        float lengthX2 = p.a * p.a + p.c * p.c;
        float det = p.a * p.d - p.b * p.c;
        switch (setup.inherit) {
            case Inherit::Normal: multiply(p.a, p.b, p.c, p.d, local, bone); break;
            case Inherit::OnlyTranslation: multiply(1, 0, 0, 1, local, bone); break;
            // sy is the parent's area factor over its x length, the y scale across the x axis. A
            // parent turned 90° with scale (2, 3) has a = 0, b = -3, c = 2, d = 0, so det = 6, sx
            // = 2 and sy = 3. With a vanishing x axis the division is avoided and the y axis
            // length is used.
            case Inherit::NoRotationOrReflection: {
                float sx = std::sqrt(lengthX2);
                float sy = sx * sx > kDegenerate ? std::fabs(det) / sx : std::sqrt(p.b * p.b + p.d * p.d);
                multiply(sx, 0, 0, sy, local, bone);
                break;
            }
            case Inherit::NoScale:
            case Inherit::NoScaleOrReflection: {
                // The parent's x axis direction; mirrored parents flip the y axis for noScale.
                float length = std::sqrt(lengthX2);
                // A parent without a usable x axis counts as unrotated, direction (1, 0), which
                // avoids dividing by zero.
                float ux = length * length > kDegenerate ? p.a / length : 1.0f;
                float uy = length * length > kDegenerate ? p.c / length : 0.0f;
                // A negative determinant means the parent mirrors; negating the second column
                // passes that on.
                float flip = setup.inherit == Inherit::NoScale && det < 0 ? -1.0f : 1.0f;
                multiply(ux, -uy * flip, uy, ux * flip, local, bone);
                break;
            }
        }
    }
}

// Unweighted vertices follow the slot's own bone; weighted ones name their bones, so `slot` does
// not matter for them.
void Pose::computeWorldVertices(int slot, const Attachment& attachment, float* out) const {
    const std::vector<float>& v = attachment.vertices;
    if (!attachment.weighted) {
        const BonePose& bone = bones[_data->slots[slot].bone];
        for (int i = 0; i < attachment.vertexCount; ++i) {
            float x = v[2 * i], y = v[2 * i + 1];
            out[2 * i] = bone.a * x + bone.b * y + bone.worldX;
            out[2 * i + 1] = bone.c * x + bone.d * y + bone.worldY;
        }
        return;
    }
    forEachWeightedVertex(bones, attachment, [out](int i, float x, float y) {
        out[2 * i] = x;
        out[2 * i + 1] = y;
    });
}

void Pose::computeDrawVertices(int slot, const Attachment& attachment, const AffineTransform& toWorld,
                               DrawVertex* out) const {
    const std::vector<float>& uv = attachment.uvs;
    if (attachment.weighted) {
        forEachWeightedVertex(bones, attachment, [&](int i, float x, float y) {
            out[i].position = toWorld.apply(Vec2(x, y));
            out[i].texCoord = Vec2(uv[2 * i], uv[2 * i + 1]);
        });
        return;
    }
    // One matrix from the bone's space straight to the world.
    const BonePose& bone = bones[_data->slots[slot].bone];
    // The bone's matrix is applied first, then `toWorld`. Its values are passed column by column,
    // (a, c) then (b, d), so b and c look swapped.
    const AffineTransform m =
        toWorld * AffineTransform{bone.a, bone.c, bone.b, bone.d, bone.worldX, bone.worldY};
    const float* v = attachment.vertices.data();
    for (int i = 0; i < attachment.vertexCount; ++i) {
        out[i].position = m.apply(Vec2(v[2 * i], v[2 * i + 1]));
        out[i].texCoord = Vec2(uv[2 * i], uv[2 * i + 1]);
    }
}

bool Pose::bounds(Rect& out, std::vector<float>& scratch) const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s].attachment < 0) continue;
        const Attachment& attachment = _data->attachments[slots[s].attachment];
        // The scratch buffer only grows, so a caller that keeps it stops allocating once it fits
        // the largest attachment.
        scratch.resize(std::max(scratch.size(), static_cast<std::size_t>(attachment.vertexCount) * 2));
        computeWorldVertices(static_cast<int>(s), attachment, scratch.data());
        for (int i = 0; i < attachment.vertexCount; ++i) {
            float x = scratch[2 * i], y = scratch[2 * i + 1];
            // Starting from the first vertex keeps (0, 0) out of the box when the skeleton lies
            // away from the origin.
            if (!any) {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Written even when nothing is shown, as an empty rectangle at (0, 0).
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

}  // namespace engine::skeleton
