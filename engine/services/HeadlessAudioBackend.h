// HeadlessAudioBackend: plays nothing, records every call and keeps the state a real player
// would have, so tests can assert on what the game asked for.
//
// Music: file, loop, playing and paused flags, volume. Effects: per id the file, parameters
// and whether it plays, is paused or was stopped. There is no clock, so a one-shot effect
// stays "playing" until it is stopped. To stay bounded over long headless runs it keeps at
// least the last kMaxRecordedCalls calls and the last kMaxTrackedEffects effects (older
// one-shot or stopped effects are forgotten first).
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioBackend.h"

namespace engine {

// One call as the backend received it; fields that the call has no use for keep their defaults.
struct AudioCall {
    std::string name;  // the AudioPlayer method, e.g. "playEffect"
    SoundFile file;
    unsigned id = 0;
    EffectParams params;
    bool loop = false;  // music
    float volume = 0.0f;
};

class HeadlessAudioBackend : public AudioBackend {
public:
    enum class EffectStatus { Playing, Paused, Stopped };
    struct Effect {
        SoundFile file;
        EffectParams params;
        EffectStatus status = EffectStatus::Playing;
        bool pausedForBackground = false;  // resumeEffectsAfterBackground resumes it
    };
    struct Music {
        SoundFile file;
        bool loop = false;
        bool playing = false;  // started and not stopped (also while paused)
        bool paused = false;
        float volume = 1.0f;
    };

    static constexpr std::size_t kMaxRecordedCalls = 10000;
    static constexpr std::size_t kMaxTrackedEffects = 4096;

    void preloadBackgroundMusic(const SoundFile& file) override;
    void playBackgroundMusic(const SoundFile& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return _music.playing && !_music.paused; }
    void setBackgroundMusicVolume(float volume) override;
    void preloadEffect(const SoundFile& file) override;
    void playEffect(unsigned id, const SoundFile& file, const EffectParams& params) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseEffectsForBackground() override;
    void resumeEffectsAfterBackground() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const SoundFile& file) override;

    // The calls received, oldest first.
    const std::vector<AudioCall>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // Number of recorded calls named `name`.
    std::size_t countCalls(const std::string& name) const;
    const Music& music() const { return _music; }
    float effectsVolume() const { return _effectsVolume; }
    // The effect under `id`, or null when none was played under it (or it was forgotten).
    const Effect* effect(unsigned id) const;
    // Number of effects with `status`.
    std::size_t countEffects(EffectStatus status) const;
    // True when `name` (as the game named it) was preloaded and not unloaded since.
    bool isPreloaded(const std::string& name) const { return _preloaded.count(name) != 0; }

private:
    AudioCall& record(const char* name);
    void setStatus(unsigned id, EffectStatus from, EffectStatus to);
    void forgetOldEffects();

    std::vector<AudioCall> _calls;
    Music _music;
    float _effectsVolume = 1.0f;
    std::map<unsigned, Effect> _effects;  // by id, so the oldest come first
    std::set<std::string> _preloaded;
};

}  // namespace engine
