/*
 * Reads a RIFF/WAVE file held in a string and keeps its 16-bit samples, from which length and
 * loudness are computed. Parsing walks the chunks in file order, and the format chunk must come
 * before the sample data, because data met earlier is skipped. Duration and peak work on the
 * stored samples, so they need a successful parse first.
 */
#include "tests/assets/WavClip.h"

#include <algorithm>
#include <cstdlib>

namespace assetstest {

namespace {

std::uint32_t readLittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // Starts at the highest byte: 44 AC gives 0xAC, then 0xAC44, which is 44100. The unsigned cast
    // keeps bytes from 0x80 up from being sign-extended.
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool WavClip::parse(const std::string& bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = readLittleEndian(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        if (id == "fmt " && size >= 16) {
            if (readLittleEndian(bytes, at + 8, 2) != 1) {
                error = "not PCM";
                return false;
            }
            _channels = static_cast<int>(readLittleEndian(bytes, at + 10, 2));
            _sampleRate = static_cast<int>(readLittleEndian(bytes, at + 12, 4));
            _bits = static_cast<int>(readLittleEndian(bytes, at + 22, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat && _bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                _samples.push_back(static_cast<std::int16_t>(readLittleEndian(bytes, at + 8 + i, 2)));
            }
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || _samples.empty()) {
        error = haveFormat ? "no 16-bit sample data" : "no format chunk";
        return false;
    }
    return true;
}

double WavClip::seconds() const {
    // Channels are interleaved in one list: 88200 values in 2 channels at 44100 Hz last 1 second.
    return _sampleRate > 0 && _channels > 0 ? static_cast<double>(_samples.size()) / _channels / _sampleRate
                                            : 0.0;
}

double WavClip::peak() const {
    int peak = 0;
    for (std::int16_t s : _samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}

}  // namespace assetstest
