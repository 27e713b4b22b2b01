// WavBytes: WAVE files built in memory for the audio tests, whole or broken on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct WavSpec {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 16;
    uint16_t subFormat = 1;  // the extensible format's real encoding
};

// A RIFF/WAVE file of `spec` whose data chunk holds `data` as it is, with an extra chunk
// before the format when `extraChunk` (a reader must skip it).
std::string wavFile(const WavSpec& spec, const std::string& data, bool extraChunk = false);
// `samples` in [-1, 1] as 16-bit PCM data bytes.
std::string pcm16(const std::vector<float>& samples);
// A 16-bit PCM file of `samples` (interleaved by `channels`).
std::string wav16(const std::vector<float>& samples, uint32_t sampleRate = 22050, uint16_t channels = 1);

}  // namespace testsupport
