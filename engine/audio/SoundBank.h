// SoundBank: the decoded sounds, by full path, for the mixer.
//
// A sound is read whole through the engine's bounded reads (so from the installed
// ContentSource, an APK's assets, or else the file system) and decoded once: WAV (WavDecoder)
// is what the engine decodes; any other file is refused by name. A file that cannot be read or
// decoded is logged once, with the reason, and answers null from then on (until unloaded), so
// a broken file costs one line, not one a play. Clips stay in memory until `unload` or the
// bank's end. Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/PcmClip.h"

namespace engine {

class SoundBank {
public:
    // The largest sound file read (the shipped music track, the largest, is 0.3 MB).
    static constexpr std::size_t kMaxSoundBytes = 32u * 1024u * 1024u;

    // The clip of `path`, decoded on first use; null when it cannot be played.
    const PcmClip* load(const std::string& path);
    // The clip of `path` if it was decoded, without loading it.
    const PcmClip* find(const std::string& path) const;
    // Forgets `path`; the caller has stopped every voice playing it.
    void unload(const std::string& path);
    std::size_t size() const { return _clips.size(); }

private:
    std::map<std::string, std::unique_ptr<PcmClip>> _clips;  // null: the file failed
};

}  // namespace engine
