/*
 * Plays music and effects through SDL_mixer, loading each file on first use and caching the result
 * by path, failures included as null entries. An effect is addressed by the caller's id:
 * `playEffect` notes id and gain in the slot of the mixer channel it was given, and later calls
 * search the slots and ask the mixer whether that channel is still playing. Preloaded effects wait
 * in a queue that `frameShown` drains one at a time. Without an audio device `_available` is not
 * set and the mixer is left alone.
 */
#include "desktop/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/FileReading.h"

namespace desktop {

using engine::LogLevel;
using engine::SoundFile;

namespace {

constexpr const char* kLogTag = "audio";
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kAnyChannel = -1;
constexpr Uint8 kFullPan = 255;

// A sound file larger than this is refused rather than held in memory.
constexpr std::size_t kMaxSoundBytes = 32u * 1024u * 1024u;

// The whole sound file through the content readers (so an installed content source answers for
// its paths), or false with the reason in `*error`.
bool readSound(const std::string& path, std::string* bytes, std::string* error) {
    return engine::readWholeFile(path, kMaxSoundBytes, bytes, error);
}

// An SDL stream over `bytes`, which must outlive it; SDL frees the stream with what it made.
SDL_RWops* streamOver(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; anything above 1 is held at full volume.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Left and right levels for a pan of −1 (left) .. 1 (right): the far side fades out.
void setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 255 × 0.5 = 127.5, rounded to 128, while right stays at 255.
    auto left = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);  // full on both sides removes the effect
}

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() : _channels(kChannels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::write(LogLevel::Warning, kLogTag, "no audio device (%s): sound is off", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        engine::Log::write(LogLevel::Warning, kLogTag, "no audio device (%s): sound is off", Mix_GetError());
        // The destructor does nothing when `_available` is unset, so what was started so far has
        // to be undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // One mixer channel for each slot of `_channels`, so a channel number indexes both.
    Mix_AllocateChannels(kChannels);
    _available = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!_available) return;
    // Playback stops before the sounds are freed, and they are freed before the device closes. The
    // music's bytes are a member, so they outlive this body and the music streaming from them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : _music) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::logOnce(const std::string& key, const char* format, const std::string& argument) {
    // `emplace` succeeds only for a new key, so each key logs a single time. `format` must take
    // exactly one string.
    if (_logged.emplace(key, true).second)
        engine::Log::write(LogLevel::Warning, kLogTag, format, argument.c_str());
}

// --- Music ----------------------------------------------------------------------------------

Mix_Music* SdlMixerAudioBackend::music(const SoundFile& file) {
    auto found = _music.find(file.path);
    if (found != _music.end()) return found->second;
    // The music streams from its file's bytes while it plays: they stay as long as the music.
    std::string& bytes = _musicBytes[file.path];
    std::string error;
    Mix_Music* loaded = readSound(file.path, &bytes, &error) ? Mix_LoadMUS_RW(streamOver(bytes), 1) : nullptr;
    if (!loaded) {
        // An empty `error` means the file was read but the mixer refused it, so the reason comes
        // from the mixer.
        engine::Log::write(LogLevel::Error, kLogTag, "cannot play the music \"%s\": %s", file.path.c_str(),
                           error.empty() ? Mix_GetError() : error.c_str());
        _musicBytes.erase(file.path);
    }
    // A failure is stored as null, so later calls neither read the file nor log again.
    return _music.emplace(file.path, loaded).first->second;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const SoundFile& file) {
    if (_available) music(file);
}

void SdlMixerAudioBackend::playBackgroundMusic(const SoundFile& file, bool loop) {
    if (!_available) return;
    Mix_Music* track = music(file);
    if (!track) return;
    if (Mix_PlayMusic(track, loop ? kLoopForever : kPlayOnce) != 0) {
        engine::Log::write(LogLevel::Error, kLogTag, "cannot play the music \"%s\": %s", file.path.c_str(),
                           Mix_GetError());
        return;
    }
    Mix_ResumeMusic();  // a new track never starts paused
}

void SdlMixerAudioBackend::stopBackgroundMusic() {
    if (_available) Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    if (_available) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (_available) Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    // The mixer still counts paused music as playing, hence the second test.
    return _available && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    if (_available) Mix_VolumeMusic(mixerVolume(volume));
}

// --- Effects --------------------------------------------------------------------------------

Mix_Chunk* SdlMixerAudioBackend::chunk(const SoundFile& file) {
    auto found = _chunks.find(file.path);
    if (found != _chunks.end()) return found->second;
    // An effect is decoded whole: its file's bytes are not needed after.
    std::string bytes, error;
    Mix_Chunk* loaded = readSound(file.path, &bytes, &error) ? Mix_LoadWAV_RW(streamOver(bytes), 1) : nullptr;
    if (!loaded) {
        engine::Log::write(LogLevel::Error, kLogTag, "cannot play the effect \"%s\": %s", file.path.c_str(),
                           error.empty() ? Mix_GetError() : error.c_str());
    }
    // A null result is kept too: a broken file is not tried again until `unloadEffect` drops its
    // entry.
    return _chunks.emplace(file.path, loaded).first->second;
}

void SdlMixerAudioBackend::preloadEffect(const SoundFile& file) {
    // Skips a path that is already loaded, has already failed or is already waiting.
    if (!_available || _chunks.count(file.path) != 0) return;
    if (std::find(_queued.begin(), _queued.end(), file.path) == _queued.end()) _queued.push_back(file.path);
}

// Loads at most one queued effect per call, which spreads the cost of decoding over frames. The
// queue is filled only when audio is available, so no separate check is needed.
void SdlMixerAudioBackend::frameShown() {
    if (_queued.empty()) return;
    // A play may have loaded it already; then this finds it loaded and does nothing.
    chunk(SoundFile{"", _queued.front()});
    _queued.pop_front();
}

void SdlMixerAudioBackend::playEffect(unsigned id, const SoundFile& file,
                                      const engine::EffectParams& params) {
    if (!_available) return;
    // Loads the effect on the spot if it is not cached yet, even while it still waits in the
    // queue.
    Mix_Chunk* sound = chunk(file);
    if (!sound) return;
    if (params.pitch != 1.0f)
        logOnce("pitch", "%s has no pitch control: effects play at their own pitch", "SDL_mixer");
    int channel = Mix_PlayChannel(kAnyChannel, sound, params.loop ? kLoopForever : kPlayOnce);
    // The mixer returns -1 when no channel is free; the new effect is then dropped and those
    // already playing go on.
    if (channel < 0 || channel >= kChannels) {
        logOnce("busy", "every mixer channel is busy: \"%s\" (and later ones) dropped", file.path);
        return;
    }
    // Replaces whatever finished effect the slot still described. The volume must be set again
    // because a mixer channel keeps the one from its previous sound.
    _channels[channel] = Channel{id, params.gain};
    applyVolume(channel);
    setPan(channel, params.pan);
}

int SdlMixerAudioBackend::liveChannel(unsigned id) const {
    // Id 0 marks an empty slot, so it can never name an effect.
    if (id == 0) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A slot keeps its id after its effect runs out, so the mixer decides whether it is live.
        // A paused channel still counts as playing, which lets `resumeEffect` find it.
        if (_channels[channel].id == id) return Mix_Playing(channel) ? channel : -1;
    }
    return -1;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const { return _available ? liveChannel(id) : -1; }

void SdlMixerAudioBackend::pauseEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_Pause(channel);
    // Clearing the mark makes an explicit pause last: returning from the background will not
    // resume this effect.
    _channels[channel].pausedForBackground = false;
}

