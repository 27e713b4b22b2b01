/*
 * Forwards game sound requests to one installed backend, adding what a backend does not do:
 * finding the file, choosing effect ids and clamping volumes. Requests by file name go through
 * resolveSoundFile first and stop there when no path comes back; requests by id pass straight
 * through. Ids, volumes, reported names and the background flags sit in one static state, which
 * setBackend resets along with the backend, except for the reported names. pauseForBackground and
 * resumeAfterBackground work as a pair, the first noting whether music was playing for the second
 * to use.
 */
#include "engine/services/AudioPlayer.h"

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "engine/services/HeadlessAudioBackend.h"

namespace engine {

namespace {

// Extensions tried, in order, when the named sound file is missing.
constexpr const char* kFallbackExtensions[] = {".wav", ".ogg"};

struct PlayerState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    unsigned lastId = 0;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::unordered_set<std::string> reportedMissing;  // each missing name is logged once
    bool inBackground = false;
    bool musicPausedForBackground = false;
};

PlayerState& state() {
    static PlayerState s;
    return s;
}

// The comparisons also settle odd input: 1.5 gives 1, -0.2 gives 0, and NaN fails both tests and
// gives 0.
float clampVolume(float volume) { return volume > 1.0f ? 1.0f : volume > 0.0f ? volume : 0.0f; }

// The sound for `name`, with an empty path (and one log line per name) when no file answers.
SoundFile findSound(const std::string& name) {
    SoundFile sound{name, AudioPlayer::resolveSoundFile(name)};
    if (sound.path.empty() && state().reportedMissing.insert(name).second)
        Log::error("sound not found: %s (nothing will play)", name.c_str());
    return sound;
}

unsigned nextId() {
    unsigned& last = state().lastId;
    if (++last == 0) ++last;  // 0 is never an id
    return last;
}

}  // namespace

std::string AudioPlayer::resolveSoundFile(const std::string& file) {
    const FileUtils& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(file);
    if (!path.empty()) return path;
    std::size_t dot = file.find_last_of('.');
    std::size_t slash = file.find_last_of('/');
    // A dot counts as an extension only after the last slash. In "v1.2/tap" the dot is at 2 and
    // the slash at 4, so the stem stays whole and "v1.2/tap.wav" is tried next.
    std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(0, dot) : file;
    for (const char* extension : kFallbackExtensions) {
        path = files.fullPathForFilename(stem + extension);
        if (!path.empty()) return path;
    }
    return "";
}

AudioBackend& AudioPlayer::backend() { return *state().backend; }

void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    PlayerState& s = state();
    // The assignment destroys the previous backend. The values below match the state a new backend
    // starts in, so it needs no volume calls here.
    s.backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    s.lastId = 0;
    s.musicVolume = 1.0f;
    s.effectsVolume = 1.0f;
    s.inBackground = false;
    s.musicPausedForBackground = false;
}

void AudioPlayer::preloadBackgroundMusic(const std::string& file) {
    SoundFile sound = findSound(file);
    if (!sound.path.empty()) backend().preloadBackgroundMusic(sound);
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    SoundFile sound = findSound(file);
    if (!sound.path.empty()) backend().playBackgroundMusic(sound, loop);
}

void AudioPlayer::stopBackgroundMusic() { backend().stopBackgroundMusic(); }
void AudioPlayer::pauseBackgroundMusic() { backend().pauseBackgroundMusic(); }
void AudioPlayer::resumeBackgroundMusic() { backend().resumeBackgroundMusic(); }
bool AudioPlayer::isBackgroundMusicPlaying() { return backend().isBackgroundMusicPlaying(); }

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    state().musicVolume = clampVolume(volume);
    backend().setBackgroundMusicVolume(state().musicVolume);
}

float AudioPlayer::getBackgroundMusicVolume() { return state().musicVolume; }

void AudioPlayer::preloadEffect(const std::string& file) {
    SoundFile sound = findSound(file);
    if (!sound.path.empty()) backend().preloadEffect(sound);
}

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is taken before the lookup, so a missing file uses one up too: if the first sound is
    // missing it gets 1 and the next effect gets 2.
    unsigned id = nextId();
    SoundFile sound = findSound(file);
    if (!sound.path.empty()) backend().playEffect(id, sound, EffectParams{loop, pitch, pan, gain});
    return id;
}

void AudioPlayer::pauseEffect(unsigned id) { backend().pauseEffect(id); }
void AudioPlayer::resumeEffect(unsigned id) { backend().resumeEffect(id); }
void AudioPlayer::stopEffect(unsigned id) { backend().stopEffect(id); }
void AudioPlayer::pauseAllEffects() { backend().pauseAllEffects(); }
void AudioPlayer::resumeAllEffects() { backend().resumeAllEffects(); }
void AudioPlayer::stopAllEffects() { backend().stopAllEffects(); }

void AudioPlayer::pauseForBackground() {
    PlayerState& s = state();
    // A repeat would find the music already paused, overwrite the flag below with false and leave
    // the music silent on return.
    if (s.inBackground) return;
    s.inBackground = true;
    s.musicPausedForBackground = backend().isBackgroundMusicPlaying();
    if (s.musicPausedForBackground) backend().pauseBackgroundMusic();
    backend().pauseEffectsForBackground();
}

void AudioPlayer::resumeAfterBackground() {
    PlayerState& s = state();
    if (!s.inBackground) return;
    s.inBackground = false;
    if (s.musicPausedForBackground) backend().resumeBackgroundMusic();
    s.musicPausedForBackground = false;
    backend().resumeEffectsAfterBackground();
}

void AudioPlayer::setEffectsVolume(float volume) {
    state().effectsVolume = clampVolume(volume);
    backend().setEffectsVolume(state().effectsVolume);
}

float AudioPlayer::getEffectsVolume() { return state().effectsVolume; }

void AudioPlayer::unloadEffect(const std::string& file) {
    // Resolves directly rather than through findSound, so unloading a missing sound logs nothing
    // and does not use up its one report.
    SoundFile sound{file, resolveSoundFile(file)};
    if (!sound.path.empty()) backend().unloadEffect(sound);
}

}  // namespace engine
