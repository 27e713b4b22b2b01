// One callback's worth of the phone's mix: 192 frames of stereo floats at 48 kHz (4 ms, a
// typical AAudio burst), with the music looping and every one of the 32 effect voices busy,
// each resampled from the shipped clips' 22 050 Hz at its own pitch.
//
// Run: build/default/bench/brontail_bench --benchmark_filter=MixerRender
// Target: well under the 4 ms the callback has, i.e. a small part of one core (the
// "cpu_share" counter: render time over the audio it makes; 0.01 is 1 % of a core).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr std::size_t kBurstFrames = 192;

engine::PcmClip tone(std::size_t frames) {
    engine::PcmClip clip;
    clip.sampleRate = 22050;
    clip.channels = 1;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) clip.samples[i] = (i % 50 < 25) ? 0.02f : -0.02f;
    return clip;
}

void BM_MixerRenderFullPool(benchmark::State& state) {
    const engine::PcmClip music = tone(22050 * 14);
    const engine::PcmClip effect = tone(22050);
    engine::Mixer mixer(kOutputRate, 2);
    mixer.playMusic(&music, true);
    for (unsigned id = 1; id <= engine::Mixer::kVoices; ++id)
        mixer.playEffect(id, &effect,
                         engine::EffectParams{true, 0.8f + 0.01f * static_cast<float>(id), 0.2f, 0.7f});
    std::vector<float> out(2 * kBurstFrames);
    for (auto _ : state) {
        mixer.render(out.data(), kBurstFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double audioSeconds = static_cast<double>(kBurstFrames) / kOutputRate;
    // Seconds of rendering per second of audio made.
    state.counters["cpu_share"] = benchmark::Counter(
        audioSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerRenderFullPool);

}  // namespace
