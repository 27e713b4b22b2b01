// A pose remembers where each timeline's last key lookup ended. Whatever path the time took to
// get somewhere (frame by frame, over a loop's end, backwards, a long jump), the pose there
// must be exactly the one a fresh pose gets by going straight to that time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/Pose.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

using engine::RefPtr;
using namespace engine::skeleton;

constexpr float kFrame = 1.0f / 60.0f;

// Key times: uneven, two keys at the same moment, more of them than a short timeline has (so
// the long-timeline search runs too).
const std::vector<float> kLongTimes = {0.0f, 0.05f, 0.1f, 0.1f,  0.3f, 0.31f, 0.32f, 0.6f,
                                       0.9f, 0.95f, 1.2f, 1.25f, 1.5f, 1.7f,  1.9f,  2.0f};
const std::vector<float> kShortTimes = {0.2f, 0.7f, 1.1f, 1.6f};  // the first key after the start

// Two bones and two slots; every kind of timeline, with long and short ones.
RefPtr<SkeletonData> makeData() {
    RefPtr<SkeletonData> data(new SkeletonData());
    data->release();  // the RefPtr holds the only reference
    data->bones.resize(2);
    data->bones[1].parent = 0;
    data->bones[1].x = 10.0f;
    data->slots.resize(2);
    data->slots[1].bone = 1;
    data->attachments.resize(2);
    data->skins.resize(1);
    data->skins[0].name = SkeletonData::kDefaultSkin;
    data->skins[0].bySlot = {{{"a", 0}, {"b", 1}}, {{"a", 0}, {"b", 1}}};
    data->defaultSkin = 0;

    Animation animation;
    animation.name = "walk";
    const BoneProperty properties[] = {BoneProperty::Rotate, BoneProperty::Translate, BoneProperty::Scale,
                                       BoneProperty::Shear};
    for (int bone = 0; bone < 2; ++bone) {
        for (BoneProperty property : properties) {
            BoneTimeline t;
            t.bone = bone;
            t.property = property;
            t.times = bone == 0 ? kLongTimes : kShortTimes;
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                t.values.push_back(std::sin(static_cast<float>(k) * 1.7f) * 40.0f);
                t.values.push_back(1.0f + 0.1f * static_cast<float>(k % 5));
                // Two curves a key, x's then y's, of different kinds.
                t.curves.push_back(k % 3 == 0   ? Curve::bezier(0.25f, 0.0f, 0.75f, 1.0f)
                                   : k % 3 == 1 ? Curve::stepped()
                                                : Curve::linear());
                t.curves.push_back(k % 2 == 0 ? Curve::linear() : Curve::bezier(0.1f, 0.6f, 0.4f, 1.0f));
            }
            animation.bones.push_back(t);
        }
    }
    ColorTimeline color;
    color.slot = 1;
    color.times = kLongTimes;
    for (std::size_t k = 0; k < kLongTimes.size(); ++k) {
        float v = static_cast<float>(k) / static_cast<float>(kLongTimes.size());
        color.colors.push_back({v, 1.0f - v, 0.5f, 1.0f});
        for (int channel = 0; channel < 4; ++channel)  // r, g, b, a
            color.curves.push_back(channel == 1 ? Curve::stepped() : Curve::linear());
    }
    animation.colors.push_back(color);
    AttachmentTimeline attachment;
    attachment.slot = 0;
    attachment.times = kLongTimes;
    for (std::size_t k = 0; k < kLongTimes.size(); ++k) attachment.names.push_back(k % 2 ? "b" : "a");
    animation.attachments.push_back(attachment);
    animation.drawOrder.times = kShortTimes;
    animation.drawOrder.orders = {{1, 0}, {}, {1, 0}, {}};
    animation.finish(2, 2);
    data->animations.push_back(animation);
    return data;
}

