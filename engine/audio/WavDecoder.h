// WavDecoder: RIFF/WAVE files to PcmClip, the engine's own decoder (no library).
//
// Reads the "fmt " and "data" chunks and skips any other chunk (LIST, fact, cue, ...). Takes
// integer PCM of 8 (unsigned), 16, 24 or 32 bits and 32-bit IEEE float (format 1, 3, or the
// extensible format 0xFFFE naming either), mono or stereo, at 8 000 to 192 000 frames a second.
// A data chunk shorter than its header says (a file cut off, or written by a recorder that never
// patched the size) plays the whole frames present. Anything else (another encoding, more
// channels, a missing or truncated chunk, no frames at all) is refused and named in `*error`.
// Never reads outside the bytes given.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/PcmClip.h"

namespace engine {

class WavDecoder {
public:
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // True when `bytes` start like a WAVE file ("RIFF" .... "WAVE").
    static bool looksLikeWav(std::string_view bytes);
    // Decodes `bytes` into `*clip`; false and `*error` when the file cannot be played.
    static bool decode(std::string_view bytes, PcmClip* clip, std::string* error);
};

}  // namespace engine
