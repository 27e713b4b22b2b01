// WavClip: a WAV file read back for checking (PCM only; anything else is invalid).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetstest {

class WavClip {
public:
    // Parses the bytes of a file; false with `error` set when it is not PCM WAV.
    bool parse(const std::string& bytes, std::string& error);

    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    int bitsPerSample() const { return _bits; }
    double seconds() const;
    // Largest absolute sample, 0 to 1.
    double peak() const;

private:
    int _sampleRate = 0;
    int _channels = 0;
    int _bits = 0;
    std::vector<std::int16_t> _samples;
};

}  // namespace assetstest
