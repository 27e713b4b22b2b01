// PcmClip: one decoded sound, the mixer's input.
//
// Samples are floats in [-1, 1], interleaved by channel (1 or 2 channels), at the file's own
// rate; the mixer resamples to the output's rate as it plays. A clip is immutable once decoded
// and is shared by every voice that plays it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct PcmClip {
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 (mono) or 2 (left, right)
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

}  // namespace engine
