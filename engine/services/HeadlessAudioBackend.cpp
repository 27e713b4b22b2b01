/*
 * Stands in for a real player by noting each request and then updating plain flags, maps and sets
 * that can be queried afterwards. Every request that changes playback first goes through record,
 * which returns the new entry for the caller to fill in. Music is one struct; effects live in a
 * map by id and move between playing, paused and stopped. Background pausing adds a mark on each
 * effect it pauses, and the mark picks which ones may resume. Both the call log and the effect map
 * are trimmed as they grow.
 */
#include "engine/services/HeadlessAudioBackend.h"

#include <algorithm>

namespace engine {

// The reference points into the vector, so fill it in before the next record call, which may move
// or erase entries. With 20000 calls held, the next one drops 10000 and leaves 10001.
AudioCall& HeadlessAudioBackend::record(const char* name) {
    // Dropping the oldest half at once keeps recording amortised O(1).
    if (_calls.size() >= 2 * kMaxRecordedCalls)
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(kMaxRecordedCalls));
    _calls.push_back(AudioCall{});
    _calls.back().name = name;
    return _calls.back();
}

void HeadlessAudioBackend::preloadBackgroundMusic(const SoundFile& file) {
    record("preloadBackgroundMusic").file = file;
    _preloaded.insert(file.name);
}

void HeadlessAudioBackend::playBackgroundMusic(const SoundFile& file, bool loop) {
    AudioCall& call = record("playBackgroundMusic");
    call.file = file;
    call.loop = loop;
    _music.file = file;
    _music.loop = loop;
    _music.playing = true;
    _music.paused = false;
}

void HeadlessAudioBackend::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    _music.playing = false;
    _music.paused = false;
}

void HeadlessAudioBackend::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Without this test, a pause before any play would leave a flag set with no music behind it.
    if (_music.playing) _music.paused = true;
}

void HeadlessAudioBackend::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    // Only the pause is lifted; playing is untouched, so resuming after a stop does not start the
    // music again.
    _music.paused = false;
}

void HeadlessAudioBackend::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").volume = volume;
    _music.volume = volume;
}

void HeadlessAudioBackend::preloadEffect(const SoundFile& file) {
    record("preloadEffect").file = file;
    _preloaded.insert(file.name);
}

void HeadlessAudioBackend::playEffect(unsigned id, const SoundFile& file, const EffectParams& params) {
    AudioCall& call = record("playEffect");
    call.id = id;
    call.file = file;
    call.params = params;
    _effects[id] = Effect{file, params, EffectStatus::Playing};
    forgetOldEffects();
}

void HeadlessAudioBackend::pauseEffect(unsigned id) {
    record("pauseEffect").id = id;
    setStatus(id, EffectStatus::Playing, EffectStatus::Paused);
    // Cleared even if the effect was already paused, so one paused by leaving the screen and then
    // by the game stays paused on return.
    if (auto found = _effects.find(id); found != _effects.end()) found->second.pausedForBackground = false;
}

void HeadlessAudioBackend::resumeEffect(unsigned id) {
    record("resumeEffect").id = id;
    setStatus(id, EffectStatus::Paused, EffectStatus::Playing);
    if (auto found = _effects.find(id); found != _effects.end()) found->second.pausedForBackground = false;
}

void HeadlessAudioBackend::stopEffect(unsigned id) {
    record("stopEffect").id = id;
    auto found = _effects.find(id);
    // The rebuilt Effect has its background mark back at false, so a later return cannot revive
    // it.
    if (found != _effects.end())
        found->second = Effect{found->second.file, found->second.params, EffectStatus::Stopped};
}

void HeadlessAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, effect] : _effects)
        if (effect.status == EffectStatus::Playing) effect.status = EffectStatus::Paused;
}

void HeadlessAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : _effects) {
        effect.pausedForBackground = false;
        if (effect.status == EffectStatus::Paused) effect.status = EffectStatus::Playing;
    }
}

void HeadlessAudioBackend::pauseEffectsForBackground() {
    record("pauseEffectsForBackground");
    for (auto& [id, effect] : _effects) {
        if (effect.status != EffectStatus::Playing) continue;
        effect.status = EffectStatus::Paused;
        effect.pausedForBackground = true;
    }
}

void HeadlessAudioBackend::resumeEffectsAfterBackground() {
    record("resumeEffectsAfterBackground");
    for (auto& [id, effect] : _effects) {
        if (!effect.pausedForBackground) continue;
        effect.pausedForBackground = false;
        // stopAllEffects and unloadEffect leave the mark set, so this test keeps an effect they
        // stopped from playing again.
        if (effect.status == EffectStatus::Paused) effect.status = EffectStatus::Playing;
    }
}

void HeadlessAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    for (auto& [id, effect] : _effects) effect.status = EffectStatus::Stopped;
}

void HeadlessAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume").volume = volume;
    _effectsVolume = volume;
}

void HeadlessAudioBackend::unloadEffect(const SoundFile& file) {
    record("unloadEffect").file = file;
    _preloaded.erase(file.name);
    // Matched by path, not name: if "tap.mp3" and "tap.ogg" were both answered by tap.wav,
    // unloading either stops the effects of both.
    for (auto& [id, effect] : _effects)
        if (effect.file.path == file.path) effect.status = EffectStatus::Stopped;
}

std::size_t HeadlessAudioBackend::countCalls(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(_calls.begin(), _calls.end(),
                                                  [&](const AudioCall& call) { return call.name == name; }));
}

const HeadlessAudioBackend::Effect* HeadlessAudioBackend::effect(unsigned id) const {
    auto found = _effects.find(id);
    return found == _effects.end() ? nullptr : &found->second;
}

std::size_t HeadlessAudioBackend::countEffects(EffectStatus status) const {
    return static_cast<std::size_t>(std::count_if(
        _effects.begin(), _effects.end(), [&](const auto& entry) { return entry.second.status == status; }));
}

// Changes nothing unless the effect is in `from`, so resuming a stopped or unknown id has no
// effect.
void HeadlessAudioBackend::setStatus(unsigned id, EffectStatus from, EffectStatus to) {
    auto found = _effects.find(id);
    if (found != _effects.end() && found->second.status == from) found->second.status = to;
}

void HeadlessAudioBackend::forgetOldEffects() {
    // One removal is enough, since playEffect adds at most one entry: 4097 becomes 4096.
    if (_effects.size() <= kMaxTrackedEffects) return;
    // A looping effect that still runs is what a test most likely asks about: keep it longest.
    auto oldest = std::find_if(_effects.begin(), _effects.end(), [](const auto& entry) {
        return !entry.second.params.loop || entry.second.status == EffectStatus::Stopped;
    });
    _effects.erase(oldest == _effects.end() ? _effects.begin() : oldest);
}

}  // namespace engine
