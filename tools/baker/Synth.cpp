/*
 * Computes a clip as float samples, either by appending its parts in order or by mixing drum and
 * bass notes into a buffer of fixed length. render picks the path, then measures the peak of the
 * result and scales everything to the requested gain, so the levels inside the voices matter only
 * relative to each other. Oscillator phase and noise state are passed from part to part by
 * reference. Both noise seeds are constants, so the order in which voices draw noise is part of
 * the output.
 */
#include "tools/baker/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baker {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRampSeconds = 0.003;
constexpr double kFlutterHz = 12.0;
constexpr double kSilentPeak = 1e-3;

// A small deterministic noise source: the same manifest always bakes the same clip.
double nextNoise(unsigned& state) {
    // Unsigned overflow wraps, which this generator relies on. The upper bits become a value from
    // -1 to just below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
}

// `length` must not be zero. Most shapes stretch with the part, so Decay ends near exp(-5), about
// 0.007, whatever the length. Pluck's 5 ms rise and Flutter's rate are in real seconds instead;
// Flutter moves between 0.1 and 1.
double envelopeAt(Envelope envelope, double t, double length) {
    const double x = t / length;
    switch (envelope) {
        case Envelope::Flat: return 1.0;
        case Envelope::Decay: return std::exp(-5.0 * x);
        case Envelope::Attack: return x;
        case Envelope::Swell: return std::sin(std::numbers::pi * x);
        case Envelope::Pluck: return std::min(1.0, t / 0.005) * std::exp(-8.0 * x);
        case Envelope::Flutter: return 0.55 + 0.45 * std::sin(kTwoPi * kFlutterHz * t);
    }
    return 1.0;
}

// Short linear ramps at both ends of a part keep it from clicking.
double rampAt(double t, double length) {
    // A part shorter than 12 ms gets ramps of a quarter of its length, so the two never overlap: 8
    // ms gives 2 ms at each end.
    const double ramp = std::min(kRampSeconds, length / 4.0);
    return std::min({1.0, t / ramp, (length - t) / ramp});
}

// `phase` counts cycles, not radians, and only its fraction matters. The triangle starts at 1,
// reaches -1 at half a cycle and climbs back.
double oscillator(Wave wave, double phase) {
    const double frac = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * frac);
        case Wave::Square: return frac < 0.5 ? 0.6 : -0.6;
        case Wave::Saw: return 0.7 * (2.0 * frac - 1.0);
        case Wave::Triangle: return 4.0 * std::abs(frac - 0.5) - 1.0;
        case Wave::Noise:
        case Wave::Rest: return 0.0;
    }
    return 0.0;
}

// Adds a decaying note of `seconds` at sample `start`, wrapping round the end of `out`.
template <typename Voice>
void addWrapped(std::vector<float>& out, std::size_t start, double seconds, Voice voice) {
    const std::size_t count = static_cast<std::size_t>(seconds * Synth::kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        // Adds to what is already there, so voices overlap. The modulo carries a tail past the end
        // to the start, and needs `out` to be non-empty.
        out[(start + i) % out.size()] +=
            static_cast<float>(voice(static_cast<double>(i) / Synth::kSampleRate));
    }
}

}  // namespace

void Synth::renderPart(const SoundPart& part, std::vector<float>& out, double& phase, unsigned& noiseState) {
    const std::size_t count = static_cast<std::size_t>(part.seconds * kSampleRate);
    double lowPassed = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The frequency moves in a straight line: from 880 to 220 Hz it is 550 halfway through.
        const double hz = part.fromHz + (part.toHz - part.fromHz) * (t / part.seconds);
        double value = 0.0;
        if (part.wave == Wave::Noise) {
            // One-pole low-pass: the corner frequency sets how bright the noise sounds.
            const double alpha = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
            // A higher corner lets each new value through more strongly: alpha is about 0.12 at
            // 440 Hz and 0.96 at 11000 Hz.
            lowPassed += alpha * (nextNoise(noiseState) - lowPassed);
            value = lowPassed * 1.5;
        } else {
            value = oscillator(part.wave, phase);
            // Adding up small steps, rather than computing hz times t, keeps the wave unbroken
            // during a sweep and into the next part.
            phase += hz / kSampleRate;
        }
        out.push_back(
            static_cast<float>(value * envelopeAt(part.envelope, t, part.seconds) * rampAt(t, part.seconds)));
    }
}

void Synth::renderBreakbeat(const Breakbeat& beat, std::vector<float>& out) {
    // A beat is four sixteenths and a bar sixteen: at 120 bpm a step lasts 0.125 s and a bar 2 s,
    // or 44100 samples.
    const double sixteenth = 60.0 / beat.bpm / 4.0;
    const int steps = beat.bars * 16;
    out.assign(static_cast<std::size_t>(std::lround(steps * sixteenth * kSampleRate)), 0.0f);
    unsigned noise = 12345u;
    // A minor-ish four-bar bass line, one root a bar (A, F, C, G).
    static const double kBassRoots[] = {110.0, 87.31, 130.81, 98.0};
    for (int step = 0; step < steps; ++step) {
        // Each step is rounded from its exact time so errors do not add up: at 120 bpm a step is
        // 2756.25 samples, and step 3 lands on 8269, not 8268.
        const std::size_t at = static_cast<std::size_t>(std::lround(step * sixteenth * kSampleRate));
        const int inBar = step % 16;
        if (inBar == 0 || inBar == 6 || inBar == 10) {
            addWrapped(out, at, 0.18, [](double t) {  // kick: a falling sine thump
                const double hz = 45.0 + 90.0 * std::exp(-t * 30.0);
                return 0.9 * std::sin(kTwoPi * hz * t) * std::exp(-t * 18.0);
            });
        }
        if (inBar == 4 || inBar == 12) {
            // The noise state is captured by reference and shared with the hat, so successive hits
            // differ; a copy would repeat the same burst.
            addWrapped(out, at, 0.16, [&noise](double t) {  // snare: noise over a short tone
                return (0.5 * nextNoise(noise) + 0.3 * std::sin(kTwoPi * 185.0 * t)) * std::exp(-t * 22.0);
            });
        }
        if (inBar % 2 == 0) {
            addWrapped(out, at, 0.04, [&noise](double t) {  // closed hat
                return 0.18 * nextNoise(noise) * std::exp(-t * 90.0);
            });
        }
        if (inBar % 2 == 0) {
            // The root changes each bar and repeats after four; steps 6 and 14 of a bar play it an
            // octave higher.
            const double root = kBassRoots[(step / 16) % 4] * (inBar % 8 == 6 ? 2.0 : 1.0);
            addWrapped(out, at, sixteenth * 1.8, [root](double t) {  // bass: a plucked saw
                const double frac = root * t - std::floor(root * t);
                return 0.35 * (2.0 * frac - 1.0) * std::exp(-t * 6.0);
            });
        }
    }
}

bool Synth::render(const SoundEntry& spec, std::vector<float>& samples, std::string& error) {
    samples.clear();
    if (spec.breakbeat.bpm > 0) {
        renderBreakbeat(spec.breakbeat, samples);
    } else {
        double phase = 0.0;
        unsigned noise = 987654321u;
        for (const SoundPart& part : spec.parts) renderPart(part, samples, phase, noise);
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Also guards the division below: a clip made only of rests has a peak of 0.
    if (peak < kSilentPeak) {
        error = "the clip is silent";
        return false;
    }
    const float scale = static_cast<float>(spec.gain) / peak;
    for (float& s : samples) s *= scale;
    return true;
}

}  // namespace baker
