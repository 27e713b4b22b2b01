/*
 * Routes the game's sound calls through the SoundBank for decoding and the Mixer for playing,
 * while the AudioOutput pulls from the mixer on its own thread. Playing a sound or resuming the
 * music first reopens a stream the device has ended. _outputOpen tells whether there is a stream
 * to pause or resume, and _inBackground keeps a reopened one from starting while the app is away.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "audio";

}  // namespace

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<AudioOutput> output)
    : _mixer(kDefaultFormat.sampleRate, kDefaultFormat.channels), _output(std::move(output)) {
    if (_output) openOutput();  // a failure is the output's one log line
}

MixerAudioBackend::~MixerAudioBackend() {
    if (_output) _output->close();
}

bool MixerAudioBackend::openOutput() {
    AudioOutput::Format format;
    _outputOpen = _output->open(_mixer, &format);
    if (!_outputOpen) return false;
    // The mixer must take the device's format before the stream starts: render writes frames times
    // channels floats, so a stale channel count would not match the device's buffer.
    _mixer.setOutputFormat(format.sampleRate, format.channels);
    // In the background the stream stays open but unstarted; resumeEffectsAfterBackground sets it
    // going later.
    if (!_inBackground && !_output->start()) {
        _output->close();
        _outputOpen = false;
        return false;
    }
    Log::write(LogLevel::Info, kLogTag, "sound output open: %d Hz, %d channel(s)", format.sampleRate,
               format.channels);
    return true;
}

void MixerAudioBackend::reopenIfLost() {
    if (!_outputOpen || !_output->lost()) return;
    Log::write(LogLevel::Warning, kLogTag, "the sound output ended: opening it again");
    _output->close();
    _outputOpen = false;
    openOutput();
}

void MixerAudioBackend::preloadBackgroundMusic(const SoundFile& file) { _sounds.load(file.path); }

void MixerAudioBackend::playBackgroundMusic(const SoundFile& file, bool loop) {
    reopenIfLost();
    const PcmClip* clip = _sounds.load(file.path);
    _mixer.playMusic(clip, loop);
    // The previous track is freed once no voice plays it, unless an effect uses the same file.
    if (!_musicPath.empty() && _musicPath != file.path) {
        // stopClip comes before unload because the audio thread may still be reading the old
        // samples. A file that failed to decode gives null here, and its entry stays in the bank.
        if (const PcmClip* old = _sounds.find(_musicPath)) {
            _mixer.stopClip(old);
            _sounds.unload(_musicPath);
        }
    }
    _musicPath = file.path;
}

void MixerAudioBackend::stopBackgroundMusic() { _mixer.stopMusic(); }
void MixerAudioBackend::pauseBackgroundMusic() { _mixer.pauseMusic(); }

void MixerAudioBackend::resumeBackgroundMusic() {
    reopenIfLost();
    _mixer.resumeMusic();
}

void MixerAudioBackend::preloadEffect(const SoundFile& file) { _sounds.load(file.path); }

void MixerAudioBackend::playEffect(unsigned id, const SoundFile& file, const EffectParams& params) {
    reopenIfLost();
    const PcmClip* clip = _sounds.load(file.path);
    // A null clip already had its log line in the bank, so it is passed over quietly.
    if (clip != nullptr && !_mixer.playEffect(id, clip, params))
        Log::write(LogLevel::Warning, kLogTag, "effect %s not played: all %zu voices hold loops",
                   file.name.c_str(), Mixer::kVoices);
}

void MixerAudioBackend::pauseEffectsForBackground() {
    _inBackground = true;
    _mixer.pauseEffectsForBackground();
    if (_outputOpen) _output->pause();
}

void MixerAudioBackend::resumeEffectsAfterBackground() {
    // Cleared first so that an openOutput below also starts the stream; the effects are unpaused
    // last, after the stream has been dealt with.
    _inBackground = false;
    reopenIfLost();
    if (_outputOpen && !_output->resume()) {
        Log::write(LogLevel::Warning, kLogTag, "the sound output did not resume: opening it again");
        _output->close();
        _outputOpen = false;
        openOutput();
    }
    _mixer.resumeEffectsAfterBackground();
}

void MixerAudioBackend::unloadEffect(const SoundFile& file) {
    if (const PcmClip* clip = _sounds.find(file.path)) {
        _mixer.stopClip(clip);
        _sounds.unload(file.path);
        if (file.path == _musicPath) _musicPath.clear();
    }
}

}  // namespace engine
