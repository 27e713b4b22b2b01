// The WAV decoder on any bytes: it never crashes or reads past them, and a clip it accepts is
// whole (whole frames, a rate in range, every sample in [-1, 1]) and mixes without leaving
// [-1, 1], looping over its end and resampled at an odd ratio.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PcmClip clip;
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!engine::WavDecoder::decode(bytes, &clip, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip.channels < 1 || clip.channels > 2 || clip.frames() == 0 ||
        clip.samples.size() != clip.frames() * static_cast<std::size_t>(clip.channels) ||
        clip.sampleRate < engine::WavDecoder::kMinSampleRate ||
        clip.sampleRate > engine::WavDecoder::kMaxSampleRate)
        std::abort();
    for (float sample : clip.samples)
        if (!(sample >= -1.0f && sample <= 1.0f)) std::abort();
    engine::Mixer mixer(44100, 2);
    mixer.playMusic(&clip, true);
    mixer.playEffect(1, &clip, engine::EffectParams{false, 1.7f, -0.4f, 1.0f});
    std::vector<float> out(2 * 512);
    for (int pull = 0; pull < 4; ++pull) {
        mixer.render(out.data(), 512);
        for (float sample : out)
            if (!(sample >= -1.0f && sample <= 1.0f)) std::abort();
    }
    return 0;
}
