// Feeds arbitrary text to the skeleton reader over a small fixed atlas: it must refuse or
// accept without crashing, and an accepted skeleton must pose every animation at a few times
// (setup pose, timelines, world transforms, vertices, bounds) without reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/Pose.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/ui/JsonReader.h"

namespace {

// A rotated and a trimmed region besides a plain one, as the seed files use them.
constexpr const char* kAtlas =
    "parts.png\nsize: 64,32\nplain\n  xy: 0, 0\n  size: 16, 8\nturned\n  rotate: true\n  xy: 16, 0\n"
    "  size: 20, 10\ntrimmed\n  xy: 40, 0\n  size: 10, 6\n  orig: 20, 12\n  offset: 4, 2\n";
constexpr float kTimes[] = {0.0f, 0.1f, 0.5f, 1.0f, 7.5f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::RefPtr<engine::skeleton::Atlas> atlas =
        engine::skeleton::AtlasReader::read(kAtlas, nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    std::string error;
    if (!engine::JsonReader::parse(text, root, error)) return 0;
    engine::skeleton::ReadNotes notes;
    engine::RefPtr<engine::skeleton::SkeletonData> skeleton =
        engine::skeleton::SkeletonJsonReader::read(root, atlas, &error, &notes);
    if (!skeleton) return 0;
    engine::skeleton::Pose pose(skeleton.get());
    engine::skeleton::AnimationState state;
    std::vector<float> scratch;
    std::vector<engine::skeleton::StateNotice> notices;
    for (const engine::skeleton::Animation& animation : skeleton->animations) {
        state.setAnimation(0, &animation, true);
        for (float time : kTimes) {
            state.update(time);
            pose.setToSetupPose();
            state.apply(pose);
            pose.updateWorldTransforms();
            engine::Rect bounds;
            pose.bounds(bounds, scratch);
            state.takeNotices(notices);
        }
    }
    return 0;
}
