/*
 * Builds the whole WAV file in memory: a 44-byte header whose sizes are derived from the sample
 * count, then each sample as two bytes.
 */
#include "tools/baker/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace baker {

namespace {

// Writes the lowest byte first, whatever the byte order of the machine.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavEncoder::encode(const std::vector<float>& samples, int sampleRate) {
    constexpr int kChannels = 1;
    constexpr int kBitsPerSample = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);  // fmt chunk size
    putLittleEndian(out, 1, 2);   // PCM
    putLittleEndian(out, kChannels, 2);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate * kChannels * kBitsPerSample / 8), 4);
    putLittleEndian(out, kChannels * kBitsPerSample / 8, 2);
    putLittleEndian(out, kBitsPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps 1.0 within 16 bits, and -1.0 becomes -32767. Without the clamp,
        // 1.5 would give 49151 and not fit.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace baker
