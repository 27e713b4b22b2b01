// PcmSource: what an audio output pulls its samples from.
//
// `render` is called on the output's own thread (a device's real-time audio thread): it fills
// `frames` frames of interleaved floats in [-1, 1], at the rate and channel count the source
// was given, and must neither block for long, allocate nor log.
#pragma once

#include <cstddef>

namespace engine {

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual void render(float* out, std::size_t frames) = 0;
};

}  // namespace engine
