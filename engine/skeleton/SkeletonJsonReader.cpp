/*
 * Builds SkeletonData from a parsed JSON tree and an atlas. Reader::run works in dependency order:
 * bones, slots, events, skins, linked meshes, then animations; each stage records names in an
 * index that later stages use to turn names into positions. Broken input calls fail, whose
 * exception unwinds to SkeletonJsonReader::read and becomes its error message, so no half-built
 * data is returned. Content the reader does not support goes into ReadNotes instead and reading
 * continues. The numeric checks made here matter later, since Pose walks the vertex arrays without
 * checking them again.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

namespace engine::skeleton {
namespace {

// Thrown inside the reader only; `read` turns it into its error message.
struct Malformed {
    std::string what;
};

// Call this only beneath SkeletonJsonReader::read, which catches the exception. Being noreturn, it
// can also end a function that must return a value, as in inheritOf.
[[noreturn]] void fail(const std::string& what) { throw Malformed{what}; }

bool isNumber(const Value& v) {
    return v.getType() == Value::Type::Double || v.getType() == Value::Type::Integer ||
           v.getType() == Value::Type::Float;
}

// A value of another type, or one that is not finite, counts as absent: "x": "5" with a fallback
// of 0 gives 0. Code that must refuse such values uses `numbers` instead.
float number(const Value& map, const char* key, float fallback) {
    const Value& v = map.find(key);
    if (!isNumber(v)) return fallback;
    float f = v.asFloat();
    return std::isfinite(f) ? f : fallback;
}

std::string text(const Value& map, const char* key, const std::string& fallback = {}) {
    const Value& v = map.find(key);
    return v.getType() == Value::Type::String ? v.asString() : fallback;
}

const ValueVector& list(const Value& map, const char* key) { return map.find(key).asValueVector(); }
const ValueMap& dict(const Value& map, const char* key) { return map.find(key).asValueMap(); }

// "RRGGBBAA" or "RRGGBB"; anything else is white.
Color4F color(const Value& map, const char* key) {
    std::string hex = text(map, key);
    unsigned channels[4] = {255, 255, 255, 255};
    // Six digits leave alpha at 255, and any other length reads nothing and stays white.
    // "FF800040" gives 255, 128, 0, 64, so about (1, 0.5, 0, 0.25).
    int count = hex.size() == 8 ? 4 : hex.size() == 6 ? 3 : 0;
    for (int i = 0; i < count; ++i) {
        if (std::sscanf(hex.c_str() + 2 * i, "%2x", &channels[i]) != 1) return Color4F{};
    }
    // sscanf also takes blanks and signs, so a pair such as "+1" would pass the loop; this check
    // turns it away.
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return Color4F{};
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

// The easing from this key to the next comes in three forms: a word, a number with "c2" to "c4"
// beside it, or an array whose first four entries are used. A lone "curve": 0.25 becomes
// bezier(0.25, 0, 1, 1). Anything else is linear.
Curve curveOf(const Value& key) {
    const Value& curve = key.find("curve");
    if (curve.getType() == Value::Type::String)
        return curve.asString() == "stepped" ? Curve::stepped() : Curve::linear();
    if (isNumber(curve)) {
        return Curve::bezier(number(key, "curve", 0.0f), number(key, "c2", 0.0f), number(key, "c3", 1.0f),
                             number(key, "c4", 1.0f));
    }
    const ValueVector& points = curve.asValueVector();
    if (points.size() >= 4 && std::all_of(points.begin(), points.begin() + 4, isNumber)) {
        return Curve::bezier(points[0].asFloat(), points[1].asFloat(), points[2].asFloat(),
                             points[3].asFloat());
    }
    return Curve::linear();
}

// An unknown blend name falls back to normal, whereas an unknown transform in inheritOf fails the
// file.
BlendMode blendOf(const std::string& name) {
    if (name == "additive") return BlendMode::Additive;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

// The two flags count only when "transform" is absent or "normal", and a missing flag means true.
// So "inheritScale": false by itself gives NoScale, and both flags false give OnlyTranslation.
Inherit inheritOf(const Value& bone, const std::string& where) {
    std::string mode = text(bone, "transform", "normal");
    if (mode == "normal") {
        // Older exports say it with two flags.
        bool rotation = bone.find("inheritRotation").isNull() || bone.find("inheritRotation").asBool();
        bool scale = bone.find("inheritScale").isNull() || bone.find("inheritScale").asBool();
        if (!rotation && !scale) return Inherit::OnlyTranslation;
        if (!rotation) return Inherit::NoRotationOrReflection;
        if (!scale) return Inherit::NoScale;
        return Inherit::Normal;
    }
    if (mode == "onlyTranslation") return Inherit::OnlyTranslation;
    if (mode == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (mode == "noScale") return Inherit::NoScale;
    if (mode == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    fail(where + ": unknown transform \"" + mode + "\"");
}

// A numeric array of the attachment, every entry a number.
std::vector<float> numbers(const Value& map, const char* key, const std::string& where) {
    // Unlike `number`, this fails on a bad entry, because dropping or replacing one would shift or
    // distort the geometry. Whether an empty result is acceptable is for the caller to decide.
    std::vector<float> out;
    for (const Value& v : list(map, key)) {
        if (!isNumber(v) || !std::isfinite(v.asFloat())) fail(where + ": \"" + key + "\" holds a non-number");
        out.push_back(v.asFloat());
    }
    return out;
}

class Reader {
public:
    Reader(Atlas* atlas, ReadNotes& notes) : _atlas(atlas), _notes(notes) {
        // Without an atlas the region index stays empty, so findRegion returns null before it
        // would touch _atlas.
        if (!atlas) return;
        for (std::size_t i = 0; i < atlas->regions.size(); ++i)
            _regionIndex.emplace(atlas->regions[i].name, static_cast<int>(i));  // the first of a name
    }

    RefPtr<SkeletonData> run(const Value& root) {
        if (root.getType() != Value::Type::Map) fail("not a JSON object");
        _data = new SkeletonData();
        _data->release();  // the RefPtr is the one owner
        // The data shares ownership of the atlas because its attachments point straight at regions
        // inside it.
        _data->atlas = _atlas;
        readSkeleton(root.find("skeleton"));
        readBones(list(root, "bones"));
        readSlots(list(root, "slots"));
        readEvents(dict(root, "events"));
        readSkins(root.find("skins"));
        // This needs all skins read, and must come before linkMeshes, whose look-ups fall back to
        // the default skin.
        _data->defaultSkin = skinNamed(SkeletonData::kDefaultSkin);
        // Links wait until here because a parent mesh may stand later in the file than the mesh
        // that uses it.
        linkMeshes();
        for (const char* constraint : {"ik", "transform", "path", "physics"}) {
            // The notes are a set, so a kind met many times is reported once.
            if (!root.find(constraint).isNull())
                _notes.skipped.insert(std::string(constraint) + " constraints");
        }
        for (const auto& [name, animation] : dict(root, "animations")) readAnimation(name, animation);
        return _data;
    }

private:
    // A linked mesh waiting for its parent. It holds an index rather than a pointer, since the
    // attachment list is still growing and may move its elements.
    struct PendingLink {
        int attachment, skin, slot;
        std::string parent, parentSkin;
    };

    void readSkeleton(const Value& skeleton) {
        _data->width = number(skeleton, "width", 0.0f);
        _data->height = number(skeleton, "height", 0.0f);
        // A missing size reads as 0, so this refuses it together with zero and negative sizes.
        if (!(_data->width > 0.0f) || !(_data->height > 0.0f)) fail("the skeleton lacks its size");
        // Without "x" the bounds are centred on the origin: a width of 200 gives x = -100.
        _data->x = number(skeleton, "x", -_data->width / 2);
        _data->y = number(skeleton, "y", 0.0f);
        _images = text(skeleton, "images");
    }

    void readBones(const ValueVector& bones) {
        if (bones.empty()) fail("no bones");
        for (const Value& b : bones) {
            BoneData bone;
            bone.name = text(b, "name");
            std::string where = "bone \"" + bone.name + "\"";
            if (bone.name.empty()) fail("a bone without a name");
            // The index holds only bones already read, so the parent look-up below also enforces
            // parents first. That rules out cycles and a bone being its own parent, and
            // Pose::updateWorldTransforms relies on it.
            if (boneNamed(bone.name) >= 0) fail(where + " is listed twice");
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                bone.parent = boneNamed(parent);
                if (bone.parent < 0) fail(where + ": parent \"" + parent + "\" is not listed before it");
            } else if (!_data->bones.empty()) {
                // With this check and the previous one, the first bone is the single root and all
                // others descend from it.
                fail(where + " has no parent; only the first bone is the root");
            }
            bone.length = number(b, "length", 0.0f);
            bone.x = number(b, "x", 0.0f);
            bone.y = number(b, "y", 0.0f);
            bone.rotation = number(b, "rotation", 0.0f);
            bone.scaleX = number(b, "scaleX", 1.0f);
            bone.scaleY = number(b, "scaleY", 1.0f);
            bone.shearX = number(b, "shearX", 0.0f);
            bone.shearY = number(b, "shearY", 0.0f);
            bone.inherit = inheritOf(b, where);
            // The list's size before the push is the new bone's index, so these two lines must
            // keep their order.
            _boneIndex.emplace(bone.name, static_cast<int>(_data->bones.size()));
            _data->bones.push_back(bone);
        }
    }

    void readSlots(const ValueVector& slots) {
        for (const Value& s : slots) {
            SlotData slot;
            slot.name = text(s, "name");
            std::string where = "slot \"" + slot.name + "\"";
            if (slot.name.empty()) fail("a slot without a name");
            if (slotNamed(slot.name) >= 0) fail(where + " is listed twice");
            std::string bone = text(s, "bone");
            slot.bone = boneNamed(bone);
            // A slot without a "bone" ends here too, since no bone has an empty name.
            if (slot.bone < 0) fail(where + ": no bone \"" + bone + "\"");
            slot.color = color(s, "color");
            // Kept as a name, not checked here: which attachment it means depends on the skin, and
            // Pose resolves it.
            slot.attachment = text(s, "attachment");
            slot.blend = blendOf(text(s, "blend", "normal"));
            _slotIndex.emplace(slot.name, static_cast<int>(_data->slots.size()));
            _data->slots.push_back(slot);
        }
    }

    void readEvents(const ValueMap& events) {
        for (const auto& [name, e] : events) {
            // These values are the defaults for event keys that leave them out; see readEventKeys.
            EventData event;
            event.name = name;
            event.intValue = static_cast<int>(number(e, "int", 0.0f));
            event.floatValue = number(e, "float", 0.0f);
            event.stringValue = text(e, "string");
            _eventIndex.emplace(event.name, static_cast<int>(_data->events.size()));
            _data->events.push_back(event);
        }
    }

    // ---- skins and attachments ----------------------------------------------------------

    void readSkins(const Value& skins) {
        // Skins come either as an object keyed by skin name or as an array of objects carrying
        // "name" and "attachments".
        if (skins.getType() == Value::Type::Map) {
            for (const auto& [name, slots] : skins.asValueMap()) readSkin(name, slots);
        } else {
            for (const Value& skin : skins.asValueVector())
                readSkin(text(skin, "name"), skin.find("attachments"));
        }
    }

    void readSkin(const std::string& name, const Value& slots) {
        if (name.empty()) fail("a skin without a name");
        Skin skin;
        skin.name = name;
        // Counted before the resize, so a file with many skins and many slots is refused before
        // the tables are made. Ten skins over 500 slots count as 5000 entries.
        spend(_data->slots.size(), "skins");
        skin.bySlot.resize(_data->slots.size());
        // The index this skin will have once pushed; attachments and links recorded below already
        // refer to it.
        int skinIndex = static_cast<int>(_data->skins.size());
        for (const auto& [slotName, attachments] : slots.asValueMap()) {
            int slot = slotNamed(slotName);
            if (slot < 0) fail("skin \"" + name + "\": no slot \"" + slotName + "\"");
            for (const auto& [attachmentName, a] : attachments.asValueMap()) {
                int index = readAttachment(attachmentName, a, skinIndex, slot);
                // A skipped kind gets no entry, so looking its name up in this skin finds nothing.
                if (index < 0) continue;
                skin.bySlot[slot].emplace_back(attachmentName, index);
                _attachmentIndex.emplace(std::make_tuple(skinIndex, slot, attachmentName), index);
            }
        }
        // emplace keeps the first of two skins with the same name; the second is still stored but
        // is not found by name.
        _skinIndex.emplace(skin.name, skinIndex);
        _data->skins.push_back(std::move(skin));
    }

    // The new attachment's index, or -1 when its kind is skipped.
    int readAttachment(const std::string& name, const Value& a, int skin, int slot) {
        std::string type = text(a, "type", "region");
        std::string where = "attachment \"" + name + "\"";
        Attachment attachment;
        attachment.name = name;
        // The region name is "path", else "name", else the key in the skin. An entry "head" with
        // "name": "head-front" and no path looks for "head-front".
        attachment.path = text(a, "path", text(a, "name", name));  // older exports: "name"
        attachment.color = color(a, "color");
        if (type == "region") {
            readRegion(attachment, a);
        } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
            readMesh(attachment, a, where);
        } else if (type == "linkedmesh") {
            attachment.kind = Attachment::Kind::Mesh;
            // The list's size is the index this mesh takes at the push below. Until linkMeshes
            // fills it, its vertexCount stays 0.
            _links.push_back({static_cast<int>(_data->attachments.size()), skin, slot, text(a, "parent"),
                              text(a, "skin")});
        } else if (type == "boundingbox" || type == "point" || type == "path" || type == "clipping") {
            _notes.skipped.insert(type + " attachments");
            return -1;
        } else {
            _notes.skipped.insert("attachments of unknown kind \"" + type + "\"");
            return -1;
        }
        // A linked mesh has no texture coordinates yet; linkMeshes resolves its region after
        // copying them.
        if (type != "linkedmesh") resolveRegion(attachment);
        _data->attachments.push_back(std::move(attachment));
        return static_cast<int>(_data->attachments.size()) - 1;
    }

    void readRegion(Attachment& attachment, const Value& a) {
        attachment.kind = Attachment::Kind::Region;
        // Four corners, although `vertices` holds seven parameters for now. resolveRegion has to
        // follow so that placeQuad replaces them with the eight floats this count promises.
        attachment.vertexCount = 4;
        // Remembered in the vertex array until the region is known: x, y, rotation, scaleX,
        // scaleY, width, height.
        attachment.vertices = {number(a, "x", 0.0f),        number(a, "y", 0.0f),
                               number(a, "rotation", 0.0f), number(a, "scaleX", 1.0f),
                               number(a, "scaleY", 1.0f),   number(a, "width", 32.0f),
                               number(a, "height", 32.0f)};
        // Two triangles that share the diagonal from bottom-left to top-right, in placeQuad's
        // corner order.
        attachment.triangles = {0, 1, 2, 2, 3, 0};
    }

    void readMesh(Attachment& attachment, const Value& a, const std::string& where) {
        attachment.kind = Attachment::Kind::Mesh;
        attachment.regionUVs = numbers(a, "uvs", where);
        if (attachment.regionUVs.size() % 2 != 0) fail(where + ": an odd number of uvs");
        // The texture coordinates set the vertex count, and the triangles and vertices are checked
        // against it.
        std::size_t count = attachment.regionUVs.size() / 2;
        if (count == 0 || count > static_cast<std::size_t>(SkeletonJsonReader::kMaxMeshVertices))
            fail(where + ": " + std::to_string(count) + " vertices");
        attachment.vertexCount = static_cast<int>(count);
        std::vector<float> triangles = numbers(a, "triangles", where);
        if (triangles.empty() || triangles.size() % 3 != 0) fail(where + ": triangles not in threes");
        for (float t : triangles) {
            // Tested while still a float, so the cast below gets a whole number inside the range:
            // with 4 vertices, 3 passes while 4, -1 and 1.5 fail.
            if (t < 0 || t >= static_cast<float>(count) || t != std::floor(t))
                fail(where + ": a triangle index past the vertices");
            attachment.triangles.push_back(static_cast<uint16_t>(t));
        }
        attachment.vertices = numbers(a, "vertices", where);
        // Equal lengths mean plain x, y pairs. A vertex on one bone takes 5 floats against 2 for a
        // plain point, so four such vertices need at least 20 floats, not 8, and the lengths tell
        // the forms apart.
        if (attachment.vertices.size() == attachment.regionUVs.size()) return;
        attachment.weighted = true;
        checkWeights(attachment, where);
    }

    // Per vertex: a bone count, then (bone, x, y, weight) per bone, covering the array exactly.
    void checkWeights(const Attachment& attachment, const std::string& where) const {
        // Walks the array exactly as Pose's forEachWeightedVertex does, so that function can index
        // bones and floats unchecked. Two vertices on one bone each must end at k = 10. A change
        // to the layout has to be made in both places.
        const std::vector<float>& v = attachment.vertices;
        std::size_t k = 0;
        for (int i = 0; i < attachment.vertexCount; ++i) {
            if (k >= v.size()) fail(where + ": weighted vertices end early");
            float n = v[k++];
            if (n < 0 || n > static_cast<float>(_data->bones.size()) || n != std::floor(n))
                fail(where + ": a bad bone count in the weighted vertices");
            for (int j = 0; j < static_cast<int>(n); ++j, k += 4) {
                // All four floats must be present before the first is read.
                if (k + 4 > v.size()) fail(where + ": weighted vertices end early");
                if (v[k] < 0 || v[k] >= static_cast<float>(_data->bones.size()) || v[k] != std::floor(v[k]))
                    fail(where + ": a weighted vertex names no bone");
            }
        }
        // Leftover floats mean the array was not a weighting for this number of vertices.
        if (k != v.size()) fail(where + ": the vertices match neither the uvs nor a weighting");
    }

    const AtlasRegion* findRegion(const std::string& path) const {
        // The plain path is tried first, then the path behind the skeleton's "images" text, joined
        // as it stands: "./images/" and "arm" give "./images/arm".
        int region = indexIn(_regionIndex, path);
        if (region < 0 && !_images.empty()) region = indexIn(_regionIndex, _images + path);
        return region < 0 ? nullptr : &_atlas->regions[region];
    }

    // Looks the region up and puts the geometry in page pixels (and, for a region attachment,
    // its quad in the bone's space).
    void resolveRegion(Attachment& attachment) {
        attachment.region = findRegion(attachment.path);
        if (!attachment.region) _notes.missingRegions.insert(attachment.path);
        // Needed even when the region is missing: it turns the seven stored parameters into four
        // corners, which Pose reads regardless. It also sets regionUVs, so it must precede the
        // sizing of `uvs`.
        if (attachment.kind == Attachment::Kind::Region) placeQuad(attachment);
        // Without a region the coordinates stay zero, but the array keeps its full length for
        // computeDrawVertices.
        attachment.uvs.assign(attachment.regionUVs.size(), 0.0f);
        if (!attachment.region) return;
        for (std::size_t i = 0; i + 1 < attachment.regionUVs.size(); i += 2) {
            _atlas->pagePixel(*attachment.region, attachment.regionUVs[i], attachment.regionUVs[i + 1],
                              attachment.uvs[i], attachment.uvs[i + 1]);
        }
    }

    // A width × height quad about (x, y), turned and scaled, covering only the packed part of a
    // trimmed region. Corners: bottom-left, top-left, top-right, bottom-right.
    static void placeQuad(Attachment& attachment) {
        // A copy, because `vertices` is overwritten with the corners below.
        const std::vector<float> p = attachment.vertices;
        float x = p[0], y = p[1], rotation = p[2] * 3.14159265358979323846f / 180.0f;
        float sx = p[3], sy = p[4], width = p[5], height = p[6];
        float left = -width / 2, bottom = -height / 2, right = width / 2, top = height / 2;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the packed part of the original image
        if (const AtlasRegion* r = attachment.region; r && r->originalWidth > 0 && r->originalHeight > 0) {
            // Offsets count from the left and bottom, while v runs downwards, so the bottom edge
            // is v1. An original of 100 × 50 packed as 60 × 30 at offset (10, 5) gives u 0.1 to
            // 0.7 and v 0.3 to 0.9. On a 100 × 50 quad that is left -40, right 20, bottom -20, top
            // 10.
            u0 = r->offsetX / r->originalWidth;
            u1 = (r->offsetX + r->width) / r->originalWidth;
            v1 = 1.0f - r->offsetY / r->originalHeight;
            v0 = v1 - r->height / r->originalHeight;
            left = -width / 2 + u0 * width;
            right = -width / 2 + u1 * width;
            bottom = height / 2 - v1 * height;
            top = height / 2 - v0 * height;
        }
        const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
        float c = std::cos(rotation), s = std::sin(rotation);
        attachment.vertices.resize(8);
        for (int i = 0; i < 4; ++i) {
            // Scaled first, then turned, then moved to (x, y); another order would skew an
            // unevenly scaled quad or swing it about the bone.
            float lx = corners[2 * i] * sx, ly = corners[2 * i + 1] * sy;
            attachment.vertices[2 * i] = x + c * lx - s * ly;
            attachment.vertices[2 * i + 1] = y + s * lx + c * ly;
        }
        // The same corner order as `corners`, bottom-left first, so each vertex keeps its own
        // texture point.
        attachment.regionUVs = {u0, v1, u0, v0, u1, v0, u1, v1};
    }

    void linkMeshes() {
        for (const PendingLink& link : _links) {
            // The reference stays valid because nothing is added to the attachments during this
            // loop.
            Attachment& mesh = _data->attachments[link.attachment];
            std::string where = "linked mesh \"" + mesh.name + "\"";
            // Without a named parent skin the link's own skin is searched, and attachmentNamed
            // then tries the default skin. The slot is the link's own in both cases.
            int skin = link.parentSkin.empty() ? link.skin : skinNamed(link.parentSkin);
            int parent = skin < 0 ? -1 : attachmentNamed(skin, link.slot, link.parent);
            // A vertex count of 0 marks a linked mesh not filled yet, so a mesh naming itself, or
            // one still waiting, is refused.
            if (parent < 0 || _data->attachments[parent].kind != Attachment::Kind::Mesh ||
                _data->attachments[parent].vertexCount == 0)
                fail(where + ": no parent mesh \"" + link.parent + "\"");
            const Attachment& source = _data->attachments[parent];
            mesh.vertexCount = source.vertexCount;
            mesh.vertices = source.vertices;
            mesh.weighted = source.weighted;
            mesh.regionUVs = source.regionUVs;
            mesh.triangles = source.triangles;
            // The parent's relative coordinates are now mapped through this mesh's own region, so
            // the same shape can show another image.
            resolveRegion(mesh);
        }
    }

    // ---- animations ---------------------------------------------------------------------

    // The keys of a timeline, checked to run forwards in time.
    static std::vector<float> timesOf(const ValueVector& keys, const std::string& where) {
        std::vector<float> times;
        for (const Value& key : keys) {
            float t = number(key, "time", 0.0f);
            // Equal times are allowed. A missing time reads as 0, so it passes on the first key
            // but fails after a key at a later time.
            if (t < 0 || (!times.empty() && t < times.back())) fail(where + ": keys out of time order");
            times.push_back(t);
        }
        return times;
    }

    void readAnimation(const std::string& name, const Value& a) {
        Animation animation;
        animation.name = name;
        std::string where = "animation \"" + name + "\"";
        for (const auto& [boneName, timelines] : dict(a, "bones")) {
            int bone = boneNamed(boneName);
            if (bone < 0) fail(where + ": no bone \"" + boneName + "\"");
            for (const auto& [kind, keys] : timelines.asValueMap())
                readBoneTimeline(animation, bone, kind, keys, where);
        }
        for (const auto& [slotName, timelines] : dict(a, "slots")) {
            int slot = slotNamed(slotName);
            if (slot < 0) fail(where + ": no slot \"" + slotName + "\"");
            for (const auto& [kind, keys] : timelines.asValueMap())
                readSlotTimeline(animation, slot, kind, keys, where);
        }
        // Both spellings of the key are accepted; "drawOrder" wins when it is present.
        const Value& drawOrder = a.find("drawOrder").isNull() ? a.find("draworder") : a.find("drawOrder");
        readDrawOrder(animation, drawOrder.asValueVector(), where);
        readEventKeys(animation, list(a, "events"), where);
        for (const char* kind : {"deform", "ik", "transform", "path", "physics", "attachments"}) {
            if (!a.find(kind).isNull()) _notes.skipped.insert(std::string(kind) + " timelines");
        }
        // Charged per animation before `finish` is given the same bone and slot counts, so a file
        // with too many is refused first.
        spend(_data->bones.size() * kBonePropertyCount + _data->slots.size() * 2 + 1, "animations");
        animation.finish(static_cast<int>(_data->bones.size()), static_cast<int>(_data->slots.size()));
        _data->animations.push_back(std::move(animation));
    }

    void readBoneTimeline(Animation& animation, int bone, const std::string& kind, const Value& keys,
                          const std::string& where) {
        BoneTimeline t;
        t.bone = bone;
        // What a missing "x" or "y" means: no change, which is 1 for scale and 0 for the rest. A
        // scale key with only "x": 2 gives (2, 1).
        float fallback = 0.0f;
        if (kind == "rotate") {
            t.property = BoneProperty::Rotate;
        } else if (kind == "translate") {
            t.property = BoneProperty::Translate;
        } else if (kind == "scale") {
            t.property = BoneProperty::Scale;
            fallback = 1.0f;
        } else if (kind == "shear") {
            t.property = BoneProperty::Shear;
        } else {
            _notes.skipped.insert("bone timelines \"" + kind + "\"");
            return;
        }
        t.times = timesOf(keys.asValueVector(), where);
        for (const Value& key : keys.asValueVector()) {
            if (t.property == BoneProperty::Rotate) {
                // The turn is read from "angle" when present, otherwise from "value".
                t.values.push_back(key.find("angle").isNull() ? number(key, "value", 0.0f)
                                                              : number(key, "angle", 0.0f));
                // Padding, so that each key takes two floats whatever its property.
                t.values.push_back(0.0f);
            } else {
                t.values.push_back(number(key, "x", fallback));
                t.values.push_back(number(key, "y", fallback));
            }
            t.curves.push_back(curveOf(key));
        }
        // A timeline without keys is dropped, so those kept have at least one.
        if (!t.times.empty()) animation.bones.push_back(std::move(t));
    }

    void readSlotTimeline(Animation& animation, int slot, const std::string& kind, const Value& keys,
                          const std::string& where) {
        if (kind == "attachment") {
            AttachmentTimeline t;
            t.slot = slot;
            t.times = timesOf(keys.asValueVector(), where);
            // A null or missing name becomes "", which Pose::setAttachment takes as showing
            // nothing.
            for (const Value& key : keys.asValueVector()) t.names.push_back(text(key, "name"));
            if (!t.times.empty()) animation.attachments.push_back(std::move(t));
        } else if (kind == "color" || kind == "rgba") {
            ColorTimeline t;
            t.slot = slot;
            t.times = timesOf(keys.asValueVector(), where);
            for (const Value& key : keys.asValueVector()) {
                // Pushed together with the curve, so times, colours and curves stay the same
                // length.
                t.colors.push_back(color(key, "color"));
                t.curves.push_back(curveOf(key));
            }
            if (!t.times.empty()) animation.colors.push_back(std::move(t));
        } else {
            _notes.skipped.insert("slot timelines \"" + kind + "\"");
        }
    }

    void readDrawOrder(Animation& animation, const ValueVector& keys, const std::string& where) {
        const int count = static_cast<int>(_data->slots.size());
        animation.drawOrder.times = timesOf(keys, where);
        for (const Value& key : keys) {
            const ValueVector& offsets = list(key, "offsets");
            std::vector<int> order;
            // A key without offsets stores an empty order, which keeps `orders` in step with
            // `times`.
            if (!offsets.empty()) {
                // Moved slots take their places first; the others fill the gaps in setup order.
                spend(static_cast<std::size_t>(count), "draw order keys");
                order.assign(count, -1);
                std::vector<char> moved(count, 0);
                for (const Value& o : offsets) {
                    int slot = slotNamed(text(o, "slot"));
                    // The offset counts from the slot's setup place. With slots A, B, C, D, an
                    // offset of -2 on C gives 2 - 2 = 0, and the others fill in behind it: C, A,
                    // B, D.
                    int place = slot + static_cast<int>(number(o, "offset", 0.0f));
                    // slot < 0 has to be tested first, because the next test indexes by it. Moving
                    // a slot twice, or two slots to one place, also fails.
                    if (slot < 0 || moved[slot] || place < 0 || place >= count || order[place] >= 0)
                        fail(where + ": a draw order offset that does not fit");
                    order[place] = slot;
                    moved[slot] = 1;
                }
                // `next` cannot run past the end: there are as many free places as unmoved slots.
                // It is not advanced after a slot is placed, as the search then steps over the
                // filled place.
                int next = 0;
                for (int slot = 0; slot < count; ++slot) {
                    if (moved[slot]) continue;
                    while (order[next] >= 0) ++next;
                    order[next] = slot;
                }
            }
            animation.drawOrder.orders.push_back(std::move(order));
        }
    }

    void readEventKeys(Animation& animation, const ValueVector& keys, const std::string& where) {
        // Called for its check of the time order; each event takes its own time below.
        std::vector<float> times = timesOf(keys, where);
        for (const Value& key : keys) {
            int index = eventNamed(text(key, "name"));
            if (index < 0) fail(where + ": no event \"" + text(key, "name") + "\"");
            // Whatever the key leaves out comes from the event's definition.
            const EventData& defaults = _data->events[index];
            SkeletonEvent event;
            event.time = number(key, "time", 0.0f);
            event.name = defaults.name;
            event.intValue = static_cast<int>(number(key, "int", static_cast<float>(defaults.intValue)));
            event.floatValue = number(key, "float", defaults.floatValue);
            event.stringValue = text(key, "string", defaults.stringValue);
            animation.events.push_back(std::move(event));
        }
    }

    using NameIndex = std::unordered_map<std::string, int>;

    static int indexIn(const NameIndex& index, const std::string& name) {
        auto found = index.find(name);
        return found == index.end() ? -1 : found->second;
    }
    int boneNamed(const std::string& name) const { return indexIn(_boneIndex, name); }
    int slotNamed(const std::string& name) const { return indexIn(_slotIndex, name); }
    int eventNamed(const std::string& name) const { return indexIn(_eventIndex, name); }
    int skinNamed(const std::string& name) const { return indexIn(_skinIndex, name); }
    // As SkeletonData::findAttachment: the skin's own, else the default skin's.
    int attachmentNamed(int skin, int slot, const std::string& name) const {
        auto found = _attachmentIndex.find(std::make_tuple(skin, slot, name));
        if (found != _attachmentIndex.end()) return found->second;
        const int fallback = _data->defaultSkin;
        // Stops when there is no default skin or it was the one just searched.
        if (fallback < 0 || fallback == skin) return -1;
        found = _attachmentIndex.find(std::make_tuple(fallback, slot, name));
        return found == _attachmentIndex.end() ? -1 : found->second;
    }

    // Counts `entries` more of the tables kept per bone and slot; a file whose tables would
    // pass the limit is refused, naming what it has too many of.
    void spend(std::size_t entries, const char* what) {
        // One running total covers skins, animations and draw order keys together, so the limit
        // holds for the whole file and not for each kind.
        _tableEntries += entries;
        if (_tableEntries > SkeletonJsonReader::kMaxTableEntries)
            fail("too large: its " + std::string(what) + " need more than " +
                 std::to_string(SkeletonJsonReader::kMaxTableEntries) +
                 " entries of tables per bone and slot");
    }

    // The first of each name (a name listed twice is refused, but for skins and attachments,
    // where the first is the one found).
    NameIndex _boneIndex, _slotIndex, _eventIndex, _skinIndex, _regionIndex;
    std::map<std::tuple<int, int, std::string>, int> _attachmentIndex;  // (skin, slot, name)
    std::size_t _tableEntries = 0;
    RefPtr<SkeletonData> _data;
    Atlas* _atlas;  // non-owning: the data keeps it
    // A reference to the caller's notes, which must outlive the reader.
    ReadNotes& _notes;
    std::string _images;
    std::vector<PendingLink> _links;
};

}  // namespace

RefPtr<SkeletonData> SkeletonJsonReader::read(const Value& root, Atlas* atlas, std::string* error,
                                              ReadNotes* notes) {
    // Stands in when the caller passes no notes, so the reader can write to them without testing.
    ReadNotes ignored;
    try {
        return Reader(atlas, notes ? *notes : ignored).run(root);
    } catch (const Malformed& malformed) {
        // Notes gathered before the failure stay in `notes`; only the data is discarded.
        if (error) *error = malformed.what;
        return nullptr;
    }
}

}  // namespace engine::skeleton
