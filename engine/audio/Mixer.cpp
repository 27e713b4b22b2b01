/*
 * Mixes PcmClips into one float buffer. Control calls edit Voice records under _lock, and render
 * takes the same lock to walk the music voice and then the effect pool. A voice is free exactly
 * when its clip is null, so assigning Voice{} both stops a sound and releases its slot. Positions
 * count clip frames, not output frames, so a new output format changes only the step of voices
 * already playing. The private helpers do not lock: their callers must already hold _lock, which
 * is not recursive.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN fails both comparisons and ends as 0, so a bad volume is silent instead of spreading through
// the mix.
float clampUnit(float value) { return value > 1.0f ? 1.0f : value > 0.0f ? value : 0.0f; }

float clampPitch(float pitch) {
    // Zero and negative pitches play at normal speed, not at kMinPitch; a small positive one such
    // as 0.1 is raised to 0.25.
    if (!(pitch > 0.0f)) return 1.0f;  // also NaN
    return std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
}

// Only NaN differs from itself; it is sent to the centre here because std::clamp would hand it
// back unchanged.
float clampPan(float pan) { return pan != pan ? 0.0f : std::clamp(pan, -1.0f, 1.0f); }

}  // namespace

Mixer::Mixer(int sampleRate, int channels)
    : _sampleRate(sampleRate > 0 ? sampleRate : 1), _channels(channels == 1 ? 1 : 2) {}

void Mixer::setOutputFormat(int sampleRate, int channels) {
    std::lock_guard<std::mutex> hold(_lock);
    _sampleRate = sampleRate > 0 ? sampleRate : 1;
    _channels = channels == 1 ? 1 : 2;
}

int Mixer::sampleRate() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _sampleRate;
}

int Mixer::channels() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _channels;
}

Mixer::Voice* Mixer::findEffect(unsigned id) {
    if (id == 0) return nullptr;
    for (Voice& voice : _effects)
        if (voice.clip != nullptr && voice.id == id) return &voice;
    return nullptr;
}

const Mixer::Voice* Mixer::findEffect(unsigned id) const { return const_cast<Mixer*>(this)->findEffect(id); }

// A free slot wins at once; otherwise the one-shot with the lowest order is taken, so a loop is
// never cut off. Null means every voice holds a loop.
Mixer::Voice* Mixer::voiceForNewEffect() {
    Voice* oldestOneShot = nullptr;
    for (Voice& voice : _effects) {
        if (voice.clip == nullptr) return &voice;
        if (!voice.loop && (oldestOneShot == nullptr || voice.order < oldestOneShot->order))
            oldestOneShot = &voice;
    }
    return oldestOneShot;
}

bool Mixer::playEffect(unsigned id, const PcmClip* clip, const EffectParams& params) {
    if (id == 0 || clip == nullptr || clip->frames() == 0) return false;
    std::lock_guard<std::mutex> hold(_lock);
    // Freeing the reused id's voice before the search also gives the new sound a slot when the
    // pool is full of loops.
    if (Voice* same = findEffect(id)) *same = Voice{};  // an id names one effect
    Voice* voice = voiceForNewEffect();
    if (voice == nullptr) return false;
    *voice = Voice{clip,
                   id,
                   0.0,
                   params.loop,
                   false,
                   false,
                   clampPitch(params.pitch),
                   clampUnit(params.gain),
                   clampPan(params.pan),
                   ++_started};
    return true;
}

void Mixer::pauseEffect(unsigned id) {
    std::lock_guard<std::mutex> hold(_lock);
    if (Voice* voice = findEffect(id)) {
        voice->paused = true;
        voice->pausedForBackground = false;
    }
}

void Mixer::resumeEffect(unsigned id) {
    std::lock_guard<std::mutex> hold(_lock);
    if (Voice* voice = findEffect(id)) {
        voice->paused = false;
        voice->pausedForBackground = false;
    }
}

void Mixer::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> hold(_lock);
    if (Voice* voice = findEffect(id)) *voice = Voice{};
}

void Mixer::pauseAllEffects() {
    std::lock_guard<std::mutex> hold(_lock);
    for (Voice& voice : _effects) voice.paused = voice.clip != nullptr;
}

void Mixer::resumeAllEffects() {
    std::lock_guard<std::mutex> hold(_lock);
    for (Voice& voice : _effects) {
        voice.paused = false;
        voice.pausedForBackground = false;
    }
}

void Mixer::stopAllEffects() {
    std::lock_guard<std::mutex> hold(_lock);
    _effects.fill(Voice{});
}

void Mixer::pauseEffectsForBackground() {
    std::lock_guard<std::mutex> hold(_lock);
    for (Voice& voice : _effects) {
        // Voices the game had already paused stay unmarked, so coming back does not start them.
        if (voice.clip == nullptr || voice.paused) continue;
        voice.paused = true;
        voice.pausedForBackground = true;
    }
}

void Mixer::resumeEffectsAfterBackground() {
    std::lock_guard<std::mutex> hold(_lock);
    for (Voice& voice : _effects) {
        if (!voice.pausedForBackground) continue;
        voice.pausedForBackground = false;
        voice.paused = false;
    }
}

void Mixer::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> hold(_lock);
    _effectsVolume = clampUnit(volume);
}

bool Mixer::hasEffect(unsigned id) const {
    std::lock_guard<std::mutex> hold(_lock);
    return findEffect(id) != nullptr;
}

bool Mixer::isEffectPaused(unsigned id) const {
    std::lock_guard<std::mutex> hold(_lock);
    const Voice* voice = findEffect(id);
    return voice != nullptr && voice->paused;
}

std::size_t Mixer::busyVoices() const {
    std::lock_guard<std::mutex> hold(_lock);
    return static_cast<std::size_t>(std::count_if(_effects.begin(), _effects.end(),
                                                  [](const Voice& voice) { return voice.clip != nullptr; }));
}

void Mixer::playMusic(const PcmClip* clip, bool loop) {
    std::lock_guard<std::mutex> hold(_lock);
    // Resetting first means a null or empty clip leaves the channel silent instead of keeping the
    // old track.
    _music = Voice{};
    if (clip == nullptr || clip->frames() == 0) return;
    _music.clip = clip;
    _music.loop = loop;
}

void Mixer::stopMusic() {
    std::lock_guard<std::mutex> hold(_lock);
    _music = Voice{};
}

void Mixer::pauseMusic() {
    std::lock_guard<std::mutex> hold(_lock);
    _music.paused = _music.clip != nullptr;
}

void Mixer::resumeMusic() {
    std::lock_guard<std::mutex> hold(_lock);
    _music.paused = false;
}

bool Mixer::isMusicPlaying() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _music.clip != nullptr && !_music.paused;
}

void Mixer::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> hold(_lock);
    _musicVolume = clampUnit(volume);
}

// Taking the lock waits out a render in progress, so once this returns the audio thread no longer
// reads the clip.
void Mixer::stopClip(const PcmClip* clip) {
    std::lock_guard<std::mutex> hold(_lock);
    if (clip == nullptr) return;
    for (Voice& voice : _effects)
        if (voice.clip == clip) voice = Voice{};
    if (_music.clip == clip) _music = Voice{};
}

void Mixer::render(float* out, std::size_t frames) {
    std::lock_guard<std::mutex> hold(_lock);
    // Voices add into the buffer, so it must start at zero. Clamping waits until all are summed:
    // 0.8 + 0.7 - 0.6 comes out as 0.9, where clamping after each voice would give 0.4.
    std::fill(out, out + frames * static_cast<std::size_t>(_channels), 0.0f);
    if (_music.clip != nullptr && !_music.paused) mixVoice(_music, _musicVolume, out, frames);
    for (Voice& voice : _effects)
        if (voice.clip != nullptr && !voice.paused) mixVoice(voice, voice.gain * _effectsVolume, out, frames);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(_channels); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::mixVoice(Voice& voice, float gain, float* out, std::size_t frames) const {
    const PcmClip& clip = *voice.clip;
    const std::size_t length = clip.frames();
    const std::size_t clipChannels = static_cast<std::size_t>(clip.channels);
    // Clip frames advanced per output frame: a 22050 Hz clip on a 44100 Hz output steps 0.5 at
    // pitch 1 and 1.0 at pitch 2.
    const double step = static_cast<double>(clip.sampleRate) * voice.pitch / _sampleRate;
    // Pan only lowers the opposite side: 0.25 leaves the right at full gain and the left at 0.75
    // of it.
    const float leftGain = gain * (voice.pan > 0.0f ? 1.0f - voice.pan : 1.0f);
    const float rightGain = gain * (voice.pan < 0.0f ? 1.0f + voice.pan : 1.0f);
    const double end = static_cast<double>(length);
    for (std::size_t f = 0; f < frames; ++f) {
        // The end is tested before a frame is read, so a one-shot that finishes exactly with the
        // buffer keeps its voice until the next render.
        if (voice.position >= end) {
            if (!voice.loop) {
                voice = Voice{};
                return;
            }
            // fmod keeps the overshoot: position 100.5 in a 100-frame clip goes on from 0.5, and a
            // step longer than the whole clip still lands inside it.
            voice.position = std::fmod(voice.position, end);
        }
        const std::size_t at = static_cast<std::size_t>(voice.position);
        // The last frame of a loop blends towards frame 0, which joins the seam; a one-shot has
        // nothing after it and blends with itself.
        const std::size_t next = at + 1 < length ? at + 1 : voice.loop ? 0 : at;
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        const float* a = &clip.samples[at * clipChannels];
        const float* b = &clip.samples[next * clipChannels];
        float left = a[0] + (b[0] - a[0]) * frac;
        float right = clipChannels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        left *= leftGain;
        right *= rightGain;
        if (_channels == 2) {
            out[2 * f] += left;
            out[2 * f + 1] += right;
        } else {
            out[f] += 0.5f * (left + right);
        }
        voice.position += step;
    }
}

}  // namespace engine
