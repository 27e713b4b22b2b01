#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Pose.h"

namespace engine::skeleton {
namespace {

// Timelines up to this many keys are searched from the end, which beats a binary search there.
constexpr std::size_t kShortTimeline = 8;

// The key at or before `time`; -1 before the first key.
int keyAt(const std::vector<float>& times, float time) {
    if (times.size() <= kShortTimeline) {
        // Playback that holds past the last key ends this search on its first comparison.
        int i = static_cast<int>(times.size()) - 1;
        while (i >= 0 && times[i] > time) --i;
        return i;
    }
    // upper_bound gives the first key later than the time, so one step back is the key in force. A
    // time equal to a key selects that key, and among equal times the last one.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

// The fraction of the way from key `i` to the next at `time`, through the key's curve for
// `channel` of its `channels`; 0 on the last key.
float fractionAt(const std::vector<float>& times, const std::vector<Curve>& curves, int channels, int channel,
                 int i, float time) {
    if (i + 1 >= static_cast<int>(times.size())) return 0.0f;
    float span = times[i + 1] - times[i];
    return curves[static_cast<std::size_t>(i * channels + channel)].apply(
        span > 0.0f ? (time - times[i]) / span : 1.0f);
}

// Brings an angle into -180 (included) to 180 (excluded): 190 becomes -170, and 180 becomes -180.
float wrapDegrees(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

// A full weight sets the value outright, the usual case.
void blend(float& value, float target, float alpha) {
    value = alpha >= 1.0f ? target : value + (target - value) * alpha;
}

// Steps a remembered key may move forward before a search is quicker.
constexpr int kForwardSteps = 4;

// keyFrom when the remembered key is not the answer: a few steps forward, else a search.
int keyAfterMove(const std::vector<float>& times, float time, int* cursor) {
    const int last = static_cast<int>(times.size()) - 1;
    int i = *cursor;
    if (i >= 0 && i <= last && times[i] <= time) {
        for (int steps = 0; i < last && times[i + 1] <= time; ++i) {
            if (++steps > kForwardSteps) {
                i = keyAt(times, time);
                break;
            }
        }
    } else {
        i = keyAt(times, time);
    }
    *cursor = std::max(i, 0);
    return i;
}

// keyAt, starting from the key `*cursor` found last time and leaving the answer there: time
// that moved forward by a frame is mostly still at that key, else a few after it. Time that
// went backwards (a loop's wrap) or jumped far is searched afresh. Without a cursor, a plain
// search. Inline: the usual answer, the same key again, is two comparisons.
inline int keyFrom(const std::vector<float>& times, float time, int* cursor) {
    if (!cursor) return keyAt(times, time);
    const auto i = static_cast<std::size_t>(*cursor);
    if (i + 1 < times.size() && times[i] <= time && time < times[i + 1]) return *cursor;
    return keyAfterMove(times, time, cursor);
}

void applyBone(const BoneTimeline& t, const BoneData& setup, BonePose& bone, float time, float alpha,
               int* key) {
    int i = keyFrom(t.times, time, key);
    if (i < 0) return;
    float fx = fractionAt(t.times, t.curves, 2, 0, i, time);
    float fy = t.property == BoneProperty::Rotate ? 0.0f
               : t.sharedCurves                   ? fx
                                                  : fractionAt(t.times, t.curves, 2, 1, i, time);
    std::size_t next = std::min<std::size_t>(i + 1, t.times.size() - 1);
    float vx = t.values[2 * i] + (t.values[2 * next] - t.values[2 * i]) * fx;
    float vy = t.values[2 * i + 1] + (t.values[2 * next + 1] - t.values[2 * i + 1]) * fy;
    switch (t.property) {
        case BoneProperty::Rotate:
            if (alpha >= 1.0f)
                bone.rotation = setup.rotation + vx;
            else
                bone.rotation += wrapDegrees(setup.rotation + vx - bone.rotation) * alpha;
            break;
        case BoneProperty::Translate:
            blend(bone.x, setup.x + vx, alpha);
            blend(bone.y, setup.y + vy, alpha);
            break;
        case BoneProperty::Scale:
            blend(bone.scaleX, setup.scaleX * vx, alpha);
            blend(bone.scaleY, setup.scaleY * vy, alpha);
            break;
        case BoneProperty::Shear:
            blend(bone.shearX, setup.shearX + vx, alpha);
            blend(bone.shearY, setup.shearY + vy, alpha);
            break;
    }
}

void applyColor(const ColorTimeline& t, SlotPose& slot, float time, float alpha, int* key) {
    int i = keyFrom(t.times, time, key);
    if (i < 0) return;
    const float first = fractionAt(t.times, t.curves, 4, 0, i, time);
    auto f = [&](int channel) {
        return channel == 0 || t.sharedCurves ? first : fractionAt(t.times, t.curves, 4, channel, i, time);
    };
    const Color4F& from = t.colors[i];
    const Color4F& to = t.colors[std::min<std::size_t>(i + 1, t.colors.size() - 1)];
    blend(slot.color.r, from.r + (to.r - from.r) * f(0), alpha);
    blend(slot.color.g, from.g + (to.g - from.g) * f(1), alpha);
    blend(slot.color.b, from.b + (to.b - from.b) * f(2), alpha);
    blend(slot.color.a, from.a + (to.a - from.a) * f(3), alpha);
}

}  // namespace

namespace {

// Whether each run of `channels` curves (one key's) holds one curve `channels` times: the
// older exports' form, whose values all move alike, so one fraction serves them all.
bool curvesShared(const std::vector<Curve>& curves, std::size_t channels) {
    for (std::size_t at = 0; at + channels <= curves.size(); at += channels)
        for (std::size_t c = 1; c < channels; ++c)
            if (!(curves[at + c] == curves[at])) return false;
    return true;
}

}  // namespace

void Animation::finish(int boneCount, int slotCount) {
    duration = 0.0f;
    for (BoneTimeline& t : bones) t.sharedCurves = curvesShared(t.curves, 2);
    for (ColorTimeline& t : colors) t.sharedCurves = curvesShared(t.curves, 4);
    auto later = [this](const std::vector<float>& times) {
        if (!times.empty()) duration = std::max(duration, times.back());
    };
    _slotBase = boneCount * kBonePropertyCount;
    _keyed.assign(static_cast<std::size_t>(_slotBase + slotCount * 2 + 1), 0);
    for (const BoneTimeline& t : bones) {
        later(t.times);
        _keyed[boneProperty(t.bone, t.property)] = 1;
    }
    for (const ColorTimeline& t : colors) {
        later(t.times);
        _keyed[colorProperty(t.slot)] = 1;
    }
    for (const AttachmentTimeline& t : attachments) {
        later(t.times);
        _keyed[attachmentProperty(t.slot)] = 1;
    }
    later(drawOrder.times);
    if (!drawOrder.times.empty()) _keyed[drawOrderProperty()] = 1;
    for (const SkeletonEvent& e : events) duration = std::max(duration, e.time);
}

void Animation::apply(Pose& pose, float time, float alpha, const Animation* shared, float sharedAlpha) const {
    const SkeletonData& data = pose.data();
    auto alphaOf = [&](int property) { return shared && shared->keys(property) ? sharedAlpha : alpha; };
    // The pose's remembered keys, one per timeline in the order below; none: plain searches.
    int* cursors = pose.keyCursors(*this);
    auto cursor = [cursors](std::size_t timeline) { return cursors ? cursors + timeline : nullptr; };
    std::size_t timeline = 0;
    for (const BoneTimeline& t : bones) {
        float a = alphaOf(boneProperty(t.bone, t.property));
        if (a > 0.0f) applyBone(t, data.bones[t.bone], pose.bones[t.bone], time, a, cursor(timeline));
        ++timeline;
    }
    for (const ColorTimeline& t : colors) {
        float a = alphaOf(colorProperty(t.slot));
        if (a > 0.0f) applyColor(t, pose.slots[t.slot], time, a, cursor(timeline));
        ++timeline;
    }
    for (const AttachmentTimeline& t : attachments) {
        int* key = cursor(timeline++);
        if (alphaOf(attachmentProperty(t.slot)) <= 0.0f) continue;
        int i = keyFrom(t.times, time, key);
        if (i >= 0) pose.setAttachment(t.slot, t.names[i]);
    }
    if (!drawOrder.times.empty() && alphaOf(drawOrderProperty()) > 0.0f) {
        int i = keyFrom(drawOrder.times, time, cursor(timeline));
        if (i >= 0) {
            const std::vector<int>& order = drawOrder.orders[i];
            if (order.empty()) {
                for (std::size_t s = 0; s < pose.drawOrder.size(); ++s)
                    pose.drawOrder[s] = static_cast<int>(s);
            } else {
                std::copy(order.begin(), order.end(), pose.drawOrder.begin());
            }
        }
    }
}

std::size_t Animation::timelineCount() const {
    return bones.size() + colors.size() + attachments.size() + (drawOrder.times.empty() ? 0 : 1);
}

}  // namespace engine::skeleton
