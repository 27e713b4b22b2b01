/*
 * Runs the playback clocks of a skeleton's tracks and turns them into notices and weighted poses.
 * update moves each active track's clock, fires the event and completion notices for the stretch
 * just played, then promotes queued entries that have come due. Replacing an entry can leave the
 * old one fading beside the new one. apply only reads this state, so it can pose a skeleton
 * repeatedly without moving time, and notices gather until the caller takes them.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Pose.h"

namespace engine::skeleton {

float TrackEntry::animationTime() const {
    float duration = animation ? animation->duration : 0.0f;
    if (time <= 0.0f || duration <= 0.0f) return 0.0f;
    // Exactly on a loop boundary this is 0, the start: a 2 second loop at time 4 shows its first
    // frame.
    if (loop) return std::fmod(time, duration);
    return std::min(time, duration);
}

AnimationState::Track* AnimationState::trackAt(int track) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    // Tracks are created up to the requested one. Growing the list can move them all, so a Track
    // pointer must not be kept across this call.
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(track + 1);
    return &_tracks[track];
}

void AnimationState::notice(StateNotice::Kind kind, int track, const Animation* animation,
                            const SkeletonEvent* event) {
    _notices.push_back(StateNotice{kind, track, animation, event});
}

bool AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    Track* t = animation ? trackAt(track) : nullptr;
    if (!t) return false;
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    t->queue.clear();
    replace(*t, track, entry);
    return true;
}

bool AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    Track* t = animation ? trackAt(track) : nullptr;
    if (!t) return false;
    TrackEntry entry;
    entry.animation = animation;
    entry.loop = loop;
    entry.delay = delay;
    if (t->active) {
        t->queue.push_back(entry);
        return true;
    }
    // The clock starts below zero and reaches 0 when the delay is over; apply skips the entry
    // until then.
    entry.time = -std::max(0.0f, delay);  // an empty track waits out the delay
    replace(*t, track, entry);
    return true;
}

// End is noticed before Start, and the pair's mix is looked up while the outgoing entry is still
// current.
void AnimationState::replace(Track& t, int track, const TrackEntry& entry) {
    if (t.active) {
        notice(StateNotice::Kind::End, track, t.current.animation);
        float mix = getMix(t.current.animation, entry.animation);
        // An entry that is still waiting out its delay has shown nothing, so there is nothing to
        // fade from.
        t.mixing = mix > 0.0f && t.current.time >= 0.0f;
        if (t.mixing) {
            // Only one outgoing entry is kept: replacing in the middle of a mix drops the older
            // one and fades from the entry that was current.
            t.from = t.current;
            t.mixTime = 0.0f;
            t.mixDuration = mix;
        }
    }
    t.current = entry;
    t.active = true;
    notice(StateNotice::Kind::Start, track, entry.animation);
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    Track& t = _tracks[track];
    if (t.active) notice(StateNotice::Kind::End, track, t.current.animation);
    // Clearing writes nothing to a pose; later apply calls just leave this track out.
    t.active = false;
    t.mixing = false;
    t.queue.clear();
}

void AnimationState::clearTracks() {
    for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) clearTrack(track);
}

void AnimationState::setMix(const Animation* from, const Animation* to, float duration) {
    for (Mix& mix : _mixes) {
        if (mix.from == from && mix.to == to) {
            mix.duration = std::max(0.0f, duration);
            return;
        }
    }
    _mixes.push_back(Mix{from, to, std::max(0.0f, duration)});
}

float AnimationState::getMix(const Animation* from, const Animation* to) const {
    for (const Mix& mix : _mixes) {
        if (mix.from == from && mix.to == to) return mix.duration;
    }
    return _defaultMix;
}

void AnimationState::update(float dt) {
    // Written as a negated test so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) {
        Track& t = _tracks[track];
        if (!t.active) continue;
        if (t.mixing) {
            // The outgoing clock is moved directly and not through advance, which is what keeps it
            // from queueing notices.
            t.from.time += dt;
            t.mixTime += dt;
            t.mixing = t.mixTime < t.mixDuration;
        }
        advance(t.current, track, dt);
        startQueued(t, track);
    }
}

void AnimationState::advance(TrackEntry& entry, int track, float dt) {
    float before = entry.time;
    entry.time += dt;
    if (entry.time < 0.0f) return;
    // When the wait ends within this step, the played stretch starts at 0 and not at the negative
    // time.
    float begin = std::max(0.0f, before);
    bool inclusive = entry.fresh;
    entry.fresh = false;
    float duration = entry.animation->duration;
    if (!entry.loop || duration <= 0.0f) {
        // A one-shot's clock runs on past its end, but the stretch stops at the duration. Once the
        // start has passed the end, no key lies inside it.
        fireEvents(entry, track, begin, std::min(entry.time, duration), inclusive);
        if (!entry.loop && !entry.completed && entry.time >= duration) {
            entry.completed = true;
            notice(StateNotice::Kind::Complete, track, entry.animation);
        }
        return;
    }
    // The clock is not wrapped, so loops are counted by division. With a duration of 2, going from
    // 1.5 to 4.5 fires the keys after 1.5 up to 2, two completions, then the keys from 0 to 0.5.
    double loopsBefore = std::floor(double(begin) / duration);
    double loopsAfter = std::floor(double(entry.time) / duration);
    float from = static_cast<float>(begin - loopsBefore * duration);
    float to = static_cast<float>(entry.time - loopsAfter * duration);
    if (loopsAfter == loopsBefore) {
        fireEvents(entry, track, from, to, inclusive);
        return;
    }
    fireEvents(entry, track, from, duration, inclusive);
    // Capped while still a double, so a huge loop count never reaches the conversion to int.
    double wraps = std::min<double>(loopsAfter - loopsBefore, kMaxCompletionsPerUpdate);
    for (int i = 0; i < static_cast<int>(wraps); ++i)
        notice(StateNotice::Kind::Complete, track, entry.animation);
    fireEvents(entry, track, 0.0f, to, true);
}

void AnimationState::fireEvents(const TrackEntry& entry, int track, float from, float to, bool inclusive) {
    for (const SkeletonEvent& event : entry.animation->events) {
        // The start is normally excluded because the previous step already fired a key there. It
        // is included for a fresh entry and after a wrap, where a key at 0 has not fired yet.
        bool after = event.time > from || (inclusive && event.time >= from);
        if (after && event.time <= to) notice(StateNotice::Kind::Event, track, entry.animation, &event);
    }
}

void AnimationState::startQueued(Track& t, int track) {
    while (!t.queue.empty()) {
        const TrackEntry& next = t.queue.front();
        float duration = t.current.animation->duration;
        // With a current duration of 2, a delay of 0.5 starts at 0.5, a delay of 0 at 2, and a
        // delay of -0.5 at 1.5.
        float start = next.delay > 0.0f ? next.delay : duration + next.delay;
        if (t.current.time < start) return;
        float leftover = t.current.time - std::max(0.0f, start);
        // Copied before the erase, which invalidates the reference to the queue's front.
        TrackEntry entry = next;
        t.queue.erase(t.queue.begin());
        replace(t, track, entry);
        // The new entry plays the time left over, and the loop then tests the next queued one
        // against it, so several short entries can pass in one update.
        advance(t.current, track, leftover);
    }
}

void AnimationState::apply(Pose& pose) const {
    for (const Track& t : _tracks) {
        if (!t.active) continue;
        float alpha = 1.0f;
        if (t.mixing) {
            // mixing is set only with a mix duration above 0, so this division is defined.
            alpha = std::clamp(t.mixTime / t.mixDuration, 0.0f, 1.0f);
            // At a mix weight of 0.25, properties only the old animation keys get 0.75. Those both
            // key get the old value in full, and the new animation then moves them a quarter of
            // the way.
            t.from.animation->apply(pose, t.from.animationTime(), 1.0f - alpha, t.current.animation, 1.0f);
        }
        if (t.current.time >= 0.0f) t.current.animation->apply(pose, t.current.animationTime(), alpha);
    }
}

const TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track].active) return nullptr;
    return &_tracks[track].current;
}

float AnimationState::mixAlpha(int track) const {
    // current also checks the track's range, so it must come before the indexing.
    if (!current(track) || !_tracks[track].mixing) return 1.0f;
    return std::clamp(_tracks[track].mixTime / _tracks[track].mixDuration, 0.0f, 1.0f);
}

void AnimationState::takeNotices(std::vector<StateNotice>& out) {
    out.clear();
    // The two lists trade storage, so the emptied one passed in becomes the next queue with its
    // capacity intact.
    std::swap(out, _notices);
}

}  // namespace engine::skeleton
