/*
 * Connects three parts: shared skeleton data, an AnimationState that keeps the tracks' time, and a
 * Pose worked out from both. Changes to tracks, skin or time only set `_poseStale`; settlePose
 * does the posing when draw or a query needs it. update advances the tracks and then delivers
 * their notices to the listeners. draw turns the posed slots into batched triangles, reusing the
 * mutable buffers between frames. A null `_data` marks an empty node, and `_pose` exists exactly
 * when `_data` does.
 */
#include "engine/ui/SkeletonAnimation.h"

#include <algorithm>

#include "engine/base/Factory.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine {
namespace {

// A command's indices are 16-bit.
constexpr std::size_t kMaxBatchVertices = 65535;

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* s = new SkeletonAnimation();
    return finishCreate(s, s->initWithJsonFile(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
    if (!Node::init()) return false;
    _jsonFile = jsonFile;
    _scale = scale;
    std::string error;
    _data = skeleton::SkeletonDataCache::shared().load(jsonFile, atlasFile, &error);
    if (!_data) {
        Log::error("SkeletonAnimation: %s", error.c_str());
        // Still true, so that a failed load yields an empty node and not a failed creation. The
        // early return also leaves such a node without scheduled updates.
        return true;
    }
    for (const skeleton::Animation& animation : _data->animations) _names.push_back(animation.name);
    // The pose gets a raw pointer to the data; `_data` is declared before `_pose`, so it is
    // destroyed after it.
    _pose = std::make_unique<skeleton::Pose>(_data.get());
    _slotColours.assign(_data->slots.size(), SlotColour{});
    setContentSize(Size(_data->width * _scale, _data->height * _scale));
    // Puts the anchor on the skeleton's origin: x = -50 and width = 200 give 50 / 200 = 0.25.
    // Node's version is called because the override ignores anchors once `_data` is set.
    Node::setAnchorPoint(Vec2(-_data->x / _data->width, -_data->y / _data->height));
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setAnchorPoint(const Vec2& anchor) {
    if (!_data) Node::setAnchorPoint(anchor);
}

// An empty node returns null without logging, as the failed load has already logged its line.
const skeleton::Animation* SkeletonAnimation::knownOrLog(const std::string& name) const {
    if (!_data) return nullptr;
    if (const skeleton::Animation* animation = _data->findAnimation(name)) return animation;
    Log::error("SkeletonAnimation: no animation \"%s\" in \"%s\"", name.c_str(), _jsonFile.c_str());
    return nullptr;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const skeleton::Animation* animation = knownOrLog(name);
    if (!animation) return false;
    if (!_state.setAnimation(track, animation, loop)) {
        Log::error("SkeletonAnimation: no track %d in \"%s\"", track, _jsonFile.c_str());
        return false;
    }
    _poseStale = true;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const skeleton::Animation* animation = knownOrLog(name);
    if (!animation) return false;
    if (!_state.addAnimation(track, animation, loop, delay)) {
        Log::error("SkeletonAnimation: no track %d in \"%s\"", track, _jsonFile.c_str());
        return false;
    }
    _poseStale = true;
    return true;
}

void SkeletonAnimation::clearTracks() {
    _state.clearTracks();
    // The next settlePose starts from the setup pose, so what the cleared tracks had set does not
    // linger.
    _poseStale = _data != nullptr;
}

void SkeletonAnimation::clearTrack(int track) {
    _state.clearTrack(track);
    _poseStale = _data != nullptr;
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    const skeleton::Animation* a = knownOrLog(from);
    // `to` is looked up only when `from` is known, so two unknown names still log one line.
    const skeleton::Animation* b = a ? knownOrLog(to) : nullptr;
    if (!b) return false;
    _state.setMix(a, b, duration);
    return true;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!_pose) return false;
    // Settles any owed pose first, so the skin is changed on up-to-date slots; the pose is then
    // marked stale again so that the tracks are applied over the new skin.
    settlePose();
    if (!_pose->setSkin(name)) return false;
    _poseStale = true;
    return true;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const skeleton::TrackEntry* entry = _state.current(track);
    return entry ? entry->animation->name : std::string();
}

bool SkeletonAnimation::isLooping(int track) const {
    const skeleton::TrackEntry* entry = _state.current(track);
    return entry && entry->loop;
}

float SkeletonAnimation::getTrackTime(int track) const {
    const skeleton::TrackEntry* entry = _state.current(track);
    return entry ? std::max(0.0f, entry->time) : 0.0f;
}

float SkeletonAnimation::getAnimationTime(int track) const {
    const skeleton::TrackEntry* entry = _state.current(track);
    return entry ? entry->animationTime() : 0.0f;
}

bool SkeletonAnimation::isComplete(int track) const {
    const skeleton::TrackEntry* entry = _state.current(track);
    return entry && entry->completed;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const skeleton::Animation* animation = _data ? _data->findAnimation(name) : nullptr;
    return animation ? animation->duration : 0.0f;
}

// The pointer leads into `_pose`, so what it shows changes whenever the pose is settled again;
// copy the values to keep them.
const skeleton::BonePose* SkeletonAnimation::findBone(const std::string& bone) const {
    int index = _data ? _data->findBone(bone) : -1;
    if (index < 0) return nullptr;
    settlePose();
    return &_pose->bones[index];
}

bool SkeletonAnimation::getBonePosition(const std::string& bone, Vec2& position, float& rotation) const {
    const skeleton::BonePose* pose = findBone(bone);
    if (!pose) return false;
    position = getSkeletonToNodeTransform().apply(Vec2(pose->worldX, pose->worldY));
    rotation = pose->worldRotation();
    return true;
}

std::string SkeletonAnimation::getSlotAttachment(const std::string& slot) const {
    int index = _data ? _data->findSlot(slot) : -1;
    if (index < 0) return {};
    settlePose();
    if (_pose->slots[index].attachment < 0) return {};
    return _data->attachments[_pose->slots[index].attachment].name;
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    Rect bounds;
    if (!_pose) return {};
    settlePose();
    if (!_pose->bounds(bounds, _worldVertices)) return {};
    return getSkeletonToNodeTransform().applyToRect(bounds);
}

AffineTransform SkeletonAnimation::getSkeletonToNodeTransform() const {
    if (!_data) return AffineTransform::identity();
    // Scales first, then shifts by the already scaled origin: with x = -50 and scale 2, a point at
    // 10 becomes 20 and then 120.
    return AffineTransform::translation(-_data->x * _scale, -_data->y * _scale) *
           AffineTransform::scale(_scale, _scale);
}

void SkeletonAnimation::update(float dt) {
    Node::update(dt);
    if (!_data) return;
    float scaled = dt * _timeScale;
    // With no time to add, the tracks and the pose stay as they are, but notices already waiting
    // are still delivered below.
    if (scaled > 0.0f) {
        _state.update(scaled);
        _poseStale = true;
    }
    fireNotices();
}

void SkeletonAnimation::settlePose() const {
    if (!_poseStale) return;
    // The steps must keep this order: the setup pose clears the last result, the tracks write over
    // it, and world transforms are derived from what they wrote. Callers make sure `_pose` exists.
    _poseStale = false;
    _pose->setToSetupPose();
    _state.apply(*_pose);
    _pose->updateWorldTransforms();
}

const skeleton::Pose* SkeletonAnimation::getPose() const {
    if (_pose) settlePose();
    return _pose.get();
}

void SkeletonAnimation::fireNotices() {
    _state.takeNotices(_notices);
    if (_notices.empty()) return;
    // A listener may remove this node, or start what queues new notices (the next update's).
    retain();
    std::vector<skeleton::StateNotice> notices;
    // The loop walks a local list, so a listener that causes `_notices` to be refilled cannot
    // disturb it.
    std::swap(notices, _notices);
    for (const skeleton::StateNotice& n : notices) {
        using Kind = skeleton::StateNotice::Kind;
        const std::string& name = n.animation->name;
        if (n.kind == Kind::Event && _onEvent) {
            // Listeners are copied before the call, because one may replace itself through its
            // setter while running.
            EventListener listener = _onEvent;
            listener(n.track, *n.event);
        } else if (n.kind != Kind::Event) {
            TrackListener listener = n.kind == Kind::Start ? _onStart
                                     : n.kind == Kind::End ? _onEnd
                                                           : _onComplete;
            if (listener) listener(n.track, name);
        }
    }
    notices.clear();
    std::swap(notices, _notices);  // keep the capacity for the next update
    // May destroy the node, so no member may be touched after this.
    release();
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const {
    if (!_data || opacity == 0) return;
    settlePose();
    const AffineTransform toWorld = transform * getSkeletonToNodeTransform();
    const Color3B& tint = getColor();
    // Packs tint and opacity into one value for a single comparison: tint (255, 128, 0) at opacity
    // 255 gives 0xFF8000FF.
    const uint32_t tintAndOpacity =
        uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | opacity;
    DrawCommand batch;
    batch.globalZOrder = getGlobalZOrder();
    batch.color = {255, 255, 255, opacity};
    // Slots in a row that share a page and a blend mode go out as one command.
    std::size_t vertices = 0, indices = 0;
    auto flush = [&] {
        if (indices > 0)
            list.addTriangles(batch, _drawVertices.data(), static_cast<uint32_t>(vertices),
                              _drawIndices.data(), static_cast<uint32_t>(indices));
        vertices = indices = 0;
    };
    for (int slot : _pose->drawOrder) {
        const skeleton::SlotPose& slotPose = _pose->slots[slot];
        if (slotPose.attachment < 0) continue;
        const skeleton::Attachment& attachment = _data->attachments[slotPose.attachment];
        const Texture2D* texture = attachment.region ? _data->atlas->textureOf(*attachment.region) : nullptr;
        if (!texture) continue;
        const Color4F& s = slotPose.color;
        SlotColour& known = _slotColours[slot];
        // Recomputes the colour only when the slot colour, attachment, tint or opacity differs
        // from what the stored one was made from.
        if (!known.known || known.attachment != slotPose.attachment ||
            known.tintAndOpacity != tintAndOpacity || known.slot.r != s.r || known.slot.g != s.g ||
            known.slot.b != s.b || known.slot.a != s.a) {
            const Color4F& a = attachment.color;
            known = SlotColour{
                s, slotPose.attachment, tintAndOpacity,
                Color4B{channel(s.r * a.r * tint.r / 255.0f), channel(s.g * a.g * tint.g / 255.0f),
                        channel(s.b * a.b * tint.b / 255.0f), channel(s.a * a.a * opacity / 255.0f)},
                true};
        }
        const Color4B color = known.colour;
        // Skipped before the batch test, so an invisible slot does not split a run of slots that
        // could share a command.
        if (color.a == 0) continue;
        const std::size_t count = static_cast<std::size_t>(attachment.vertexCount);
        const BlendMode blend = _data->slots[slot].blend;
        // The vertex limit keeps indices within 16 bits: 65000 vertices plus 600 more would pass
        // 65535, so the batch is sent and counting restarts at 0. Before the first batch the flush
        // has no indices and does nothing.
        if (texture != batch.texture || blend != batch.blend || vertices + count > kMaxBatchVertices) {
            flush();
            batch.texture = texture;
            batch.blend = blend;
        }
        // The buffers grow but never shrink here. Growing may move them, so data() is read again
        // after each resize.
        if (_drawVertices.size() < vertices + count) _drawVertices.resize(vertices + count);
        if (_drawIndices.size() < indices + attachment.triangles.size())
            _drawIndices.resize(indices + attachment.triangles.size());
        _pose->computeDrawVertices(slot, attachment, toWorld, _drawVertices.data() + vertices);
        for (std::size_t i = 0; i < count; ++i) _drawVertices[vertices + i].color = color;
        // Attachment indices count from 0, so they are shifted past the vertices already in the
        // batch: after 4 vertices, triangle 0, 1, 2 becomes 4, 5, 6.
        for (uint16_t index : attachment.triangles)
            _drawIndices[indices++] = static_cast<uint16_t>(vertices + index);
        vertices += count;
    }
    // Sends the last run, which no later slot has pushed out.
    flush();
}

}  // namespace engine
