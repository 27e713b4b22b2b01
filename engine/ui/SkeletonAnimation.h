// SkeletonAnimation: a skeletal animation node, timed from the skeleton file (format in
// engine/ui/README.md).
//
// Rules:
// - The content size is the skeleton's size × the creation scale. The anchor is fixed by the
//   skeleton's origin so that its root bone always sits at the node's position, as a skeletal
//   runtime draws it: game code that sets another anchor on a loaded skeleton changes nothing
//   (placements are written for the root at the position).
// - One entry per track. `setAnimation` replaces the track's entry (and drops its queue);
//   `addAnimation` queues an entry that starts `delay` seconds after the current entry began,
//   or when it ends for a delay ≤ 0 (its duration plus the delay); left-over time carries in.
// - Time advances on the node's per-frame update by dt × time scale (so it stops while the
//   node is paused or not running). A looping entry wraps at its duration and reports a
//   completion at every wrap; a non-looping one holds its end and reports completion once.
// - An unknown animation name logs one line and changes nothing. A missing or malformed
//   skeleton or atlas file leaves the node empty (size zero) with one log line naming it; the
//   animation calls on an empty node do nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // Plays `name` on `track` from its start; false (one log line) for an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` on `track` (see the rules); on an empty track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void clearTracks();
    void clearTrack(int track);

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

    bool hasAnimation(const std::string& name) const { return _durations.count(name) != 0; }
    // Duration in seconds of `name`, 0 when unknown.
    float getAnimationDuration(const std::string& name) const;
    const std::vector<std::string>& getAnimationNames() const { return _names; }
    bool isEmpty() const { return _empty; }
    float getSkeletonScale() const { return _scale; }

    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }

    // Ignored once a skeleton is loaded: the root bone stays at the node's position.
    void setAnchorPoint(const Vec2& anchor) override;

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) const override;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float duration = 0.0f;
        float delay = 0.0f;  // queued entries: start time relative to the previous entry's start
        float time = 0.0f;
        bool completed = false;
    };
    struct Track {
        Entry current;
        std::vector<Entry> queue;
    };

    SkeletonAnimation() = default;
    bool loadSkeleton(const std::string& jsonFile);
    bool knownOrLog(const std::string& name) const;
    Entry makeEntry(const std::string& name, bool loop) const;
    // Starts the queued entries whose start time the current entry has reached.
    static void startQueued(Track& track);
    const Entry* current(int track) const;

    std::map<std::string, float> _durations;
    std::vector<std::string> _names;
    std::string _jsonFile;
    float _scale = 1.0f;
    Color3B _placeholderColor{160, 160, 160};
    bool _empty = true;
    float _timeScale = 1.0f;
    std::map<int, Track> _tracks;
    CompleteListener _onComplete;
};

}  // namespace engine
