// Mixer: the engine's software mixer, one music channel and a fixed pool of effect voices.
//
// The main thread starts, pauses, resumes and stops sounds; the output's audio thread pulls
// the mix with `render`. Both sides take one lock, held only for a voice's bookkeeping on the
// main side and for one render on the audio side; `render` allocates nothing, logs nothing and
// frees nothing, so it is safe on a real-time thread.
// - Clips are not owned: a clip must outlive every voice playing it. `stopClip` silences
//   every voice of a clip, after which the caller may free it.
// - Effects play under the id the caller chose (0 is never an id). The pool has kVoices
//   voices; when all are busy a new effect takes the voice of the oldest one-shot effect, and
//   is refused (false) when every voice holds a loop. A one-shot effect frees its voice at its
//   end; after that its id is unknown and calls for it do nothing.
// - Each effect sounds at its gain × the effects volume, the music at the music volume; a
//   volume changed while a sound plays applies from the next render. Pan −1 is left only, 1
//   right only, 0 both at full level; pitch scales the playback speed (and clamps to
//   [kMinPitch, kMaxPitch]).
// - Clips are resampled (linear interpolation) to the output rate; a mono clip goes to both
//   channels and a mono output hears the mean of left and right. The sum is clamped to [-1, 1].
// - Music that loops wraps over its end without a gap; music that does not loop ends, and is
//   then not playing.
// - Backgrounding follows AudioBackend::pauseEffectsForBackground: only the effects playing
//   then resume after it; a pause, resume or stop of one in between, or a resume of all,
//   takes it off that list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/audio/PcmClip.h"
#include "engine/audio/PcmSource.h"
#include "engine/services/AudioBackend.h"

namespace engine {

class Mixer : public PcmSource {
public:
    static constexpr std::size_t kVoices = 32;
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    // The output's format: frames per second (positive) and 1 or 2 channels.
    Mixer(int sampleRate, int channels);

    // A new output format (an output opened again on another device); voices keep playing.
    void setOutputFormat(int sampleRate, int channels);
    int sampleRate() const;
    int channels() const;

    // Effects.
    bool playEffect(unsigned id, const PcmClip* clip, const EffectParams& params);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void pauseEffectsForBackground();
    void resumeEffectsAfterBackground();
    void setEffectsVolume(float volume);
    // True while `id` holds a voice (playing or paused).
    bool hasEffect(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    // Voices in use, music excluded.
    std::size_t busyVoices() const;

    // The music channel: a new play replaces what was playing.
    void playMusic(const PcmClip* clip, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

    // Stops every voice, music included, that plays `clip`.
    void stopClip(const PcmClip* clip);

    // Audio thread: the next `frames` frames of the mix.
    void render(float* out, std::size_t frames) override;

private:
    struct Voice {
        const PcmClip* clip = nullptr;  // non-owning; null: the voice is free
        unsigned id = 0;
        double position = 0.0;  // in the clip's frames
        bool loop = false;
        bool paused = false;
        bool pausedForBackground = false;
        float pitch = 1.0f;
        float gain = 1.0f;
        float pan = 0.0f;
        uint64_t order = 0;  // when it started, for taking the oldest voice
    };

    Voice* findEffect(unsigned id);
    const Voice* findEffect(unsigned id) const;
    Voice* voiceForNewEffect();
    // Adds the voice's next `frames` frames at `gain` into `out`; frees it at a one-shot's end.
    void mixVoice(Voice& voice, float gain, float* out, std::size_t frames) const;

    mutable std::mutex _lock;
    int _sampleRate;
    int _channels;
    std::array<Voice, kVoices> _effects;
    Voice _music;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
    uint64_t _started = 0;
};

}  // namespace engine