void expectSamePose(const Pose& walked, const Pose& jumped, const std::string& where) {
    for (std::size_t b = 0; b < walked.bones.size(); ++b) {
        const BonePose& w = walked.bones[b];
        const BonePose& j = jumped.bones[b];
        const float wv[] = {w.x, w.y, w.rotation, w.scaleX, w.scaleY, w.shearX, w.shearY,
                            w.a, w.b, w.c,        w.d,      w.worldX, w.worldY};
        const float jv[] = {j.x, j.y, j.rotation, j.scaleX, j.scaleY, j.shearX, j.shearY,
                            j.a, j.b, j.c,        j.d,      j.worldX, j.worldY};
        for (std::size_t v = 0; v < std::size(wv); ++v)
            ASSERT_EQ(wv[v], jv[v]) << where << ", bone " << b << ", value " << v;
    }
    for (std::size_t s = 0; s < walked.slots.size(); ++s) {
        ASSERT_EQ(walked.slots[s].attachment, jumped.slots[s].attachment) << where << ", slot " << s;
        ASSERT_EQ(walked.slots[s].color.r, jumped.slots[s].color.r) << where << ", slot " << s;
        ASSERT_EQ(walked.slots[s].color.g, jumped.slots[s].color.g) << where << ", slot " << s;
    }
    ASSERT_EQ(walked.drawOrder, jumped.drawOrder) << where;
}

void poseAt(Pose& pose, const Animation& animation, float time) {
    pose.setToSetupPose();
    animation.apply(pose, time, 1.0f);
    pose.updateWorldTransforms();
}

TEST(KeyLookupTest, AnyPathToATimeGivesThePoseOfGoingStraightThere) {
    RefPtr<SkeletonData> data = makeData();
    const Animation& walk = data->animations[0];
    ASSERT_FLOAT_EQ(walk.duration, 2.0f);
    ASSERT_NE(Pose(data.get()).keyCursors(walk), nullptr) << "the pose remembers keys for its data";

    // Frame by frame over three loops; then backwards; then long jumps both ways; and times
    // exactly on keys, before the first short key and after the last one.
    std::vector<float> path;
    for (int frame = 0; frame < 3 * 120 + 7; ++frame)
        path.push_back(std::fmod(frame * kFrame, walk.duration));
    for (float t = 1.95f; t > 0.0f; t -= 0.07f) path.push_back(t);
    for (float t : {0.1f, 1.9f, 0.0f, 2.0f, 0.3f, 0.31f, 0.32f, 0.05f, 1.25f, 0.2f, 0.19f, 1.6f, 2.0f, 0.0f})
        path.push_back(t);

    Pose walked(data.get());
    for (std::size_t step = 0; step < path.size(); ++step) {
        poseAt(walked, walk, path[step]);
        Pose jumped(data.get());
        poseAt(jumped, walk, path[step]);
        expectSamePose(walked, jumped, "step " + std::to_string(step) + " at " + std::to_string(path[step]));
    }
}

// The remembered keys belong to one pose: two poses of one data, at different times, never
// disturb each other.
TEST(KeyLookupTest, PosesOfOneDataKeepTheirOwnPlace) {
    RefPtr<SkeletonData> data = makeData();
    const Animation& walk = data->animations[0];
    Pose early(data.get()), late(data.get());
    for (int frame = 0; frame < 200; ++frame) {
        float t = std::fmod(frame * kFrame, walk.duration);
        float u = std::fmod(1.3f + frame * 3 * kFrame, walk.duration);
        poseAt(early, walk, t);
        poseAt(late, walk, u);
        Pose fresh(data.get());
        poseAt(fresh, walk, t);
        expectSamePose(early, fresh, "early pose, frame " + std::to_string(frame));
        poseAt(fresh, walk, u);
        expectSamePose(late, fresh, "late pose, frame " + std::to_string(frame));
    }
}

// An animation the pose's data does not hold is applied by plain searches.
TEST(KeyLookupTest, AnAnimationOfOtherDataIsSearchedAfresh) {
    RefPtr<SkeletonData> data = makeData();
    RefPtr<SkeletonData> other = makeData();
    Pose pose(data.get());
    EXPECT_EQ(pose.keyCursors(other->animations[0]), nullptr);
    Animation loose = data->animations[0];
    EXPECT_EQ(pose.keyCursors(loose), nullptr);
    Pose reference(data.get());
    for (float t : {0.4f, 1.7f, 0.1f}) {
        poseAt(pose, loose, t);
        poseAt(reference, data->animations[0], t);
        expectSamePose(pose, reference, "loose copy at " + std::to_string(t));
    }
}

}  // namespace
