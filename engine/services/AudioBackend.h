// AudioBackend: what a sound system must provide for the AudioPlayer facade.
//
// The facade resolves file names, hands out effect ids and keeps the volumes; a backend only
// plays. It receives every call of the facade under the same name, with the sound file already
// found (`SoundFile::path`) and the effect id already chosen. A new backend starts silent with
// both volumes at 1. Calls for an id the backend does not know (an effect that ended, or whose
// file was missing) do nothing. Backends: HeadlessAudioBackend (records calls, keeps state),
// the desktop's SDL2_mixer one and the engine's own mixer (engine/audio/MixerAudioBackend, the
// phone's).
// Main thread only.
#pragma once

#include <string>

namespace engine {

// A sound as the game named it and the file that answers it.
struct SoundFile {
    std::string name;  // as the game gave it, e.g. "Sounds/ButtonTap.mp3"
    std::string path;  // full path of the file found for it (maybe another extension)
};

// How one effect plays: `pitch` 1 is unchanged, `pan` −1 (left) .. 1 (right), `gain` scales the
// effects volume.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The one background-music channel: a new play replaces what was playing.
    virtual void preloadBackgroundMusic(const SoundFile& file) = 0;
    virtual void playBackgroundMusic(const SoundFile& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while music plays (not paused, not stopped, not finished).
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Effects, any number at a time, each under the id the facade chose.
    virtual void preloadEffect(const SoundFile& file) = 0;
    virtual void playEffect(unsigned id, const SoundFile& file, const EffectParams& params) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    // Resumes every paused effect, however it was paused.
    virtual void resumeAllEffects() = 0;
    // The app leaves the screen: pauses the effects that play and remembers them. Coming back
    // resumes only those, so a loop the game had paused itself (the pause popup holds the
    // wings and the super-blast meter) stays paused. A pause, resume or stop of one effect in
    // between, or a resume of all, takes it off the list.
    virtual void pauseEffectsForBackground() = 0;
    virtual void resumeEffectsAfterBackground() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Forgets a preloaded effect and stops its instances.
    virtual void unloadEffect(const SoundFile& file) = 0;

    // A frame has been shown. A backend that puts off the loading its preloads ask for (so
    // that it does not hold up the first frame) does some of it here; the default does none.
    virtual void frameShown() {}
};

}  // namespace engine
