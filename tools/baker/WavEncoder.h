// WavEncoder: samples as the bytes of a mono 16-bit PCM WAV file.
#pragma once

#include <string>
#include <vector>

namespace baker {

class WavEncoder {
public:
    // Samples are clamped to [-1, 1].
    static std::string encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace baker
