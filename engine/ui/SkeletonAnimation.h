// SkeletonAnimation: a node that plays a skeletal animation (engine/skeleton) and draws it as
// textured triangles.
//
// Rules:
// - Data comes from SkeletonDataCache: each (skeleton, atlas) pair is read once and shared by
//   every node made from it. The content size is the skeleton's size × the creation scale.
//   The anchor is fixed by the skeleton's origin, so its root sits at the node's position:
//   game code that sets another anchor on a loaded skeleton changes nothing (placements are
//   written for the root at the position).
// - Tracks, queues, mixes and notices follow skeleton::AnimationState. Time advances on the
//   node's per-frame update by dt × time scale (so it stops while the node is paused or not
//   running, and a time scale of 0 freezes the pose). The pose (setup pose, the tracks in
//   order, world transforms) is worked out when it is next needed: to draw, or to answer a
//   query about bones, slots, bounds or the pose. It is always the pose of the tracks as they
//   stand then, so a skeleton nobody draws or asks about costs no posing at all.
// - Listeners (start, complete, end, event) are called at the end of the update whose time
//   crossed what they report; they may set, add or clear animations, and even remove the node.
// - An unknown animation name logs one line and changes nothing. A missing or malformed
//   skeleton or atlas file leaves the node empty (size zero) with one log line naming it; the
//   animation calls on an empty node do nothing and it draws nothing.
// - Drawing: in draw order, each slot's attachment as triangles in world space, tinted by the
//   node colour × slot colour × attachment colour, with the node's opacity and the slot's
//   blend mode; slots in a row on the same page with the same blend mode share one command.
//   A steady frame allocates nothing.
// - Queries are in the node's content space unless they say skeleton space.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Pose.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    using TrackListener = std::function<void(int track, const std::string& animation)>;
    using CompleteListener = TrackListener;
    using EventListener = std::function<void(int track, const skeleton::SkeletonEvent& event)>;

    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // Plays `name` on `track` from its start; false (one log line) for an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` on `track` (see AnimationState); on an empty track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void clearTracks();
    void clearTrack(int track);
    // Seconds a change from `from` to `to` fades over; false for an unknown name.
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setDefaultMix(float duration) { _state.setDefaultMix(duration); }
    // Searches `name` for attachments before the default skin; false when there is none.
    bool setSkin(const std::string& name);

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // The animation playing on `track`, "" when none.
    std::string getCurrentAnimationName(int track) const;
    bool isLooping(int track) const;
    // Seconds since the track's entry started (scaled time, not wrapped).
    float getTrackTime(int track) const;
    // Position inside the animation: wrapped for a loop, held at the end otherwise.
    float getAnimationTime(int track) const;
    // True when a non-looping entry has reached its end.
    bool isComplete(int track) const;

    bool hasAnimation(const std::string& name) const { return _data && _data->findAnimation(name); }
    // Duration in seconds of `name`, 0 when unknown.
    float getAnimationDuration(const std::string& name) const;
    const std::vector<std::string>& getAnimationNames() const { return _names; }
    bool isEmpty() const { return !_data; }
    float getSkeletonScale() const { return _scale; }

    // The bone's origin in content space and its world rotation (degrees counter-clockwise in
    // the skeleton, before the node's own transform); false for an unknown bone.
    bool getBonePosition(const std::string& bone, Vec2& position, float& rotation) const;
    // The bone's pose (skeleton space), or null.
    const skeleton::BonePose* findBone(const std::string& bone) const;
    // The attachment shown on `slot`, "" when none or unknown.
    std::string getSlotAttachment(const std::string& slot) const;
    // What the current pose covers, in content space; empty when nothing shows.
    Rect getSkeletonBounds() const;
    // Skeleton space to content space.
    AffineTransform getSkeletonToNodeTransform() const;
    const skeleton::Pose* getPose() const;

    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }
    void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
    void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

    // Ignored once a skeleton is loaded: the root stays at the node's position.
    void setAnchorPoint(const Vec2& anchor) override;

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

private:
    SkeletonAnimation() { _notices.reserve(skeleton::AnimationState::kNoticeRoom); }
    const skeleton::Animation* knownOrLog(const std::string& name) const;
    // Poses the skeleton from the tracks at their current times, if that is owed.
    void settlePose() const;
    void fireNotices();

    RefPtr<skeleton::SkeletonData> _data;
    std::unique_ptr<skeleton::Pose> _pose;
    mutable bool _poseStale = true;  // the tracks changed since `_pose` was worked out
    skeleton::AnimationState _state;
    std::vector<std::string> _names;
    std::string _jsonFile;
    float _scale = 1.0f;
    float _timeScale = 1.0f;
    CompleteListener _onComplete;
    TrackListener _onStart, _onEnd;
    EventListener _onEvent;
    std::vector<skeleton::StateNotice> _notices;    // reused each update
    mutable std::vector<float> _worldVertices;      // reused each draw
    mutable std::vector<DrawVertex> _drawVertices;  // reused each draw
    mutable std::vector<uint16_t> _drawIndices;     // reused each draw
    // Per slot, the vertex colour last worked out and what it was worked out from: colours
    // rarely change, and working one out is four divisions.
    struct SlotColour {
        Color4F slot;
        int attachment = -1;
        uint32_t tintAndOpacity = 0;
        Color4B colour;
        bool known = false;
    };
    mutable std::vector<SlotColour> _slotColours;
};

}  // namespace engine
