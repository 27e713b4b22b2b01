// AnimationState: the tracks of one skeleton, what they play and when, and the mixes between.
//
// Rules:
// - One current entry per track, plus a queue. `setAnimation` replaces the current entry and
//   drops the queue; `addAnimation` queues an entry that starts `delay` seconds after the
//   current entry began, or, for a delay ≤ 0, at its end plus the delay; left-over time
//   carries into it. On an empty track the entry becomes current and waits out its delay.
// - `update(dt)` advances every track by dt (the caller scales it; 0 changes nothing). A
//   looping entry wraps at its duration; a non-looping one holds its last pose.
// - Notices, queued during the calls and handed over by `takeNotices`, in order: start (an
//   entry became current), end (it stopped being current), complete (a loop wrapped, at most
//   kMaxCompletionsPerUpdate per update; a one-shot reached its end, once), event (the track
//   time passed a key: each key at most once per update, so a long update fires the keys up
//   to the loop point, the completion, then the keys from the start of the loop it ended in).
// - A replaced entry keeps playing under the new one for the mix duration of the pair
//   (`setMix`, else the default mix; 0 cuts at once): the old pose fades out as the new one
//   fades in. The outgoing entry fires no notices while it fades.
// - `apply` writes the tracks into a pose, track 0 first, each over what the lower ones set.
// No allocation in steady updates (the notice list keeps its capacity).
#pragma once

#include <vector>

#include "engine/skeleton/Animation.h"

namespace engine::skeleton {

class Pose;

struct TrackEntry {
    const Animation* animation = nullptr;  // non-owning: in the skeleton's data
    bool loop = false;
    float delay = 0.0f;  // queued entries only
    float time = 0.0f;   // seconds since the entry started; negative while it waits
    bool completed = false;
    bool fresh = true;  // nothing played yet: a key at the very start still fires

    // Seconds into the animation: wrapped for a loop, held at the end otherwise.
    float animationTime() const;
};

struct StateNotice {
    enum class Kind { Start, Complete, End, Event };
    Kind kind = Kind::Start;
    int track = 0;
    const Animation* animation = nullptr;  // non-owning
    const SkeletonEvent* event = nullptr;  // Event notices; non-owning
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    // A huge frame time on a short loop must not flood the listeners.
    static constexpr int kMaxCompletionsPerUpdate = 16;
    // Notices one update usually queues: both notice lists start with room for them.
    static constexpr std::size_t kNoticeRoom = 32;

    AnimationState() { _notices.reserve(kNoticeRoom); }

    // False (nothing changes) for a track outside 0..kMaxTracks-1 or a null animation.
    bool setAnimation(int track, const Animation* animation, bool loop);
    bool addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    void setMix(const Animation* from, const Animation* to, float duration);
    void setDefaultMix(float duration) { _defaultMix = duration > 0.0f ? duration : 0.0f; }
    float getMix(const Animation* from, const Animation* to) const;

    void update(float dt);
    void apply(Pose& pose) const;

    // The track's current entry, or null.
    const TrackEntry* current(int track) const;
    // The mix weight of the track's current entry (1 when no mix runs).
    float mixAlpha(int track) const;
    // Moves the queued notices into `out` (replacing its content); `out`'s storage is kept for
    // the next ones, so give it room (kNoticeRoom) to keep steady updates allocation-free.
    void takeNotices(std::vector<StateNotice>& out);

private:
    struct Track {
        bool active = false;
        TrackEntry current;
        bool mixing = false;
        TrackEntry from;
        float mixTime = 0.0f, mixDuration = 0.0f;
        std::vector<TrackEntry> queue;
    };
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };

    Track* trackAt(int track);
    void notice(StateNotice::Kind kind, int track, const Animation* animation,
                const SkeletonEvent* event = nullptr);
    // Makes `entry` current on `track`, ending and (with a mix) fading out the old one.
    void replace(Track& t, int track, const TrackEntry& entry);
    void advance(TrackEntry& entry, int track, float dt);
    void fireEvents(const TrackEntry& entry, int track, float from, float to, bool inclusive);
    void startQueued(Track& t, int track);

    std::vector<Track> _tracks;
    std::vector<Mix> _mixes;
    float _defaultMix = 0.0f;
    std::vector<StateNotice> _notices;
};

}  // namespace engine::skeleton