void SdlMixerAudioBackend::resumeEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_Resume(channel);
    _channels[channel].pausedForBackground = false;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels[channel] = Channel{};
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (_available) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (!_available) return;
    // With the marks cleared, a later return from the background has nothing left to resume.
    for (Channel& channel : _channels) channel.pausedForBackground = false;
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::pauseEffectsForBackground() {
    if (!_available) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Effects that are already paused are left unmarked, so they stay paused after the return.
        if (_channels[channel].id == 0 || !Mix_Playing(channel) || Mix_Paused(channel)) continue;
        Mix_Pause(channel);
        _channels[channel].pausedForBackground = true;
    }
}

void SdlMixerAudioBackend::resumeEffectsAfterBackground() {
    if (!_available) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!_channels[channel].pausedForBackground) continue;
        _channels[channel].pausedForBackground = false;
        // The effect may have been stopped since it was marked, so the slot and the mixer are
        // checked again.
        if (_channels[channel].id != 0 && Mix_Playing(channel)) Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (!_available) return;
    Mix_HaltChannel(-1);
    std::fill(_channels.begin(), _channels.end(), Channel{});
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Stored even without a device. With one, the new level reaches the effects already playing as
    // well as later ones.
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!_available) return;
    for (int channel = 0; channel < kChannels; ++channel) applyVolume(channel);
}

void SdlMixerAudioBackend::applyVolume(int channel) const {
    // Clamping happens after the product, so a gain of 1.5 at effects volume 0.5 gives 0.75, a
    // mixer volume of 96.
    Mix_Volume(channel, mixerVolume(_channels[channel].gain * _effectsVolume));
}

void SdlMixerAudioBackend::unloadEffect(const SoundFile& file) {
    // Leaves the queue first, or a later `frameShown` would load the effect again.
    _queued.erase(std::remove(_queued.begin(), _queued.end(), file.path), _queued.end());
    auto found = _chunks.find(file.path);
    if (found == _chunks.end()) return;
    if (found->second) {
        for (int channel = 0; channel < kChannels; ++channel) {
            // The mixer reports a channel's latest chunk even after it has finished, so finished
            // slots are cleared too. Channels must let go of the chunk before it is freed.
            if (Mix_GetChunk(channel) == found->second) {
                Mix_HaltChannel(channel);
                _channels[channel] = Channel{};
            }
        }
        Mix_FreeChunk(found->second);
    }
    // Dropping the entry, even a null one, lets the next play read the file afresh.
    _chunks.erase(found);
}

std::size_t SdlMixerAudioBackend::getLoadedEffectCount() const {
    // Files that failed to load have null entries and are not counted.
    return static_cast<std::size_t>(std::count_if(_chunks.begin(), _chunks.end(),
                                                  [](const auto& entry) { return entry.second != nullptr; }));
}

}  // namespace desktop
