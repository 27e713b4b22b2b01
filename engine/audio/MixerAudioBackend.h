// MixerAudioBackend: the AudioPlayer's backend over the engine's own mixer and a platform's
// output (the phone's: android_glue::AAudioOutput).
//
// Sounds are decoded by the SoundBank on first use (a preload decodes ahead). The mixer plays
// them at the output's format; without an output (none given, or it failed to open: one log
// line) the mixer keeps the same state at kDefaultFormat and nothing pulls it, so the game
// plays silently and tests may pull `mixer().render` themselves.
// - Leaving the screen pauses the effects that play (the player pauses the music first), then
//   the output's stream; coming back resumes the stream, then those effects.
// - A stream the device ended (a route change) is opened again at the next call of the game,
//   or when the app comes back; the mixer follows the new format.
// - Unloading an effect stops its voices before its clip is freed; a new music file stops the
//   old before the old clip is freed.
// Main thread only; the output pulls on its own thread.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/services/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr AudioOutput::Format kDefaultFormat{44100, 2};

    // `output` may be null (a silent mixer).
    explicit MixerAudioBackend(std::unique_ptr<AudioOutput> output);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void preloadBackgroundMusic(const SoundFile& file) override;
    void playBackgroundMusic(const SoundFile& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return _mixer.isMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { _mixer.setMusicVolume(volume); }
    void preloadEffect(const SoundFile& file) override;
    void playEffect(unsigned id, const SoundFile& file, const EffectParams& params) override;
    void pauseEffect(unsigned id) override { _mixer.pauseEffect(id); }
    void resumeEffect(unsigned id) override { _mixer.resumeEffect(id); }
    void stopEffect(unsigned id) override { _mixer.stopEffect(id); }
    void pauseAllEffects() override { _mixer.pauseAllEffects(); }
    void resumeAllEffects() override { _mixer.resumeAllEffects(); }
    void pauseEffectsForBackground() override;
    void resumeEffectsAfterBackground() override;
    void stopAllEffects() override { _mixer.stopAllEffects(); }
    void setEffectsVolume(float volume) override { _mixer.setEffectsVolume(volume); }
    void unloadEffect(const SoundFile& file) override;

    Mixer& mixer() { return _mixer; }
    // True while an output stream is open.
    bool isOutputOpen() const { return _outputOpen; }

private:
    // Opens the output and starts it unless the app is away; false when it cannot open.
    bool openOutput();
    // Opens the output again when the device ended its stream.
    void reopenIfLost();

    // Destroyed in reverse: the output (closed first by the destructor), the mixer, then the
    // clips the mixer's voices point at.
    SoundBank _sounds;
    Mixer _mixer;
    std::unique_ptr<AudioOutput> _output;
    bool _outputOpen = false;
    bool _inBackground = false;
    std::string _musicPath;  // the file the music channel last played
};

}  // namespace engine
