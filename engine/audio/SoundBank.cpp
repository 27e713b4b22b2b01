/*
 * Turns sound files into clips and caches the outcome by path. load reads and decodes on a miss,
 * within the call, and stores even a null result, so a broken file is not read again; find only
 * looks.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/WavDecoder.h"
#include "engine/base/Log.h"
#include "engine/content/FileReading.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "audio";

std::unique_ptr<PcmClip> decodeFile(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!readWholeFile(path, SoundBank::kMaxSoundBytes, &bytes, &error)) {
        Log::write(LogLevel::Error, kLogTag, "sound %s cannot be read: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    if (!WavDecoder::looksLikeWav(bytes)) {
        Log::write(LogLevel::Error, kLogTag, "sound %s is not a WAV file (the mixer decodes WAV only)",
                   path.c_str());
        return nullptr;
    }
    auto clip = std::make_unique<PcmClip>();
    if (!WavDecoder::decode(bytes, clip.get(), &error)) {
        Log::write(LogLevel::Error, kLogTag, "sound %s cannot be decoded: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return clip;
}

}  // namespace

const PcmClip* SoundBank::load(const std::string& path) {
    auto found = _clips.find(path);
    // Each clip sits behind its own pointer, so its address stays fixed while other entries come
    // and go, and voices can hold it until unload.
    if (found == _clips.end()) found = _clips.emplace(path, decodeFile(path)).first;
    return found->second.get();
}

const PcmClip* SoundBank::find(const std::string& path) const {
    auto found = _clips.find(path);
    return found == _clips.end() ? nullptr : found->second.get();
}

// Erasing a failed entry as well makes the next load try the file again.
void SoundBank::unload(const std::string& path) { _clips.erase(path); }

}  // namespace engine
