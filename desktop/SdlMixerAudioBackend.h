// SdlMixerAudioBackend: the engine's audio backend on SDL2_mixer, playing real sound.
//
// Sound files are read whole through the content readers (engine/content/FileReading.h, so an
// installed content source answers for its paths) and handed to SDL_mixer from memory.
// Music: one Mix_Music per file, loaded on first preload or play and kept; playing replaces
// what played; looping music repeats until stopped. Effects: one Mix_Chunk per file, loaded
// once and kept until unloaded. A preload only queues the file: the queue is loaded one file
// per shown frame (`frameShown`), so preloading at start-up never holds up the first frame,
// and a play of a file still queued loads it there and then. Each play takes a free mixer
// channel (kChannels of them) and
// the facade's id is mapped to that channel. A later effect may reuse the channel of one that
// ended, and the id of the ended one then no longer reaches it: pausing, resuming or stopping
// an id only touches the channel while it still plays that id. With every channel busy a new
// effect is dropped. An effect sounds at its gain times the effects volume; a volume change
// reaches the effects already playing. Pan moves it left (−1) or right (1); SDL_mixer has no
// pitch control, so pitch is ignored (logged once).
//
// Without an audio device (none present, or the driver refuses) the backend stays silent:
// one log line says so, every call does nothing and music never reports playing. SDL's dummy
// driver (SDL_AUDIODRIVER=dummy) is a device: sound is mixed and thrown away.
//
// SDL_mixer is process-wide: install one of these at a time. It holds SDL's audio subsystem
// for its life. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMixerAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kSampleRate = 44100;  // Hz
    static constexpr int kBufferSamples = 1024;

    // Opens the default audio device (see above when there is none).
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // True when an audio device is open.
    bool isAvailable() const { return _available; }

    void preloadBackgroundMusic(const engine::SoundFile& file) override;
    void playBackgroundMusic(const engine::SoundFile& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const engine::SoundFile& file) override;
    void playEffect(unsigned id, const engine::SoundFile& file, const engine::EffectParams& params) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseEffectsForBackground() override;
    void resumeEffectsAfterBackground() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const engine::SoundFile& file) override;
    // Loads the oldest queued preload, if any.
    void frameShown() override;

    // The mixer channel playing effect `id`, or −1 when it plays on none.
    int channelOf(unsigned id) const;
    // Effect files loaded (each once, whatever the number of plays).
    std::size_t getLoadedEffectCount() const;
    // Preloaded effect files not loaded yet.
    std::size_t getQueuedEffectCount() const { return _queued.size(); }

private:
    struct Channel {
        unsigned id = 0;  // 0: no effect of ours
        float gain = 1.0f;
        bool pausedForBackground = false;  // resumeEffectsAfterBackground resumes it
    };

    Mix_Music* music(const engine::SoundFile& file);
    Mix_Chunk* chunk(const engine::SoundFile& file);
    // The channel of `id` while it still plays it; −1 otherwise.
    int liveChannel(unsigned id) const;
    void applyVolume(int channel) const;
    void logOnce(const std::string& key, const char* format, const std::string& argument);

    bool _available = false;
    float _effectsVolume = 1.0f;
    std::unordered_map<std::string, Mix_Music*> _music;        // by path; null: not loadable
    std::unordered_map<std::string, std::string> _musicBytes;  // the files the music streams from
    std::unordered_map<std::string, Mix_Chunk*> _chunks;       // by path; null: not loadable
    std::deque<std::string> _queued;                           // preloaded paths, oldest first
    std::vector<Channel> _channels;
    std::unordered_map<std::string, bool> _logged;
};

}  // namespace desktop
